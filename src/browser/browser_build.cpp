/*
 * Turns the records of the data tree into the nodes of the browser. A first walk over the
 * top-level records builds one labelled entry per system of a known type, and these entries are
 * put in order before a single node is added. A second walk collects sites and named groups; they
 * are added last, because each hangs under a level node that must exist by then. Entries hold
 * pointers into the data tree instead of copies, so that tree must not change during a build. The
 * key, label and look functions are also usable on their own.
 */
#include "browser/browser_build.h"

#include "core/fields.h"
#include "model/node_keys.h"
#include "model/records.h"
#include "model/tree_display.h"

#include <algorithm>
#include <vector>

namespace browser {

namespace {

// Columns follow SystemLook: type, tag, the image pair of the standard order, the image pair of
// the quick-key order. The pairs can differ: "DMR" shows 7 and 8 in the standard order but 32 and
// 33 by quick key. A system whose type has no row here gets no node.
const SystemLook system_looks[] = {
    {"Conventional", "[C] ", 1, 2, 1, 2},
    {"Motorola", "[M] ", 7, 8, 7, 8},
    {"Edacs Narrow/Wide", "[E] ", 9, 10, 9, 10},
    {"Edacs Scat", "[E] ", 9, 10, 9, 10},
    {"LTR", "[L] ", 5, 6, 5, 6},
    {"P25 Standard", "[P] ", 32, 33, 32, 33},
    {"P25 One Freq Trunk", "[P] ", 32, 33, 32, 33},
    {"Mototrbo", "[T] ", 7, 8, 32, 33},
    {"DMR", "[D] ", 7, 8, 32, 33},
    {"DMR One Freq Trunk", "[D] ", 7, 8, 32, 33},
    {"NXDN", "[N] ", 34, 35, 34, 35},
    {"NXDN One Freq Trunk", "[N] ", 34, 35, 34, 35},
};

// A four-character key prefix, compared without the cost of a general string comparison.
bool has_prefix(const QString &key, const char (&prefix)[5])
{
    // Keeps the four character reads below inside the string.
    if (key.size() < 4)
        return false;
    const QChar *c = key.constData();
    return c[0] == QLatin1Char(prefix[0]) && c[1] == QLatin1Char(prefix[1])
        && c[2] == QLatin1Char(prefix[2]) && c[3] == QLatin1Char(prefix[3]);
}

// Three spellings mean "no quick key". "0" is not one of them, so a system with key 0 is labelled
// " [Q0]".
bool is_no_key(QStringView quick_key)
{
    return quick_key.isEmpty() || quick_key == QLatin1String("None")
        || quick_key == QLatin1String(".");
}

// Field n of a line without line ends, as a view into it.
QStringView field_view(QStringView line, int n)
{
    // Each pass moves start just behind the next comma. For "a,b,c" and n = 1 the comma is at 1,
    // start becomes 2, the next comma is at 3 and the result is "b". A line with too few fields
    // gives an empty view. The result points into the caller's string, which must outlive it.
    qsizetype start = 0;
    for (int i = 0; i < n; ++i) {
        const qsizetype comma = line.indexOf(QLatin1Char(','), start);
        if (comma < 0)
            return {};
        start = comma + 1;
    }
    // The last field has no comma behind it and runs to the end of the line.
    const qsizetype end = line.indexOf(QLatin1Char(','), start);
    return end < 0 ? line.mid(start) : line.mid(start, end - start);
}

// Name "Metro", key "5" and lockout "1" give "Metro [Q5] /L". The fixed parts add up to 7
// characters, so the 8 reserved on top of name and key avoid a second allocation.
QString label_of(QStringView name, QStringView quick_key, QStringView lockout)
{
    QString label;
    label.reserve(name.size() + quick_key.size() + 8);
    label.append(name);
    if (!is_no_key(quick_key)) {
        label.append(QLatin1String(" [Q"));
        label.append(quick_key);
        label.append(QLatin1Char(']'));
    }
    if (lockout == QLatin1String("1"))
        label.append(QLatin1String(" /L"));
    return label;
}

// The label of a system or site record from its name, quick-key and lockout fields.
QString record_label(const QString &line, int name, int quick_key, int lockout)
{
    // The stripped text needs a variable of its own: the three views point into it until label_of
    // has copied them.
    const QString plain = core::strip_line_ends(line);
    return label_of(
        field_view(plain, name), field_view(plain, quick_key), field_view(plain, lockout));
}

// 7 becomes "007", 1234 stays as it is, and a negative number gives "000".
QString three_digits(int number)
{
    QString digits = QString::number(std::max(number, 0));
    if (digits.size() < 3)
        digits.prepend(QString(3 - digits.size(), QLatin1Char('0')));
    return digits;
}

struct SystemEntry
{
    const model::DataNode *node;
    const SystemLook *look;
    QString text;
};

// The same collation as the tree's sorted children.
bool text_less(const SystemEntry &a, const SystemEntry &b)
{
    // Texts that differ only in case count as equal, so the stable sort leaves them in their
    // earlier order.
    return QString::compare(a.text, b.text, Qt::CaseInsensitive) < 0;
}

void add_system(model::DataTree &nodes, const SystemEntry &entry, bool quick_key_images)
{
    const int image = quick_key_images ? entry.look->quick_key_image : entry.look->image;
    const int selected =
        quick_key_images ? entry.look->quick_key_selected_image : entry.look->selected_image;
    const QString &key = entry.node->key();
    // If the system node cannot be added, its level nodes are skipped too, as they would have no
    // parent.
    if (!nodes.add(QString(), model::Relation::Last, key, entry.text, image, selected))
        return;
    const int number = model::key_system(key);
    // A conventional system gets no "Sites:" node, and the build later relies on that absence to
    // leave out its site records.
    if (!model::is_conventional_type(QString::fromLatin1(entry.look->type))) {
        model::DataNode *sites = nodes.add(key, model::Relation::Child, sites_level_key(number),
            QStringLiteral("Sites:"), level_image, level_selected_image);
        nodes.set_sorted(sites, true);
    }
    model::DataNode *groups = nodes.add(key, model::Relation::Child, groups_level_key(number),
        QStringLiteral("Groups:"), level_image, level_selected_image);
    nodes.set_sorted(groups, true);
}

} // namespace

// The comparison is exact, so "QK" in capitals means the standard order.
BrowserMode browser_mode(const QString &mode_text)
{
    return mode_text == QLatin1String("qk") || mode_text == QLatin1String("qku")
        ? BrowserMode::QuickKey
        : BrowserMode::Standard;
}

// The pointer leads into the static table and stays valid for the whole run, which lets
// SystemEntry keep it.
const SystemLook *system_look(const QString &type)
{
    for (const SystemLook &look : system_looks) {
        if (type == QLatin1String(look.type))
            return &look;
    }
    return nullptr;
}

QString node_label(const QString &name, const QString &quick_key, const QString &lockout)
{
    return label_of(name, quick_key, lockout);
}

QString group_label(const QString &name)
{
    return name;
}

// System 7 gives "SITELVL-007". Its first four characters are "SITE", not "SIT-", so it cannot
// pass for the key of a site record.
QString sites_level_key(int system)
{
    return QStringLiteral("SITELVL-") + three_digits(system);
}

QString groups_level_key(int system)
{
    return QStringLiteral("GRPLVL-") + three_digits(system);
}

// A value outside 0 to 99 counts as no key: 100 gives -1.
int listing_quick_key(const model::DataNode &system)
{
    const int key = model::quick_key_value(model::sort_quick_key(system));
    return key >= 0 && key <= 99 ? key : -1;
}

void build_browser_nodes(
    const model::Workspace &ws, model::DataTree &nodes, const BuildOptions &options)
{
    using namespace model;
    const bool quick_key_order = options.mode == BrowserMode::QuickKey;
    const bool tags = options.tags && !quick_key_order;

    std::vector<SystemEntry> systems;
    // Runs parallel to systems: entry i of both belongs to the same system, so a record that is
    // skipped must be skipped before either push_back.
    std::vector<int> listing_keys;
    for (const DataNode *root : ws.tv_data.top_level()) {
        if (!has_prefix(root->key(), "SYS-"))
            continue;
        const QString &line = root->text();
        const SystemLook *look = system_look(core::field_of(line, system_field::type));
        if (!look)
            continue;
        // In the quick-key order a trunked system shows the key it is listed under: the
        // lowest quick key of its sites.
        const QString quick_key =
            quick_key_order ? sort_quick_key(*root) : core::field_of(line, system_field::quick_key);
        QString text = node_label(core::field_of(line, system_field::name), quick_key,
            core::field_of(line, system_field::lockout));
        if (tags)
            text.prepend(QLatin1String(look->tag));
        systems.push_back({root, look, text});
        if (quick_key_order)
            listing_keys.push_back(listing_quick_key(*root));
    }
    if (quick_key_order) {
        // Keys 0..99 in rising order, then the systems without a key that fits, each part in
        // data-tree order.
        std::vector<size_t> order(systems.size());
        // Positions are sorted, not entries, because the keys stand in a separate vector. Keys 5,
        // -1, 0 rank as 5, 100, 0 and give the order 2, 0, 1; rank 100 lies behind the highest
        // key, 99.
        for (size_t i = 0; i < order.size(); ++i)
            order[i] = i;
        std::stable_sort(order.begin(), order.end(), [&listing_keys](size_t a, size_t b) {
            const int rank_a = listing_keys[a] < 0 ? 100 : listing_keys[a];
            const int rank_b = listing_keys[b] < 0 ? 100 : listing_keys[b];
            return rank_a < rank_b;
        });
        std::vector<SystemEntry> ordered;
        ordered.reserve(systems.size());
        for (size_t i : order)
            ordered.push_back(systems[i]);
        systems.swap(ordered);
    }
    // Runs after the quick-key sort and so overrides it; equal texts keep the order they had. Tags
    // are part of the text: "[C] Zebra" comes before "[M] Alpha".
    if (options.root_sorted)
        std::stable_sort(systems.begin(), systems.end(), text_less);
    // Sites and named groups, in one walk over the records.
    struct GroupEntry
    {
        int slot; // system * 100 + group
        const DataNode *node;
        QString name;
    };
    std::vector<const DataNode *> sites;
    std::vector<GroupEntry> groups;
    for (const DataNode *node : ws.tv_data.nodes()) {
        const QString &key = node->key();
        if (has_prefix(key, "SIT-")) {
            sites.push_back(node);
        } else if (has_prefix(key, "GRP-")) {
            const int system = key_system(key);
            const int group = key_group(key);
            // With groups limited to 0..99 a slot stands for one pair only: system 12, group 3 is
            // 1203, and 1203 / 100 gives 12 back.
            if (system < 0 || system > 999 || group < 0 || group > 99)
                continue;
            // toString copies the name before the stripped temporary, which the view points into,
            // is destroyed.
            QString name =
                field_view(core::strip_line_ends(node->text()), group_field::name).toString();
            // A group without a name gets no node.
            if (!name.isEmpty())
                groups.push_back({system * 100 + group, node, std::move(name)});
        }
    }

    // An upper estimate: three nodes per system, though a conventional one needs two.
    nodes.reserve(3 * int(systems.size()) + int(sites.size() + groups.size()));
    for (const SystemEntry &entry : systems)
        add_system(nodes, entry, quick_key_order);

    // Sites under the "Sites:" node of their system; a system without one (conventional, or of
    // a type the browser does not show) shows none.
    std::vector<QString> site_parents(1000);
    // Looks up each system's "Sites:" node once instead of once per site. An empty string in the
    // table means that the system has none.
    for (const SystemEntry &entry : systems) {
        const int number = key_system(entry.node->key());
        const QString parent = sites_level_key(number);
        if (number >= 0 && number < 1000 && nodes.contains(parent))
            site_parents[size_t(number)] = parent;
    }
    for (const DataNode *node : sites) {
        const int system = key_system(node->key());
        // The range tests must come first, as they guard the index into the table.
        if (system < 0 || system >= 1000 || site_parents[size_t(system)].isEmpty())
            continue;
        nodes.add(site_parents[size_t(system)], Relation::Child, node->key(),
            record_label(
                node->text(), site_field::name, site_field::quick_key, site_field::lockout),
            site_image, site_image);
    }

    // Groups in ascending system and group number.
    std::stable_sort(groups.begin(), groups.end(),
        [](const GroupEntry &a, const GroupEntry &b) { return a.slot < b.slot; });
    // The slots are sorted, so groups of one system are adjacent and the parent key is made once
    // per system: 1203, 1207, 1301 need two keys. The start value -1 matches no slot, so the first
    // group sets the key.
    QString parent;
    int parent_system = -1;
    for (const GroupEntry &entry : groups) {
        if (entry.slot / 100 != parent_system) {
            parent_system = entry.slot / 100;
            parent = groups_level_key(parent_system);
        }
        nodes.add(parent, Relation::Child, entry.node->key(), group_label(entry.name), group_image,
            group_selected_image);
    }
}

} // namespace browser
