// What the system and site editors show for a system or site: the record fields decoded into
// the values of their panels. The browser reads the records; the editors only set controls.
#pragma once

#include "model/workspace.h"

#include <QString>
#include <array>
#include <optional>

namespace browser {

// A check box set from a field read as a whole number: ticked for 1, cleared for 0; any other
// text leaves the box as the editor's reset left it.
std::optional<bool> check_value(const QString &field);

struct TrunkPanel
{
    bool id_search = false; // "Search" instead of "Scan"
    bool status_bit = false;
    std::optional<int> end_code; // entry 1 or 2 of the end-code list; none leaves it
    bool afs_format = false;
    QString alert_tone;
    QString alert_level;
    QString fleet_map;
    std::array<int, 8> custom_fleet_map {}; // one hexadecimal digit each, 0..15
    bool p25_hex_format = false;
    QString alert_color;
    QString alert_pattern;
    QString p25_nac;
    std::optional<bool> priority_id_scan;
};

struct SystemPanel
{
    int system = 0; // the system whose records these are
    QString type;
    QString quick_key;
    QString name;
    QString hold;
    std::optional<bool> lockout;
    QString delay;
    QString startup_key;
    QString record;
    QString number_tag;
    std::optional<bool> analog_agc;
    std::optional<bool> digital_agc;
    QString p25_wait;
    std::optional<bool> protect;
    QString file_path;
    // Group quick keys 1..9, 0 in box order; none leaves the box ticked as the reset left it.
    std::array<std::optional<bool>, 10> group_quick_keys {};
    // The trunk settings, for every type but Conventional.
    std::optional<TrunkPanel> trunk;
};

// One row of the band-plan frame: lower and upper frequency, step (a list entry) and offset.
struct BandPlanRow
{
    QString lower;
    QString upper;
    QString step;
    QString offset;
};

struct SitePanel
{
    QString quick_key;
    QString name;
    QString hold;
    std::optional<bool> lockout;
    QString modulation;
    std::optional<bool> attenuator;
    std::optional<bool> control_only;
    QString startup_key;
    QString latitude;
    QString longitude;
    QString range;
    std::optional<bool> gps_enable;
    QString band_plan;
    QString edacs_type;
    QString p25_wait;
    std::array<BandPlanRow, 6> band_plan_rows;
};

// The panel of system `system` from its system, quick-group and trunk records (missing records
// read as empty lines).
SystemPanel read_system_panel(const model::Workspace &ws, int system);
// The panel of site `site` of `system` from its site and band-plan records.
SitePanel read_site_panel(const model::Workspace &ws, int system, int site);

} // namespace browser
