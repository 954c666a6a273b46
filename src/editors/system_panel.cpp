/*
 * Carries a system's settings from the browser's panel into SystemValues and from there into the
 * tree as three records. system_values_from lays what the panel holds over the defaults; the three
 * field functions turn the values into ordered text fields, and commit_system joins those into
 * lines and stores them under the system's keys. Two static tables serve the window beside this:
 * the items of its lists, through which shown_item finds the item for a stored text, and the page
 * layout of each system type, found by its code. The quick-key helpers at the end work on the
 * workspace's usage counts.
 */
#include "editors/system_panel.h"

#include "core/record_fields.h"

#include "browser/browser_build.h"
#include "core/number_text.h"
#include "model/field_text.h"
#include "model/node_keys.h"
#include "model/node_ops.h"
#include "model/records.h"
#include "model/table_rebuild.h"

namespace editors {

namespace {

// Both ends are included, so numbers(0, 99) gives 100 items. The step must be above zero or the
// loop does not end.
QStringList numbers(int from, int to, int step = 1)
{
    QStringList items;
    for (int i = from; i <= to; i += step)
        items << QString::number(i);
    return items;
}

// The records hold booleans in two spellings: "1" and "0" from here, "True" and "False" from
// word(). trunk_fields mixes both, so a field must keep the helper it has.
QString flag(bool set)
{
    return set ? QStringLiteral("1") : QStringLiteral("0");
}

QString word(bool set)
{
    return set ? QStringLiteral("True") : QStringLiteral("False");
}

} // namespace

const std::vector<ValueList> &system_value_lists()
{
    // Built once, on the first call, and shared from then on, so the references handed out stay
    // valid.
    static const std::vector<ValueList> lists = [] {
        // The lists of the fields a system and its trunk settings keep are the table's.
        const auto words = [](const char16_t *list) { return core::list_words(list); };
        // Each row gives the control name, the items and the preselected item. "None" stands first
        // among the quick keys, which puts key 5 at index 6, but last among the startup keys,
        // where key 5 is at index 5.
        std::vector<ValueList> l {
            {"cmb_systype", words(u"System Type XT"), "Conventional"},
            {"cmb_qkey", QStringList {"None"} + numbers(0, 99), "None"},
            {"cmb_startkey", numbers(0, 9) << "None", "None"},
            {"cmb_delay", words(u"Delay time"), "2"},
            {"cmb_wait", words(u"p25wait"), "400"},
            {"cmb_record", words(u"record"), "Off"},
            {"cmb_tone", words(u"Alert Tone"), "Off"},
            {"cmb_level", words(u"Alert Level"), "Auto"},
            {"cmb_color", words(u"Color"), "Off"},
            {"cmb_patern", words(u"Pattern"), "On"},
            {"cmb_fleet", words(u"Fleetmap"), "Custom"},
            {"cmb_endcode", words(u"mot_end1"), "Ignore"},
            {"cmb_fl", numbers(0, 14), "0"},
        };
        return l;
    }();
    return lists;
}

// The name must match exactly. For an unknown control the empty list makes shown_item find nothing
// and makes an indexed lookup fall back to its default.
QStringList system_list_items(const QString &control)
{
    for (const ValueList &list : system_value_lists())
        if (list.control == control)
            return list.items;
    return {};
}

// Tries the strictest match first: the exact item, then the item in another case, then a scanner
// code. A text that is itself an item is therefore never taken for a code.
QString shown_item(const QString &control, const QString &stored)
{
    const QStringList items = system_list_items(control);
    if (items.contains(stored))
        return stored;
    // A type is known by its exact text alone: the type switch and the browser go by it.
    if (control == QLatin1String("cmb_systype"))
        return {};
    for (const QString &item : items) {
        if (item.compare(stored, Qt::CaseInsensitive) == 0)
            return item;
    }
    // The codes a read of the scanner stores where the list has words.
    struct Code
    {
        const char *control;
        const char *code;
        const char *word;
    };
    // Looked up by control and code together, since "0" means "On" for the pattern but "Off" for
    // the tone. The control names must be spelled as in system_value_lists. A code with no row
    // here gives an empty result.
    static const Code codes[] = {
        {"cmb_patern", "0", "On"},
        {"cmb_patern", "1", "Slow"},
        {"cmb_patern", "2", "Fast"},
        {"cmb_tone", "0", "Off"},
        {"cmb_level", "0", "Auto"},
    };
    // Blanks are dropped for the code lookup alone, so " 1 " for the pattern gives "Slow", while
    // the item comparisons above take the text as stored.
    const QString code = stored.trimmed();
    for (const Code &c : codes) {
        if (control == QLatin1String(c.control) && code == QLatin1String(c.code))
            return QString::fromLatin1(c.word);
    }
    return {};
}

const std::vector<TypeLayout> &type_layouts()
{
    using browser::PageKind;
    // A row's position is its type code: 0 is "Conventional", 2 "Edacs Narrow/Wide", 10 "NXDN One
    // Freq Trunk". A row put in between would shift the codes after it. Tags are shared by related
    // types, so a tag does not identify a type.
    static const std::vector<TypeLayout> layouts {
        {"Conventional", "[C] ", PageKind::Channel, {}, false, false, false},
        {"Motorola", "[M] ", PageKind::Talkgroup, {}, false, false, true},
        {"Edacs Narrow/Wide", "[E] ", PageKind::Talkgroup, {"LCN"}, false, false, true},
        {"Edacs Scat", "[E] ", PageKind::Talkgroup, {"LCN", "NumberTag", "Volume Offset"}, false,
            false, true},
        {"LTR", "[L] ", PageKind::Talkgroup, {"LCN"}, false, false, true},
        {"P25 Standard", "[P] ", PageKind::Talkgroup, {}, false, false, true},
        {"P25 One Freq Trunk", "[P] ", PageKind::Talkgroup, {}, false, false, true},
        {"Mototrbo", "[T] ", PageKind::Talkgroup, {"LCN", "ColorCode"}, false, true, true},
        {"DMR One Freq Trunk", "[D] ", PageKind::Talkgroup, {"ColorCode"}, true, true, true},
        {"NXDN", "[N] ", PageKind::Talkgroup, {"LCN", "RAN"}, false, true, true},
        {"NXDN One Freq Trunk", "[N] ", PageKind::Talkgroup, {"RAN"}, false, true, true},
    };
    return layouts;
}

// The range is tested before the cast, so -1, the index of a list with nothing selected, gives the
// conventional layout. The reference points into the static table and stays valid.
const TypeLayout &type_layout(int code)
{
    const auto &layouts = type_layouts();
    return code >= 0 && code < int(layouts.size()) ? layouts[size_t(code)] : layouts.front();
}

// Fields are overlaid in three ways. List texts go through take(), which keeps the default for an
// empty text; optional flags use value_or; free texts such as the name, the hold time and the file
// path are copied even when empty.
SystemValues system_values_from(const browser::SystemPanel &panel)
{
    SystemValues v;
    // Empty fields leave the defaults, as a list set to no item keeps its choice.
    const auto take = [](QString &value, const QString &field) {
        if (!field.isEmpty())
            value = field;
    };
    take(v.type, panel.type);
    v.name = panel.name;
    take(v.quick_key, panel.quick_key);
    v.hold = panel.hold;
    v.lockout = panel.lockout.value_or(v.lockout);
    take(v.delay, panel.delay);
    v.protect = panel.protect.value_or(v.protect);
    take(v.startup_key, panel.startup_key);
    take(v.record, panel.record);
    v.number_tag = panel.number_tag;
    v.analog_agc = panel.analog_agc.value_or(v.analog_agc);
    v.digital_agc = panel.digital_agc.value_or(v.digital_agc);
    take(v.p25_wait, panel.p25_wait);
    v.file_path = panel.file_path;
    for (size_t i = 0; i < 10; ++i)
        v.group_quick_keys[i] = panel.group_quick_keys[i].value_or(v.group_quick_keys[i]);
    // A panel without trunk settings leaves all the trunk values at their defaults.
    if (panel.trunk) {
        const browser::TrunkPanel &t = *panel.trunk;
        v.id_search = t.id_search;
        v.status_bit = t.status_bit;
        // The end code arrives as an index into the list, not as its text. An index outside the
        // list keeps the default "Ignore".
        if (t.end_code)
            v.end_code = system_list_items("cmb_endcode").value(*t.end_code, v.end_code);
        v.afs_format = t.afs_format;
        take(v.alert_tone, t.alert_tone);
        take(v.alert_level, t.alert_level);
        take(v.fleet_map, t.fleet_map);
        for (size_t i = 0; i < 8; ++i)
            // 15 is no size code: the block keeps its default.
            v.fleet_blocks[i] = t.custom_fleet_map[i] <= 14 ? t.custom_fleet_map[i] : 0;
        v.p25_hex_format = t.p25_hex_format;
        take(v.alert_color, t.alert_color);
        take(v.alert_pattern, t.alert_pattern);
        v.p25_nac = t.p25_nac;
        v.priority_id_scan = t.priority_id_scan.value_or(v.priority_id_scan);
    }
    return v;
}

// The clamp works on a copy, so the text in SystemValues stays as typed and the limit takes effect
// in the fields that system_fields builds.
QString clamped_hold(const QString &text)
{
    QString copy = text;
    return core::clamp_number_text(copy, 0, 255, 0);
}

// A field's position is its meaning, so the "rsv" fillers must stay: the number tag is the
// twentieth of 23 fields only because nine fillers come before it.
QStringList system_fields(const SystemValues &v)
{
    return {"SIN", v.type, v.name, v.quick_key, clamped_hold(v.hold), flag(v.lockout), v.delay,
        flag(v.protect), "rsv", "rsv", "rsv", "rsv", v.startup_key, v.record, "rsv", "rsv", "rsv",
        "rsv", "rsv", v.number_tag, flag(v.analog_agc), flag(v.digital_agc), v.p25_wait};
}

QStringList trunk_fields(const SystemValues &v)
{
    // The eight size codes become one text of eight hexadecimal digits, so 0, 1, 10, 14 and four
    // zeros give "01AE0000". The clamp to 14 keeps each code to a single digit; 16 would take two
    // and move the blocks after it.
    QString blocks;
    for (int code : v.fleet_blocks)
        blocks += QString::number(std::clamp(code, 0, 14), 16).toUpper();
    QStringList fields {"TRN", "type", word(v.id_search), flag(v.status_bit), v.end_code,
        word(v.afs_format), "RSV1", "RSV2", v.alert_tone, v.alert_level, v.fleet_map, blocks};
    // The numbers 1 to 10 fill ten positions that no value of the editor supplies. They hold the
    // five fields after them in place, 27 in all.
    fields += numbers(1, 10);
    fields << word(v.p25_hex_format) << v.alert_color << v.alert_pattern << v.p25_nac
           << flag(v.priority_id_scan);
    return fields;
}

// The status has one character for each box, "1" for on and "2" for off, in the order of the
// array. With only the first and the last box set it is "1222222221".
QStringList quick_group_fields(const SystemValues &v)
{
    QString status(10, QLatin1Char('2'));
    for (int i = 0; i < 10; ++i)
        if (v.group_quick_keys[size_t(i)])
            status[i] = QLatin1Char('1');
    return {QStringLiteral("QGL"), QStringLiteral("type"), status};
}

// This and the next two functions only return the text. commit_system builds its lines from the
// same field lists, but through the call that reports a refusal.
std::optional<QString> system_line(const SystemValues &v)
{
    return model::record_line(system_fields(v));
}

std::optional<QString> trunk_line(const SystemValues &v)
{
    return model::record_line(trunk_fields(v));
}

std::optional<QString> quick_group_line(const SystemValues &v)
{
    return model::record_line(quick_group_fields(v));
}

void commit_system(model::Workspace &ws, int system, const SystemValues &v, CommitTarget target)
{
    if (system == 0)
        return;
    // The fields of all three records are built before the first is stored. The last member names
    // the record in the refusal message.
    const struct
    {
        QString key;
        QStringList fields;
        const char *record;
    } records[] = {
        {model::system_key(system), system_fields(v), "record"},
        {model::make_key(model::KeyKind::Trunk, system), trunk_fields(v), "trunk settings"},
        {model::make_key(model::KeyKind::QuickGroup, system), quick_group_fields(v),
            "group quick keys"},
    };
    // A record a field of which no line can hold keeps the one it had, and says so.
    for (const auto &record : records) {
        if (const std::optional<QString> line = model::record_line_or_refusal(record.fields,
                QStringLiteral("the %1 of system %2 (it keeps the one it had)")
                    .arg(QLatin1String(record.record))
                    .arg(system)))
            model::add_trn_node(record.key, *line, ws.tv_data);
    }
    const bool store_path = target == CommitTarget::Loaded ? system > 0 : true;
    // The path array is indexed by system number, so both bounds are tested before the cast. A
    // number outside it stores no path, though its records were handled above.
    if (store_path && system > 0 && system < model::Workspace::system_slots)
        ws.system_file_paths[size_t(system)] = v.file_path;
}

// Must be asked before the commit, because afterwards the trunk node exists and the answer is 0. A
// system that is not in the tree also counts 0.
int records_added_by_commit(const model::DataTree &tree, int system)
{
    return system > 0 && tree.contains(model::system_key(system))
            && !tree.contains(model::make_key(model::KeyKind::Trunk, system))
        ? 1
        : 0;
}

// The tag brings its own trailing blank, as in "[M] ". The lockout is passed as "1" or "0", the
// form it has in the record.
QString system_label(const QString &name, const QString &quick_key, bool lockout,
    const QString &type_tag, bool sort_by_type)
{
    // The browser's own rule: showing a system never changes its label.
    return (sort_by_type ? type_tag : QString())
        + browser::node_label(name, quick_key, flag(lockout));
}

// The key found is not reserved: a second call with no change between gives the same one. With
// keys 0 and 1 in use and 2 free, the result is 2.
int next_free_quick_key(model::Workspace &ws)
{
    model::count_quick_keys(ws);
    for (int k = 0; k <= 99; ++k)
        if (ws.quick_key_counts[size_t(k)] == 0)
            return k;
    return -1;
}

QColor quick_key_color(int count)
{
    if (count == 0)
        return QColor(0, 255, 0);
    if (count == 1)
        return QColor(255, 192, 128);
    return QColor(255, 128, 128); // more than one, and the same colour above ten
}

} // namespace editors
