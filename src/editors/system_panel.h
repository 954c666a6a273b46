// The values of the system editor apart from its window: the fields of the system, trunk-settings
// and group quick-key records, their value lists and defaults, the lines a commit writes, and what
// each system type makes of the editors' pages.
#pragma once

#include "browser/editors.h"
#include "browser/panel_values.h"
#include "model/workspace.h"

#include <QColor>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

namespace editors {

// The lists of the system editor, each by its control name.
struct ValueList
{
    QString control;
    QStringList items;
    QString preselected; // the item selected once the list is filled
};
const std::vector<ValueList> &system_value_lists();
// The items of one list of the system editor; empty for another name.
QStringList system_list_items(const QString &control);

// The item of a system editor's list that means a stored text: the item itself, the item the
// text names in another case ("RED" is "Red"), or the word of a code a scanner read stores (the
// alert pattern 0..2, the alert tone and level 0). Empty when the list holds no such item.
QString shown_item(const QString &control, const QString &stored);

// What the type switch does for one system type.
struct TypeLayout
{
    QString type; // the type text of the system record
    QString tag; // the browser tag while the browser sorts by type
    browser::PageKind page_kind;
    QStringList site_columns; // site-frequency columns shown besides "Frequency"
    bool dmr_slot = false; // the talkgroup grids show "DMR Tslot"
    bool warning = false; // the P2-only warning is shown
    bool trunk_page = false; // the tab "Trunk System Parameters" can be reached
};
// One entry per system type code 0..10.
const std::vector<TypeLayout> &type_layouts();
// The layout of a type code; Conventional for a code out of range.
const TypeLayout &type_layout(int code);

// Every value a commit writes. Lists hold their text, which may be a text the list does not hold
// when a stored record had one: the window then shows the item that means it (shown_item), or
// its current choice, and the text is written back unchanged until the user chooses.
struct SystemValues
{
    QString type = QStringLiteral("Conventional");
    QString name;
    QString quick_key = QStringLiteral("None");
    QString hold = QStringLiteral("0");
    bool lockout = false;
    QString delay = QStringLiteral("2");
    bool protect = false;
    QString startup_key = QStringLiteral("None");
    QString record = QStringLiteral("All On");
    QString number_tag;
    bool analog_agc = false;
    bool digital_agc = false;
    QString p25_wait = QStringLiteral("400");

    bool id_search = false;
    bool status_bit = false;
    QString end_code = QStringLiteral("Ignore");
    bool afs_format = false;
    QString alert_tone = QStringLiteral("Off");
    QString alert_level = QStringLiteral("Auto");
    QString fleet_map = QStringLiteral("Custom");
    std::array<int, 8> fleet_blocks {}; // size codes 0..14
    bool p25_hex_format = false;
    QString alert_color = QStringLiteral("Off");
    QString alert_pattern = QStringLiteral("On");
    QString p25_nac;
    bool priority_id_scan = false;

    std::array<bool, 10> group_quick_keys {
        true, true, true, true, true, true, true, true, true, true}; // boxes "1".."9", "0"
    QString file_path;
};

// "Load Defaults".
inline SystemValues default_system_values()
{
    return {};
}
// The defaults overlaid with what the browser read of the records.
SystemValues system_values_from(const browser::SystemPanel &panel);

// A hold-time text held to 0..255; an empty text gives "0".
QString clamped_hold(const QString &text);

// The fields of the system, trunk-settings and group quick-key records, and their lines: none when
// a field holds a text no record may hold (model::is_field_text).
QStringList system_fields(const SystemValues &v);
QStringList trunk_fields(const SystemValues &v);
QStringList quick_group_fields(const SystemValues &v);
std::optional<QString> system_line(const SystemValues &v);
std::optional<QString> trunk_line(const SystemValues &v);
std::optional<QString> quick_group_line(const SystemValues &v);

enum class CommitTarget {
    Loaded, // the main commit: the path is stored only for a system above 0
    Current // the refresh's commit: the path is stored for any system but 0
};
// Writes the three lines into the system's nodes (a missing trunk node is created under the
// system) and the file path. A record a field of which no line can hold keeps the one it had, and
// a message names the text. System 0 writes nothing. Marks nothing: the edits that made the
// values marked the system already.
void commit_system(model::Workspace &ws, int system, const SystemValues &v, CommitTarget target);
// The records commit_system adds to the tree: the trunk node of a system that has none.
int records_added_by_commit(const model::DataTree &tree, int system);

// The browser label of a system while its name is typed: the type tag (when sorting by type),
// the name, " [Q<key>]" for a quick key and " /L" for a lockout.
QString system_label(const QString &name, const QString &quick_key, bool lockout,
    const QString &type_tag, bool sort_by_type);

// The lowest quick key 0..99 no conventional system or trunked site uses; -1 when all are used.
// Recounts the workspace's census first.
int next_free_quick_key(model::Workspace &ws);

// The picker colour of a key used `count` times.
QColor quick_key_color(int count);

} // namespace editors
