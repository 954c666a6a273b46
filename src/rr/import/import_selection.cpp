/*
 * Supplies the steps between the import window and the system builders. Ticks are carried from the
 * trees to the lists by key, service texts are cut and filtered until they fit a comma-separated
 * record, and the shown trunked system is copied out of the session. used_system_numbers reads the
 * numbers taken in a data tree into the kind of table that Staging then hands free numbers from,
 * while GroupSlots does the same for group names.
 */
#include "rr/import/import_selection.h"

#include "core/number_text.h"
#include "core/positions.h"
#include "core/text_filters.h"
#include "model/data_tree.h"
#include "model/node_keys.h"
#include "rr/import/band_plan.h"

#include <QSet>
#include <algorithm>

namespace rr::import {

namespace {

// Only sets ticks, so the caller must clear old ones first.
void tick_rows(Rows &rows, const QSet<QString> &keys)
{
    for (Row &row : rows) {
        if (keys.contains(row.key))
            row.ticked = true;
    }
}

} // namespace

void sync_lists_with_tree(ImportLists &lists, const QStringList &frequency_tree_ticked,
    const QStringList &talkgroup_tree_ticked, bool trunk_view, bool dmr_one_freq)
{
    for (int n : {1, 2, 3, 4, 5, 7}) {
        for (Row &row : lists.list_view[size_t(n)])
            row.ticked = false;
    }
    const QSet<QString> frequency_keys(
        frequency_tree_ticked.cbegin(), frequency_tree_ticked.cend());
    if (trunk_view) {
        const QSet<QString> talkgroup_keys(
            talkgroup_tree_ticked.cbegin(), talkgroup_tree_ticked.cend());
        tick_rows(lists.list_view[2], frequency_keys);
        tick_rows(lists.list_view[4], frequency_keys);
        tick_rows(lists.list_view[1], talkgroup_keys);
        tick_rows(lists.list_view[5], talkgroup_keys);
        return;
    }
    tick_rows(lists.list_view[3], frequency_keys);
    tick_rows(lists.list_view[7], frequency_keys);
    // Has to follow the ticking above. The set holds the key of each DMR row, ticked or not, so a
    // channel present in both lists can stay ticked in ListView7 only and is not imported twice.
    if (dmr_one_freq) {
        QSet<QString> dmr;
        for (const Row &row : lists.list_view[7])
            dmr.insert(row.key);
        for (Row &row : lists.list_view[3]) {
            if (dmr.contains(row.key))
                row.ticked = false;
        }
    }
}

int count_checked(const Rows &rows)
{
    return int(std::count_if(rows.cbegin(), rows.cend(), [](const Row &r) { return r.ticked; }));
}

QString record_field_text(const QString &text)
{
    QString decoded;
    // Texts without "&" skip the decoding copy. "&amp;" goes first, so a doubly encoded
    // "&amp;quot;" becomes "&quot;" and then a single quote.
    if (text.contains(QLatin1Char('&'))) {
        decoded = text;
        decoded.replace(QLatin1String("&amp;"), QLatin1String("&"));
        decoded.replace(QLatin1String("&quot;"), QLatin1String("'"));
    }
    const QString &in = decoded.isNull() ? text : decoded;
    // One pass over the characters: talkgroup tags and names go through here by the thousand.
    QString out(in.size(), Qt::Uninitialized);
    // Each input character writes at most one output character, so a buffer of the input's size is
    // enough; the truncate below drops the unwritten tail. "A,B" plus a line feed fills 3 of 4
    // places and gives "A;B".
    QChar *at = out.data();
    for (const QChar c : in) {
        if (c == QLatin1Char(','))
            *at++ = QLatin1Char(';');
        else if (c == QLatin1Char('"'))
            *at++ = QLatin1Char('\'');
        else if (c.unicode() >= 32 && c.unicode() <= 126)
            *at++ = c;
    }
    out.truncate(at - out.constData());
    return out;
}

// False does not prove that a change is needed: "A&B" gives false for its "&", yet
// record_field_text returns it unaltered. An empty text gives true.
bool keeps_record_field_text(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) {
        return c.unicode() >= 32 && c.unicode() <= 126 && c != QLatin1Char('&')
            && c != QLatin1Char(',') && c != QLatin1Char('"');
    });
}

QString channel_alpha_tag(
    const QString &description, const QString &short_name, const ImportOptions &o)
{
    // Spaces are dropped only from a description over 16 characters, never from a short name.
    // "County Fire Dispatch" (20) becomes "CountyFireDispatch" (18) and is then cut to
    // "CountyFireDispat".
    const bool described = short_name.isEmpty() || !o.short_alpha;
    QString tag = described ? description : short_name;
    if (described && o.remove_spaces && tag.size() > alpha_tag_length)
        tag.remove(QLatin1Char(' '));
    tag = tag.left(alpha_tag_length);
    if (o.upper_case)
        tag = tag.toUpper();
    return record_field_text(tag);
}

