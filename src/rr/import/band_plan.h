// The "Trunking Information" frame of a chosen trunked system (show_band_plan): type, flavor,
// voice, fleet map, ids, position and band plan, as the captions and rows it shows.
#pragma once

#include "rr/client/name_tables.h"
#include "rr/client/records.h"
#include "rr/import/display_nodes.h"

#include <QMap>
#include <array>

namespace rr::import {

struct BandPlanDisplay
{
    QMap<int, QString> value_texts; // Label2 captions by index: 0..11 and 16
    QString flavor_tooltip;
    std::array<QString, 8> fleet_map_sizes; // Label24: fleet-map size codes
    // Label21, Label22, Label23: base, offset and spacing of the band plan's entries 0..2.
    std::array<QString, 3> plan_bases, plan_offsets, plan_spacings;
    QString band_name; // Label20: "VHF", "UHF" or ""
    Rows plan_rows; // LV1: base, offset, step
};

// The type name is read from the built-in table at the system's own type id (an id outside the
// table gives ""); the voice id is read as the service's voice list counts it.
BandPlanDisplay show_band_plan(
    const TrsDetails &details, const SystemTypeNames &names, const QList<TrsVoiceItem> &voices);

// The name of a type id in the built-in table; "" outside it.
QString system_type_name(const SystemTypeNames &names, int type_id);
QString system_flavor_name(const SystemTypeNames &names, int flavor_id);

} // namespace rr::import
