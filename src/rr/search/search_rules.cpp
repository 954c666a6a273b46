/*
 * Turns typed text, saved settings and service records into the values the search sends, shows or
 * opens. Typed frequencies are read by searched_frequency(), so the text sent, the refusal message
 * and the whole-MHz value agree on what is accepted. Matches become rows through result_row(),
 * whose cells stand in the order of Column, as do the headers. Apart from CountyNames, which
 * remembers names between calls, nothing here keeps changing state.
 */
#include "rr/search/search_rules.h"

#include "core/code_tables.h"
#include "core/number_kinds.h"
#include "core/number_text.h"
#include "core/text_filters.h"

#include <QUrl>

namespace rr::search {

const QStringList &result_headers()
{
    static const QStringList headers = {
        QStringLiteral("Frequencies:"),
        QStringLiteral("Description:"),
        QStringLiteral("Display:"),
        QStringLiteral("Call Sign"),
        QStringLiteral("Subtone:"),
        QStringLiteral("Mode:"),
        QStringLiteral("Type:"),
        QStringLiteral("Servicetag:"),
        QStringLiteral("County:"),
        QStringLiteral("State:"),
        QStringLiteral("scid:"),
        QStringLiteral("sid:"),
        QStringLiteral("aid:"),
        QStringLiteral("ctid:"),
    };
    return headers;
}

namespace {

// The frequency as the search reads it: digits with at most one "." or "," for the point, blanks
// around them; no sign, no exponent. The whole MHz must leave the point a place in the nine
// characters sent.
constexpr int searched_whole_digits = 8;

// On success `written` receives the text with its blanks trimmed, a comma turned into a point and
// a plus sign dropped; on a refusal it is left alone.
core::NumberReading<double> searched_frequency(const QString &text, QString *written = nullptr)
{
    const core::NumberReading<double> mhz =
        core::read_decimal(text, {.comma_point = true, .exponent = false});
    if (!mhz)
        return mhz;
    QString plain = core::trim_blanks(text).replace(QLatin1Char(','), QLatin1Char('.'));
    if (plain.startsWith(QLatin1Char('-')))
        return core::NumberReading<double>::refused(core::NumberFault::TooLow);
    if (plain.startsWith(QLatin1Char('+')))
        plain.remove(0, 1);
    const qsizetype point = plain.indexOf(QLatin1Char('.'));
    qsizetype first = 0;
    while (first < plain.size() && plain[first] == QLatin1Char('0'))
        ++first;
    // Leading zeros do not count: "000154.79" has its point at 6 and first at 3, so 3 digits,
    // while "123456789" has 9 and is too high. Without a point the end of the text stands for it.
    if ((point < 0 ? plain.size() : point) - first > searched_whole_digits)
        return core::NumberReading<double>::refused(core::NumberFault::TooHigh);
    if (written)
        *written = plain;
    return mhz;
}

core::NumberLimits searched_limits()
{
    return {QStringLiteral("0"), QString(searched_whole_digits, QLatin1Char('9')),
        QStringLiteral(" MHz")};
}

} // namespace

QString normalise_frequency(const QString &text)
{
    QString plain;
    if (!searched_frequency(text, &plain))
        return QString();
    // Nine characters with the point fifth: zeros in front, zeros appended, the rest cut.
    QString result = core::zero_pad_number(plain, 8, 5);
    // These are the endings of 6.25 kHz steps cut to four decimals, as .0187 from .01875. Padding
    // came first, so "154.12" has become "0154.1200", ends in "00" and gets no extra digit.
    static const QStringList cut_rasters = {
        QStringLiteral("12"), QStringLiteral("62"), QStringLiteral("37"), QStringLiteral("87")};
    if (cut_rasters.contains(result.right(2)))
        result += QLatin1Char('5');
    return result;
}

bool frequency_given(const QString &text)
{
    return !text.isEmpty() && core::leading_number(text) != 0;
}

QString frequency_refusal(const QString &text)
{
    return core::number_fault_message(
        QStringLiteral("the frequency"), text, searched_frequency(text).fault, searched_limits());
}

qint32 whole_megahertz(const QString &text)
{
    const core::NumberReading<double> mhz = searched_frequency(text);
    // Adding a half and truncating rounds: 154.7912 gives 155.2912 and so 155. At most eight whole
    // digits keep the value inside qint32. Below 0.5 the result is 0, the same as for a refused
    // text.
    return mhz ? qint32(*mhz + 0.5) : 0;
}

QStringList subtone_entries()
{
    QStringList entries {QStringLiteral("None")};
    const QStringList &tones = core::ctcss_list();
    // Index 0 is skipped in both tables; the CTCSS list must hold ctcss_count() + 1 texts for this
    // loop.
    for (int i = 1; i <= core::ctcss_count(); ++i)
        entries << tones[i] + QStringLiteral(" PL");
    const QStringList &codes = core::dcs_list();
    for (int i = 1; i < codes.size(); ++i) {
        if (!codes[i].isEmpty())
            entries << codes[i] + QStringLiteral(" DPL");
    }
    return entries;
}

QList<StateChoice> states_to_search(const QList<std::optional<StateChoice>> &choices)
{
    QList<StateChoice> states;
    for (const std::optional<StateChoice> &choice : choices) {
        if (!choice)
            continue;
        const bool seen = std::any_of(states.cbegin(), states.cend(),
            [&](const StateChoice &earlier) { return earlier.stid == choice->stid; });
        if (!seen)
            states << *choice;
    }
    return states;
}

int entry_with_text(const QList<RegionEntry> &entries, const QString &text)
{
    if (text.isEmpty())
        return -1;
    for (int i = 0; i < entries.size(); ++i) {
        if (entries[i].text == text)
            return i;
    }
    return -1;
}

int restored_first_choice(const QList<RegionEntry> &entries, const QString &saved_text,
    const QString &saved_position, const QString &saved_id)
{
    // A text that is no number leaves its flag false, and the saved text alone decides. With two
    // entries of one text at 3 and 7, a saved 7 with its id gives 7; if the id no longer fits, the
    // result is 3.
    bool position_ok = false;
    bool id_ok = false;
    const int position = saved_position.toInt(&position_ok);
    const qint32 id = saved_id.toInt(&id_ok);
    // Entries share a text ("UK - Engeland"): the position and id name the one that was chosen.
    if (position_ok && id_ok && position > 0 && position < entries.size()
        && entries[position].value == id && entries[position].text == saved_text)
        return position;
    return entry_with_text(entries, saved_text);
}

NameTables search_name_tables()
{
    return NameTables {rr_mode_names(), rr_service_tag_names().service_tag_names};
}

QString frequency_cell(double mhz)
{
    return core::shortest_number_text(mhz);
}

QStringList result_row(
    const FreqSearchItem &hit, const QString &state_text, const NameTables &names)
{
    QStringList row;
    row.reserve(column_count);
    row << frequency_cell(hit.out) << hit.descr << hit.alpha << hit.callsign << hit.tone;
    // A mode that is no number, or lies outside the 11 names, gives an empty cell rather than a
    // bad index.
    bool number = false;
    const int mode = hit.mode.trimmed().toInt(&number);
    row << (number && mode >= 0 && mode < int(names.modes.size()) ? names.modes[size_t(mode)]
                                                                  : QString());
    row << hit.klass;
    const qint32 tag = hit.tags.isEmpty() ? -1 : hit.tags.constFirst().tagId;
    row << (tag >= 0 && tag < names.service_tags.size() ? names.service_tags[tag] : QString());
    // The empty cell holds the place of col_county, which SearchJob::hand_on() overwrites by
    // index; leaving it out would shift the state and the ids.
    row << QString() << state_text;
    for (qint32 id : {hit.scid, hit.sid, hit.aid, hit.ctid})
        row << QString::number(id);
    return row;
}

bool tone_matches(const FreqSearchItem &hit, const QString &filter)
{
    return filter.isEmpty() || hit.tone == filter;
}

void CountyNames::remember(qint32 ctid, const QString &name)
{
    if (ctid > 0 && !name.isEmpty())
        names_.insert(ctid, name);
}

int column_width_twips(const QString &saved)
{
    const double width = core::leading_number(saved);
    if (width <= 0)
        return 1500;
    // The cap is tested on the double, so a huge saved number never reaches the int conversion;
    // "1234.7" becomes 1234.
    return width > 10000 ? 10000 : int(width);
}

QString page_address(const QString &web_host, Page page, const QString &id)
{
    // Without a scheme QUrl would take a bare host for a path, so one is put in front. Path and
    // query are replaced below: System with id "5" ends in /apps/db/?sid=5 whatever path the
    // setting had.
    QUrl url(
        web_host.contains(QLatin1String("://")) ? web_host : QStringLiteral("https://") + web_host);
    url.setScheme(QStringLiteral("https"));
    url.setUserInfo(QString());
    url.setFragment(QString());
    switch (page) {
    case Page::County:
        url.setPath(QStringLiteral("/modules.php"));
        url.setQuery(QStringLiteral("name=RR&ctid=") + id);
        break;
    case Page::System:
        url.setPath(QStringLiteral("/apps/db/"));
        url.setQuery(QStringLiteral("sid=") + id);
        break;
    case Page::Agency:
        url.setPath(QStringLiteral("/modules.php"));
        url.setQuery(QStringLiteral("name=RR&aid=") + id);
        break;
    }
    return url.toString();
}

} // namespace rr::search
