// The rules of the frequency search apart from its window: the frequency as it is sent, which
// state choices are searched, the row a match becomes, the subtone filter, the county names
// reused within a search, the saved column widths and the addresses of the service's pages.
#pragma once

#include "rr/client/name_tables.h"
#include "rr/client/records.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace rr::search {

// The columns of the result list `ListView2`.
enum Column {
    col_frequency,
    col_description,
    col_display,
    col_call_sign,
    col_subtone,
    col_mode,
    col_type,
    col_service_tag,
    col_county,
    col_state,
    col_scid,
    col_sid,
    col_aid,
    col_ctid,
    column_count
};
// Columns 0..9 are shown and keep their widths; the id columns stay out of sight.
inline constexpr int shown_columns = 10;
const QStringList &result_headers();

// The frequency as the service is asked for it: nine characters with the point fifth, and a "5"
// added to the 12.5 and 6.25 kHz raster texts that a four-decimal display cuts short
// ("154.7912" -> "0154.79125", "851" -> "0851.0000", "154,7912" -> "0154.79125"); "" for a text
// that is no frequency the scanner takes.
QString normalise_frequency(const QString &text);
// False for an empty text and for one whose leading number is 0 ("Please enter a frequency").
bool frequency_given(const QString &text);
// Why normalise_frequency gives "" for a text that holds a frequency of another kind ("1e3",
// "-154.7912"): the limits the search takes.
QString frequency_refusal(const QString &text);
// The frequency as a whole number of MHz, as the county search sends it; 0 for none.
qint32 whole_megahertz(const QString &text);

// The subtone filter's entries: "None", the CTCSS tones with " PL", the DCS codes with " DPL".
QStringList subtone_entries();

// A state choice: the entry's text and the service's state id it carries.
struct StateChoice
{
    QString text;
    qint32 stid = 0;
};
// The choices searched, in order: each chosen one (none = nothing beyond the placeholder) whose
// state no earlier choice names, so every state is asked once.
QList<StateChoice> states_to_search(const QList<std::optional<StateChoice>> &choices);

// The position the first state list comes back to: the saved position when the entry there
// carries the saved id and text, else the first entry with the saved text; -1 when neither
// names one.
int restored_first_choice(const QList<RegionEntry> &entries, const QString &saved_text,
    const QString &saved_position, const QString &saved_id);
// The first entry with the text; -1 for none or an empty text.
int entry_with_text(const QList<RegionEntry> &entries, const QString &text);

// The names a row shows for the service's mode and tag ids.
struct NameTables
{
    std::array<QString, 11> modes;
    QStringList service_tags;
};
NameTables search_name_tables();

// The frequency cell: the shortest decimal text, "." as the point in every locale.
QString frequency_cell(double mhz);
// A match as a row of the 14 columns; the county cell stays empty (the lookup fills it).
QStringList result_row(
    const FreqSearchItem &hit, const QString &state_text, const NameTables &names);
// Whether a match passes the subtone filter; an empty filter ("None" or no choice) passes all.
bool tone_matches(const FreqSearchItem &hit, const QString &filter);

// County names already found during one search, so each county is asked for once; a failed
// lookup leaves none and the next row of that county asks again.
class CountyNames
{
public:
    // True when the row's county must be asked for (a ctid above 0 without a known name).
    bool needs_lookup(qint32 ctid) const { return ctid > 0 && names_.value(ctid).isEmpty(); }
    QString name(qint32 ctid) const { return ctid > 0 ? names_.value(ctid) : QString(); }
    void remember(qint32 ctid, const QString &name);
    void clear() { names_.clear(); }

private:
    QHash<qint32, QString> names_;
};

// A saved column width ("listwidth1".."listwidth10") in twips: its leading number, 1500 when it
// is 0 or less (or unreadable), at most 10000.
int column_width_twips(const QString &saved);

// The service's pages of a match, always over https on the host of the "web_host" setting.
enum class Page { County, System, Agency };
QString page_address(const QString &web_host, Page page, const QString &id);

} // namespace rr::search
