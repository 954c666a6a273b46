/*
 * Turns the records of the data tree into eleven lists of entries, one for each of ten keys and
 * one for entries without a key, and writes a rearranged set of lists back. Reading and writing
 * mirror each other: a list's index stands for the same key both ways, so a change to one mapping
 * needs the same change in the other. Entries whose key fits no list are left out on reading, and
 * as the writers touch only listed entries, those records keep their key.
 */
#include "files/qk_view.h"

#include "core/fields.h"
#include "core/number_text.h"
#include "core/text_filters.h"
#include "model/node_keys.h"
#include "model/node_ops.h"
#include "model/system_table.h"

namespace files {

namespace {

const QString conventional_head = QStringLiteral("SIN,Conventional");

// Places an entry by its key field on the page starting at `base`: list 10 without a key; a key
// of another page, outside 0..99 or not whole leaves it out.
void place_by_key(QuickKeyLists &lists, int base, const QString &field, QuickKeyItem item)
{
    if (is_no_quick_key(field)) {
        lists[no_key_list].push_back(std::move(item));
        return;
    }
    const double value = core::leading_number(field);
    // With base 20 a field of 23 matches at k = 3 and lands in list 3, while 31 matches nothing
    // and the item does not appear on this page.
    for (int k = 0; k < 10; ++k) {
        if (value == double(base + k)) {
            lists[size_t(k)].push_back(std::move(item));
            return;
        }
    }
}

// Writes each item's value into field 3; collects the systems of the changed records.
bool write_keys(model::Workspace &ws, const std::array<QString, quick_key_list_count> &values,
    const QuickKeyLists &lists)
{
    return ws.apply(
        [&]() -> std::optional<model::Edit> {
            model::Edit edit;
            edit.refresh = model::EditRefresh::None;
            // Lists and values share their index, so all items of one list get the same text. A
            // system with several changed records is entered once for each of them.
            for (size_t list = 0; list < lists.size(); ++list) {
                for (const QuickKeyItem &item : lists[list]) {
                    if (model::set_node_field(ws.tv_data, item.key, values[list], 3))
                        edit.systems.push_back(model::key_system(item.key));
                }
            }
            if (edit.systems.empty())
                return std::nullopt;
            return edit;
        },
        model::EditCommit::None);
}

} // namespace

bool is_no_quick_key(const QString &field)
{
    // The match is exact, and "0" is a key of its own.
    return field.isEmpty() || field == QLatin1String(".") || field == QLatin1String("None");
}

QuickKeyLists system_view_lists(const model::DataTree &tree, int page)
{
    QuickKeyLists lists;
    const int base = 10 * page;
    for (const model::DataNode *node : tree.nodes()) {
        if (!node->key().startsWith(QLatin1String("SYS-")))
            continue;
        const QString &line = node->text();
        if (line.startsWith(conventional_head)) {
            place_by_key(lists, base, core::field_of(line, 3),
                QuickKeyItem {node->key(), core::trim_blanks(core::field_of(line, 2))});
            continue;
        }
        // A system of another kind is not placed itself; its sites carry the keys. Site North of
        // system Metro shows as "S:North/Metro".
        const QString system_name = core::trim_blanks(core::field_of(line, 2));
        for (const model::DataNode *child : node->children()) {
            if (!child->key().startsWith(QLatin1String("SIT-")))
                continue;
            const QString &site = child->text();
            place_by_key(lists, base, core::field_of(site, 3),
                QuickKeyItem {child->key(),
                    QStringLiteral("S:") + core::trim_blanks(core::field_of(site, 2))
                        + QLatin1Char('/') + system_name});
        }
    }
    return lists;
}

QuickKeyLists group_view_lists(const model::DataTree &tree, int system)
{
    QuickKeyLists lists;
    for (int group = 0; group < 20; ++group) {
        const model::DataNode *node = tree.node(model::group_key(system, group));
        if (!node)
            continue;
        const QString name = core::field_of(node->text(), 2);
        // A group without a name is passed over, and so it is not written back either.
        if (name.isEmpty())
            continue;
        const QString key = core::field_of(node->text(), 3);
        QuickKeyItem item {node->key(), core::trim_blanks(name)};
        // Group keys are offset by one: "1" goes to list 0 and "9" to list 8, while "0" takes list
        // 9. A longer number such as "12" meets no branch and stays out.
        if (key.size() == 1 && key.at(0) >= QLatin1Char('1') && key.at(0) <= QLatin1Char('9'))
            lists[size_t(key.at(0).unicode() - '1')].push_back(std::move(item));
        else if (key == QLatin1String("0"))
            lists[9].push_back(std::move(item));
        else if (is_no_quick_key(key))
            lists[no_key_list].push_back(std::move(item));
    }
    return lists;
}

QString quick_key_caption(int list, bool group_view, int page)
{
    if (list == no_key_list)
        return QStringLiteral("No Key Assigned:");
    // List 3 on page 2 is "QuickKey:23" here; in a group view it is "Group QuickKey:4".
    if (!group_view)
        return QStringLiteral("QuickKey:") + QString::number(10 * page + list);
    if (list == 9)
        return QStringLiteral("Group QuickKey: 0");
    return QStringLiteral("Group QuickKey:") + QString::number(list + 1);
}

std::vector<QuickKeySelectorEntry> quick_key_selector(const model::Workspace &ws)
{
    std::vector<QuickKeySelectorEntry> entries {{QStringLiteral("All Systems QuickKeys"), 0}};
    // Unnamed systems leave no gap, so an entry's position is not its system number: with only
    // systems 1 and 4 named, system 4 is at position 2.
    for (int system = 1; system <= 500; ++system) {
        const QString &name = ws.system_table.at(system, model::SystemTable::name_col);
        if (!name.isEmpty())
            entries.push_back({QStringLiteral("Group Qkeys for System: ") + name, system});
    }
    return entries;
}

bool write_system_keys(model::Workspace &ws, const QuickKeyLists &lists, int page)
{
    // The page must be the one the lists were read for, because it decides the values: page 2
    // gives "20" to "29".
    std::array<QString, quick_key_list_count> values;
    for (int k = 0; k < 10; ++k)
        values[size_t(k)] = QString::number(10 * page + k);
    values[no_key_list] = QStringLiteral(".");
    return write_keys(ws, values, lists);
}

bool write_group_keys(model::Workspace &ws, const QuickKeyLists &lists)
{
    std::array<QString, quick_key_list_count> values;
    for (int k = 0; k < 9; ++k)
        values[size_t(k)] = QString::number(k + 1);
    values[9] = QStringLiteral("0");
    values[no_key_list] = QStringLiteral(".");
    return write_keys(ws, values, lists);
}

} // namespace files
