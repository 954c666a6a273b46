/*
 * Carries the values of the editor's boxes into the site and group records of a data tree. The
 * settings are two parallel arrays indexed by box number, a text and a tick: the position buttons
 * at the end fill them, and Apply writes only ticked boxes of the mode's frame. Apply first
 * normalises the number boxes in place, then stops on a refused box or when no row is ticked, and
 * only after that writes record by record. The settings passed in can therefore change even when
 * no record does. The counts and notes it gathers are turned into a sentence for the user
 * afterwards.
 */
#include "bulk/bulk_apply.h"

#include "core/number_kinds.h"
#include "core/number_text.h"
#include "core/positions.h"
#include "core/settings.h"
#include "model/node_keys.h"
#include "model/node_ops.h"
#include "model/records.h"

#include <QStringList>
#include <algorithm>
#include <optional>

namespace bulk {

// Boxes not named here start with an empty text and no box starts ticked, so Apply has nothing to
// write until a tick is set.
BulkSettings BulkSettings::at_load()
{
    BulkSettings s;
    s.value[box::quick_key] = QStringLiteral("None");
    s.value[box::hold] = QStringLiteral("2");
    s.value[box::modulation] = QStringLiteral("AUTO");
    s.value[box::startup_key] = QStringLiteral("None");
    s.value[box::band_plan] = QStringLiteral("800/900 Standard");
    s.value[box::edacs_type] = QStringLiteral("Wide(standard)");
    s.value[box::p25_wait] = QStringLiteral("400");
    for (int on_off : {box::lockout, box::attenuator, box::control_only, box::gps_enable,
             box::gps_frame_gps_enable})
        s.value[size_t(on_off)] = QStringLiteral("1");
    return s;
}

namespace {

// A number box: what a message calls it, how it is held, and whether it stands in the
// site-settings frame (the others in the GPS frame).
struct NumberBox
{
    int box;
    const char *what;
    std::optional<core::PositionBox> position; // none: the hold time
    bool site_frame;
};

// The number boxes in the order Apply reads them.
const NumberBox number_boxes[] = {{box::hold, "the hold time", std::nullopt, true},
    {box::latitude, "the latitude", core::PositionBox::Latitude, true},
    {box::longitude, "the longitude", core::PositionBox::Longitude, true},
    {box::range, "the range", core::PositionBox::Range, true},
    {box::gps_frame_range, "the range", core::PositionBox::Range, false},
    {box::gps_frame_longitude, "the longitude", core::PositionBox::Longitude, false},
    {box::gps_frame_latitude, "the latitude", core::PositionBox::Latitude, false}};

// The site fields of the multi-site frame, in the order they are written.
constexpr int site_boxes[] = {box::quick_key, box::hold, box::lockout, box::modulation,
    box::attenuator, box::control_only, box::startup_key, box::latitude, box::longitude, box::range,
    box::gps_enable, box::band_plan, box::edacs_type, box::p25_wait};

// A site and a group each keep these settings under field numbers of their own kind, so a
// GPS-frame box needs both. The site frame needs no such table, its box index being the field
// number.
struct GpsBox
{
    int box;
    int site_field;
    int group_field;
};
constexpr GpsBox gps_boxes[] = {
    {box::gps_frame_latitude, model::site_field::latitude, model::group_field::latitude},
    {box::gps_frame_longitude, model::site_field::longitude, model::group_field::longitude},
    {box::gps_frame_range, model::site_field::range, model::group_field::range},
    {box::gps_frame_gps_enable, model::site_field::gps_enable, model::group_field::gps_enable}};

// The record text a box gives: positions in the record form, everything else as it stands.
QString record_value(const BulkSettings &s, int b)
{
    const QString &text = s.value[size_t(b)];
    if (b == box::latitude || b == box::gps_frame_latitude)
        return core::record_position_text(text, core::Axis::Latitude);
    if (b == box::longitude || b == box::gps_frame_longitude)
        return core::record_position_text(text, core::Axis::Longitude);
    return text;
}

// Sets one field of one record and notes the record's system. When set_node_field returns false
// the system is not noted.
bool write(model::DataTree &tree, const QString &key, const QString &text, int field,
    std::vector<int> &changed)
{
    if (!model::set_node_field(tree, key, text, field))
        return false;
    const int system = model::key_system(key);
    // The search keeps each system once, in the order first touched: writes into systems 5, 5, 2
    // and 5 leave 5, 2.
    if (std::find(changed.begin(), changed.end(), system) == changed.end())
        changed.push_back(system);
    return true;
}

} // namespace

// Works through both frames and gathers every refusal instead of stopping at the first, so that
// the user can be told of them together.
BoxRefusals normalise_number_boxes(BulkSettings &settings, BulkMode mode)
{
    BoxRefusals refusals;
    const auto refuse = [&refusals](int b, const QString &message) {
        // Box indices are never negative, so -1 can stand for "none yet"; the order of
        // number_boxes decides which refused box comes first.
        if (refusals.first_box < 0)
            refusals.first_box = b;
        refusals.messages << message;
    };
    const bool site_frame = mode == BulkMode::MultiSite;
    for (const NumberBox &number_box : number_boxes) {
        QString &text = settings.value[size_t(number_box.box)];
        // A box the user sees holds a number or nothing (an empty box is 0), read as the GPS
        // editor reads its boxes; one of the hidden frame is read as the cells read a number (0
        // when its text does not begin with one), since nothing of it is written.
        const bool seen = number_box.site_frame == site_frame;
        // The site frame's hold time and range take digits only: a comma there is no decimal
        // point but a text that is no number, as letters are.
        const bool digits_box = number_box.box == box::hold || number_box.box == box::range;
        // The range of the GPS frame is not among the digits boxes, so it is read the way the
        // latitudes and longitudes are.
        core::NumberReading<double> number = !seen ? core::read_leading_number(text)
            : digits_box ? core::read_decimal(text, {.comma_point = false, .exponent = true})
                         : core::read_decimal(text);
        // The plain 0 replaces the faulty reading, so an empty box goes on as a number even when
        // it is ticked. Other faults stay and are dealt with below.
        if (number.fault == core::NumberFault::Empty
            || (!seen && number.fault == core::NumberFault::NotANumber))
            number = {0.0};
        // A box whose setting is not ticked writes nothing: its text, a number or not, stays for
        // the user to tick it later.
        const bool judged = seen && settings.ticked[size_t(number_box.box)];
        // An unticked box that does hold a number goes on: it is held and rewritten like the
        // others, only without a message.
        if (!number && !judged)
            continue;
        // These limits serve the messages only. The clamping below takes its bounds separately, so
        // a changed range for the hold time has to be changed in both places.
        const core::NumberLimits limits = number_box.position
            ? core::position_box_limits(*number_box.position)
            : core::whole_number_limits(0, core::longest_hold_time, QStringLiteral(" seconds"));
        // Only a ticked box of the visible frame can get here without a number; its text stays as
        // typed so that it can be corrected.
        if (!number) {
            refuse(number_box.box,
                core::number_fault_message(
                    QLatin1String(number_box.what), text, number.fault, limits));
            continue;
        }
        // Clamping comes before the cut to whole seconds. Both let a negative zero through, and
        // the added 0.0 turns it into a plain zero, so no minus sign reaches the text.
        const double within = number_box.position
            ? core::within_position_box(*number, *number_box.position)
            : std::clamp(*number, 0.0, double(core::longest_hold_time));
        // The site keeps whole seconds: a fraction is cut, as the record's rule cuts it.
        const double held = number_box.position ? within : std::trunc(within) + 0.0;
        if (judged && held != *number) {
            // For a hold time, 2.5 is unchanged by the clamp but held as 2, so it is NotWhole; -3
            // becomes 0 and is TooLow; 300.5 becomes 255 and is TooHigh, because being out of
            // range takes precedence over the fraction.
            const core::NumberFault why = within == *number ? core::NumberFault::NotWhole
                : *number < within                          ? core::NumberFault::TooLow
                                                            : core::NumberFault::TooHigh;
            QString said =
                core::number_fault_message(QLatin1String(number_box.what), text, why, limits);
            // The last character of the message makes way for the colon and the stored number, so
            // number_fault_message has to end in a single closing mark.
            said.chop(1);
            refusals.held << said
                    + QStringLiteral(": %1 was stored.").arg(core::shortest_number_text(held));
        }
        // The reference leads into settings, so this is the text record_value reads when Apply
        // goes on to write.
        text = core::shortest_number_text(held);
    }
    return refusals;
}

ApplyResult apply_bulk_settings(model::DataTree &tree, BulkMode mode, BulkSettings &settings,
    const std::vector<BulkRow> &rows, const std::vector<bool> &ticked)
{
    ApplyResult result;
    // A box without a number the scanner takes is told, and nothing is written.
    const BoxRefusals refusals = normalise_number_boxes(settings, mode);
    // One refused box stops the whole Apply, so that no record receives only the acceptable part
    // of the ticked settings.
    if (!refusals.messages.isEmpty()) {
        result.message = refusals.messages.join(QLatin1Char('\n'));
        result.refused_box = refusals.first_box;
        return result;
    }
    // Copied before the check for ticked rows, so the caller learns which numbers were changed
    // even when no row is ticked.
    result.held = refusals.held;
    // The tick list may be shorter than the rows; a row beyond its end counts as unticked.
    const auto is_ticked = [&](size_t i) { return i < ticked.size() && ticked[i]; };
    bool any = false;
    for (size_t i = 0; i < rows.size(); ++i)
        any = any || is_ticked(i);
    if (!any) {
        result.message = mode == BulkMode::MultiSite
            ? QStringLiteral("Please select one or more sites/system")
            : QStringLiteral("Please select one or more groups.");
        return result;
    }
    for (size_t i = 0; i < rows.size(); ++i) {
        if (!is_ticked(i))
            continue;
        const QString &key = rows[i].key;
        // Records that a ticked setting was sent to this row. The result of write is not
        // consulted, so the row counts even if write returned false.
        bool written = false;
        // In this mode every ticked row is taken for a site without a look at its key, so the
        // caller has to pass the site list here.
        if (mode == BulkMode::MultiSite) {
            for (int b : site_boxes) {
                if (settings.ticked[size_t(b)]) {
                    // The box index is passed on as the field number, so the site-frame constants
                    // must keep the values of the site fields.
                    write(tree, key, record_value(settings, b), b, result.changed_systems);
                    written = true;
                }
            }
            result.sites += written ? 1 : 0;
            continue;
        }
        const bool site = key.startsWith(QLatin1String("SIT-"));
        const bool group = key.startsWith(QLatin1String("GRP-"));
        // A row of another kind is passed over and not counted.
        if (!site && !group)
            continue;
        for (const GpsBox &g : gps_boxes) {
            if (settings.ticked[size_t(g.box)]) {
                write(tree, key, record_value(settings, g.box), site ? g.site_field : g.group_field,
                    result.changed_systems);
                written = true;
            }
        }
        (site ? result.sites : result.groups) += written ? 1 : 0;
    }
    // With rows ticked but no setting of the frame, the message is empty and both counts are 0,
    // which is the case applied_text words separately.
    return result;
}

QString applied_text(const ApplyResult &result)
{
    if (result.sites == 0 && result.groups == 0)
        return QStringLiteral("No setting is ticked: nothing was applied.");
    const auto count = [](int n, const char *one, const char *many) -> QString {
        return QString::number(n) + QLatin1Char(' ') + QLatin1String(n == 1 ? one : many);
    };
    // A kind with a count of 0 is left out: one site and no groups gives "Applied to 1 site."
    QStringList parts;
    if (result.sites > 0)
        parts << count(result.sites, "site", "sites");
    if (result.groups > 0)
        parts << count(result.groups, "group", "groups");
    QStringList said {
        QStringLiteral("Applied to ") + parts.join(QStringLiteral(" and ")) + QLatin1Char('.')};
    said += result.held;
    return said.join(QLatin1Char(' '));
}

namespace {

// Text and tick are set together, so a value filled in by a button is written by the next Apply
// unless the user unticks it.
void fill(BulkSettings &s, int b, const QString &text)
{
    s.value[size_t(b)] = text;
    s.ticked[size_t(b)] = true;
}

} // namespace

// The stored texts are copied without a check; limits are applied later, when Apply normalises the
// boxes.
void use_home(BulkSettings &settings)
{
    const QString section = QStringLiteral("gps");
    const QString latitude = core::get_setting(QStringLiteral("home_lat"), QString(), section);
    const QString longitude = core::get_setting(QStringLiteral("home_long"), QString(), section);
    const QString range = core::get_setting(QStringLiteral("home_range"), QString(), section);
    fill(settings, box::latitude, latitude);
    fill(settings, box::longitude, longitude);
    fill(settings, box::range, range);
    // Only the tick is set, so the box keeps the On or Off it already holds.
    settings.ticked[box::gps_enable] = true;
    fill(settings, box::gps_frame_latitude, latitude);
    fill(settings, box::gps_frame_longitude, longitude);
    fill(settings, box::gps_frame_range, range);
    settings.ticked[box::gps_frame_gps_enable] = true;
}

// Each part of the default has its own flag, and only the value 1 counts as set. A part without it
// leaves both the text and the tick of its boxes as they were.
void use_default(BulkSettings &settings, const core::GpsDefaults &defaults)
{
    const QString latitude = core::dms_to_degrees(defaults.latitude, core::Axis::Latitude);
    const QString longitude = core::dms_to_degrees(defaults.longitude, core::Axis::Longitude);
    // The names are bound by place, so both arrays must list their boxes as enable, latitude,
    // longitude, range.
    for (const auto &[enable_box, latitude_box, longitude_box, range_box] :
        {std::array {box::gps_enable, box::latitude, box::longitude, box::range},
            std::array {box::gps_frame_gps_enable, box::gps_frame_latitude,
                box::gps_frame_longitude, box::gps_frame_range}}) {
        if (defaults.gps_enabled == 1)
            settings.ticked[size_t(enable_box)] = true;
        if (defaults.apply_latitude == 1)
            fill(settings, latitude_box, latitude);
        if (defaults.apply_longitude == 1)
            fill(settings, longitude_box, longitude);
        if (defaults.apply_range == 1)
            fill(settings, range_box, defaults.range);
    }
}

void use_county_centre(BulkSettings &settings, const gps::LocationList &list, int line)
{
    gps::LinePosition position;
    // The settings are touched only after the position is found, so a line without one leaves
    // every box as it was.
    if (line <= 0 || !gps::location_of_line(list, line, position))
        return;
    fill(settings, box::gps_frame_latitude, position.latitude);
    fill(settings, box::gps_frame_longitude, position.longitude);
    fill(settings, box::gps_frame_range, QStringLiteral("25"));
    // Here the text is set along with the tick, so GPS is switched on even if the box stood at
    // Off.
    fill(settings, box::gps_frame_gps_enable, QStringLiteral("1"));
}

// An empty part of the clipboard leaves its box and tick alone, while the enable box is ticked in
// any case.
void paste_gps(BulkSettings &settings, const core::GpsClipboard &clipboard)
{
    if (!clipboard.latitude.isEmpty())
        fill(settings, box::latitude, clipboard.latitude);
    if (!clipboard.longitude.isEmpty())
        fill(settings, box::longitude, clipboard.longitude);
    if (!clipboard.range.isEmpty())
        fill(settings, box::range, clipboard.range);
    settings.ticked[box::gps_enable] = true;
}

} // namespace bulk
