/*
 * Decodes the text records of the data tree into the values the system and site editors show,
 * leaving the tree unchanged. Each of the two readers fetches a record line by its key and picks
 * numbered fields from it. A system also draws on its quick-group record and, depending on its
 * type, its trunk record; a site also draws on its band-plan record. Many fields pass through as
 * plain text, while choices the record may leave open are optionals, and an empty one tells the
 * editor not to touch that control.
 */
#include "browser/panel_values.h"

#include "core/fields.h"
#include "core/number_text.h"
#include "model/node_keys.h"
#include "model/node_ops.h"
#include "model/records.h"

namespace browser {

namespace {

// The end-code entry for the field's numeric or text form.
std::optional<int> end_code_entry(const QString &field)
{
    // The comparison is on the exact text, so "0", an empty field or a differently spelled name
    // falls through to none.
    if (field == QLatin1String("1") || field == QLatin1String("Analog"))
        return 1;
    if (field == QLatin1String("2") || field == QLatin1String("Analog and Digital"))
        return 2;
    return std::nullopt;
}

TrunkPanel read_trunk_panel(const QString &line)
{
    using namespace model::trunk_field;
    // The lambda holds `line` by reference, which is fine as long as it is used only inside this
    // call.
    const auto field = [&line](int n) { return core::field_of(line, n); };
    TrunkPanel trunk;
    trunk.id_search = model::flag_is_set(field(id_search));
    trunk.status_bit = model::flag_is_set(field(status_bit));
    trunk.end_code = end_code_entry(field(end_code));
    trunk.afs_format = model::flag_is_set(field(afs_format));
    trunk.alert_tone = field(alert_tone);
    trunk.alert_level = field(alert_level);
    trunk.fleet_map = field(fleet_map);
    // Each character of the map sets one box: a text starting "0A3" gives 0, 10 and 3 for the
    // first three.
    const QString custom = model::custom_fleet_map(field(custom_fleet_map));
    for (int i = 0; i < 8; ++i) {
        const core::HexNumber digit = core::hex_to_number(custom.mid(i, 1));
        // A character that is no hexadecimal digit leaves the box at its reset entry.
        trunk.custom_fleet_map[size_t(i)] =
            digit.status == core::HexNumber::Number ? int(digit.value) : 0;
    }
    trunk.p25_hex_format = model::flag_is_set(field(p25_hex_format));
    trunk.alert_color = field(alert_color);
    trunk.alert_pattern = field(alert_pattern);
    trunk.p25_nac = field(p25_nac);
    // The flags above come out as plain true or false, but this field can also stay undecided and
    // leave its box alone.
    trunk.priority_id_scan = check_value(field(priority_id_scan));
    return trunk;
}

} // namespace

std::optional<bool> check_value(const QString &field)
{
    // The whole text must match, so "01" or " 1" decides nothing, just like an empty field.
    if (field == QLatin1String("1"))
        return true;
    if (field == QLatin1String("0"))
        return false;
    return std::nullopt;
}

SystemPanel read_system_panel(const model::Workspace &ws, int system)
{
    using namespace model::system_field;
    const QString line = model::get_node_text(model::system_key(system), ws.tv_data);
    const auto field = [&line](int n) { return core::field_of(line, n); };
    SystemPanel panel;
    panel.system = system;
    panel.type = field(type);
    panel.quick_key = field(quick_key);
    panel.name = field(name);
    panel.hold = field(hold);
    panel.lockout = check_value(field(lockout));
    panel.delay = field(delay);
    panel.startup_key = field(startup_key);
    panel.record = field(record);
    panel.number_tag = field(number_tag);
    panel.analog_agc = check_value(field(analog_agc));
    panel.digital_agc = check_value(field(digital_agc));
    panel.p25_wait = field(p25_wait);
    panel.protect = check_value(field(protect));
    // The path comes from the workspace's array, not from the record, so the number is checked
    // against the slots before it serves as an index. Outside them the path stays empty.
    if (system >= 0 && system < model::Workspace::system_slots)
        panel.file_path = ws.system_file_paths[size_t(system)];

    const QString quick_groups = core::field_of(
        model::get_node_text(model::make_key(model::KeyKind::QuickGroup, system), ws.tv_data), 2);
    // The text holds one state per character, so one shorter than ten is not read at all and
    // leaves all ten boxes undecided. Characters after the tenth are ignored.
    if (quick_groups.size() >= 10) {
        for (int i = 0; i < 10; ++i) {
            const QChar state = quick_groups.at(i);
            // A '2' clears the box just as '0' does: "1201111111" ticks box 0, clears boxes 1 and
            // 2 and ticks the rest. Another character leaves its own box undecided.
            if (state == QLatin1Char('1'))
                panel.group_quick_keys[size_t(i)] = true;
            else if (state == QLatin1Char('0') || state == QLatin1Char('2'))
                panel.group_quick_keys[size_t(i)] = false;
        }
    }

    // The type list shows the trunk settings for every type it knows but Conventional.
    if (model::system_type_code(panel.type) > 0)
        panel.trunk = read_trunk_panel(
            model::get_node_text(model::make_key(model::KeyKind::Trunk, system), ws.tv_data));
    return panel;
}

SitePanel read_site_panel(const model::Workspace &ws, int system, int site)
{
    using namespace model::site_field;
    const QString line = model::get_node_text(model::site_key(system, site), ws.tv_data);
    const auto field = [&line](int n) { return core::field_of(line, n); };
    SitePanel panel;
    panel.quick_key = field(quick_key);
    panel.name = field(name);
    panel.hold = field(hold);
    panel.lockout = check_value(field(lockout));
    panel.modulation = field(modulation);
    panel.attenuator = check_value(field(attenuator));
    panel.control_only = check_value(field(control_only));
    panel.startup_key = field(startup_key);
    panel.latitude = field(latitude);
    panel.longitude = field(longitude);
    panel.range = field(range);
    panel.gps_enable = check_value(field(gps_enable));
    panel.band_plan = field(band_plan);
    panel.edacs_type = field(edacs_type);
    panel.p25_wait = field(p25_wait);

    const QString plan =
        model::get_node_text(model::make_key(model::KeyKind::BandPlan, system, site), ws.tv_data);
    // Each row takes four consecutive fields, starting at field 2: row 0 reads fields 2 to 5, row
    // 1 fields 6 to 9 and row 5 fields 22 to 25.
    for (int r = 0; r < 6; ++r) {
        BandPlanRow &row = panel.band_plan_rows[size_t(r)];
        row.lower = core::field_of(plan, 2 + 4 * r);
        row.upper = core::field_of(plan, 3 + 4 * r);
        row.step = core::field_of(plan, 4 + 4 * r);
        row.offset = core::field_of(plan, 5 + 4 * r);
    }
    return panel;
}

} // namespace browser
