/*
 * Derives the summary tables and the quick-key counts from the records in the data tree. Both
 * passes go through for_each_system, which refreshes a system's name before handing its node on.
 * Both also write the quick-key column: rebuild_tables stores the field as it stands,
 * count_quick_keys keeps just valid keys of conventional systems, so the later call decides what
 * the column shows. The on/off states live apart from this, in one string with a character per
 * key.
 */
#include "model/table_rebuild.h"

#include "core/fields.h"
#include "model/node_keys.h"
#include "model/records.h"

#include <functional>

namespace model {

namespace {

bool is_no_key(const QString &field)
{
    // These stand for "no key": they are neither counted nor reported as wrong.
    return field.isEmpty() || field == QLatin1String(".") || field == QLatin1String("None");
}

// Counts one quick-key field; false when it holds a value that is not a key 0..99.
bool count_key(Workspace &ws, const QString &field)
{
    if (is_no_key(field))
        return true;
    const int key = quick_key_value(field);
    if (key < 0 || key > 99)
        return false;
    ++ws.quick_key_counts[size_t(key)];
    return true;
}

// Calls visit(node, system number) for every system node in index order, after writing the
// system's name into system_table.
void for_each_system(Workspace &ws, const std::function<void(const DataNode &, int)> &visit)
{
    // The visitor must not add or remove nodes, since this loop is still going over them.
    for (const DataNode *node : ws.tv_data.nodes()) {
        if (!node->key().startsWith(QLatin1String("SYS-")))
            continue;
        const int system = key_system(node->key());
        ws.system_table.set(
            system, SystemTable::name_col, core::field_of(node->text(), system_field::name));
        visit(*node, system);
    }
}

} // namespace

void rebuild_tables(Workspace &ws)
{
    for (int system = 0; system <= 500; ++system)
        ws.system_table.set(system, SystemTable::name_col, QString());
    ws.group_name_table.clear_names(500);

    for_each_system(ws, [&ws](const DataNode &node, int system) {
        const QString &line = node.text();
        ws.system_table.set(
            system, SystemTable::quick_key_col, core::field_of(line, system_field::quick_key));
        // An empty type becomes "0" first, and a recognised type then replaces it. A type text
        // that gives no code leaves the earlier one: a row holding "4" stays "4".
        if (ws.system_table.at(system, SystemTable::type_col).isEmpty())
            ws.system_table.set(system, SystemTable::type_col, QStringLiteral("0"));
        const int code = system_type_code(core::field_of(line, system_field::type));
        if (code >= 0)
            ws.system_table.set(system, SystemTable::type_col, QString::number(code));

        for (const DataNode *child : node.children()) {
            if (!child->key().startsWith(QLatin1String("GRP-")))
                continue;
            const int group = key_group(child->key());
            const QString &record = child->text();
            GroupNameTable &groups = ws.group_name_table;
            groups.set(
                system, group, GroupNameTable::name_col, core::field_of(record, group_field::name));
            groups.set(system, group, GroupNameTable::quick_key_col,
                core::field_of(record, group_field::quick_key));
            groups.set(system, group, GroupNameTable::lockout_col,
                core::field_of(record, group_field::lockout));
            groups.set(system, group, GroupNameTable::key_col, child->key());
        }
    });
}

bool count_quick_keys(Workspace &ws)
{
    ws.quick_key_counts.fill(0);
    bool all_counted = true;
    for_each_system(ws, [&](const DataNode &node, int system) {
        const QString &line = node.text();
        if (is_conventional_type(core::field_of(line, system_field::type))) {
            const QString key = core::field_of(line, system_field::quick_key);
            // Counted in a statement of its own: behind the && below, the first bad key would stop
            // the later ones from being counted.
            const bool counted = count_key(ws, key);
            all_counted = all_counted && counted;
            // A key of "105" is out of range, so the column is emptied and the result turns false.
            ws.system_table.set(
                system, SystemTable::quick_key_col, counted && !is_no_key(key) ? key : QString());
            // A conventional system has its key in its own record; for the others the keys of the
            // sites count.
            return;
        }
        for (const DataNode *child : node.children()) {
            if (child->key().startsWith(QLatin1String("SIT-"))) {
                const bool counted =
                    count_key(ws, core::field_of(child->text(), site_field::quick_key));
                all_counted = all_counted && counted;
            }
        }
    });
    return all_counted;
}

void enable_all_quick_keys(Workspace &ws)
{
    ws.quick_key_flags = QString(100, QLatin1Char('1'));
}

bool set_quick_key_flag(Workspace &ws, int key, QChar state)
{
    // The length check keeps the index below inside the string.
    if (key < 0 || key > 99 || ws.quick_key_flags.size() != 100
        || (state != QLatin1Char('0') && state != QLatin1Char('1') && state != QLatin1Char('2')))
        return false;
    // Setting the state a key already has succeeds without marking the workspace changed.
    if (ws.quick_key_flags.at(key) != state) {
        ws.quick_key_flags[key] = state;
        ws.mark_changed();
    }
    return true;
}

void clear_system_table(Workspace &ws)
{
    ws.system_table.clear_rows(0, 500);
}

} // namespace model