QString system_name_by_option(ImportOptions &options)
{
    if (options.name_option == SystemNameOption::Default)
        return QString();
    // The source name is rewritten for the Custom option too, so both texts change in that case;
    // the Default option returned before touching either.
    QString source = options.source_name;
    source.remove(QLatin1Char(' '));
    source.replace(QLatin1Char(','), QLatin1Char(';'));
    options.source_name = source.left(alpha_tag_length);
    if (options.name_option == SystemNameOption::AgencyOrCounty)
        return options.source_name;
    QString custom = core::filter_tag_text(options.custom_name);
    custom.replace(QLatin1Char(','), QLatin1Char(';'));
    options.custom_name = custom.left(alpha_tag_length);
    return options.custom_name;
}

ShownTrunk shown_trunk(const ImportSession &session)
{
    ShownTrunk t;
    if (!session.system)
        return t;
    const ShownSystem &system = *session.system;
    const BandPlanDisplay plan = show_band_plan(system.details, session.names, session.refs.voices);
    t.type_id = system.type_id;
    t.type_name = system_type_name(session.names, system.type_id);
    t.flavor_name = system_flavor_name(session.names, system.details.sFlavor);
    t.flavor_id = system.details.sFlavor;
    t.band_label = plan.band_name;
    t.fleet_map = plan.fleet_map_sizes;
    t.band_plan = system.details.bandplan;
    // A site without a band plan still adds its empty list, which keeps list positions equal to
    // site positions.
    for (const Site &site : system.sites)
        t.site_band_plans << site.bandplan;
    return t;
}

// Holds the tree by reference, so the caller's tree must outlive the staging.
Staging::Staging(model::DataTree &tree, std::vector<bool> used_numbers)
    : tree(tree)
    , used_(std::move(used_numbers))
{ }

// The number is marked at once, so the next call cannot return it again. With 1, 2 and 4 used and
// a maximum of 5, the calls give 3, 5 and then -1.
int Staging::take_system_number()
{
    for (size_t n = 1; n < used_.size(); ++n) {
        if (!used_[n]) {
            used_[n] = true;
            return int(n);
        }
    }
    return -1;
}

int GroupSlots::find(const QString &name) const
{
    if (name.isEmpty())
        return -1;
    // Equal hashes are confirmed by comparing the names, since two names can share a hash. A name
    // written into the public array without take() has no stored hash and is not reliably found.
    const size_t hash = qHash(name);
    for (int i = 0; i < count; ++i) {
        if (hashes_[size_t(i)] == hash && names[size_t(i)] == name)
            return i;
    }
    return -1;
}

// Does not look for an existing owner: call find() first, or one name can own two slots. The name
// must not be empty, because an empty entry is what marks a slot as free.
int GroupSlots::take(const QString &name)
{
    const auto at = std::find_if(
        names.begin(), names.end(), [](const QString &slot) { return slot.isEmpty(); });
    if (at == names.end())
        return -1;
    *at = name;
    const auto i = size_t(at - names.begin());
    hashes_[i] = qHash(name);
    return int(i);
}

std::vector<bool> used_system_numbers(const model::DataTree &tree, int max_system)
{
    // One place more than the maximum, so a system number is its own index; a negative maximum
    // counts as 0.
    std::vector<bool> used(size_t(std::max(max_system, 0)) + 1);
    // "SYS-" and the number's three digits are the packed start of the key: no key text is read,
    // and the next roots are asked for while one is looked at.
    constexpr quint64 prefix =
        quint64('S') << 48 | quint64('Y') << 40 | quint64('S') << 32 | quint64('-') << 24;
    const std::vector<model::DataNode *> &roots = tree.top_level();
    constexpr size_t ahead = 8;
    for (size_t i = 0; i < roots.size(); ++i) {
#if defined(__GNUC__) || defined(__clang__)
        if (i + ahead < roots.size())
            __builtin_prefetch(roots[i + ahead]);
#endif
        const quint64 head = roots[i]->key_head();
        // Masks off the three low bytes, which hold the digits, and compares the rest with the
        // prefix.
        if ((head & ~quint64(0xffffff)) != prefix)
            continue;
        // Reads the digits from the highest byte down: "012" gives 0, 1, 12. A character that is
        // no digit sets -1, which then sticks, and the range test below rejects it.
        int n = 0;
        for (int shift = 16; shift >= 0; shift -= 8) {
            const int c = int(head >> shift & 0xff);
            n = c >= '0' && c <= '9' && n >= 0 ? n * 10 + (c - '0') : -1;
        }
        if (n >= 1 && n <= max_system)
            used[size_t(n)] = true;
    }
    return used;
}

std::optional<QString> location_fields(const QString &lat, const QString &lon, const QString &range)
{
    const core::NumberReading<double> latitude = core::read_degrees(lat, core::Axis::Latitude);
    const core::NumberReading<double> longitude = core::read_degrees(lon, core::Axis::Longitude);
    // The tests for a failed reading stand first, so that only a successful one is dereferenced.
    if (!latitude || !longitude || *latitude == 0 || *longitude == 0)
        return std::nullopt;
    const core::NumberReading<double> miles = core::read_range(range);
    const QString range_text =
        miles && *miles != 0 ? core::shortest_number_text(*miles) : QStringLiteral("25");
    return core::degrees_to_dms(*latitude, core::DmsKind::LatitudeRecord) + QLatin1Char(',')
        + core::degrees_to_dms(*longitude, core::DmsKind::LongitudeRecord) + QLatin1Char(',')
        + range_text + QStringLiteral(",1");
}

} // namespace rr::import
