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
    QMap<int, QString> label2; // Label2 captions by index: 0..11 and 16
    QString flavor_tooltip;
    std::array<QString, 8> label24; // fleet-map size codes
    std::array<QString, 3> label21, label22, label23; // base, offset, spacing of entries 0..2
    QString label20; // "VHF", "UHF" or ""
    Rows lv1; // base, offset, step
};

// The type name is read from the built-in table at the system's own type id (an id outside the
// table gives ""); the voice id is read as the service's voice list counts it.
BandPlanDisplay show_band_plan(
    const TrsDetails &details, const SystemTypeNames &names, const QList<TrsVoiceItem> &voices);

// The name of a type id in the built-in table; "" outside it.
QString system_type_name(const SystemTypeNames &names, int type_id);
QString system_flavor_name(const SystemTypeNames &names, int flavor_id);

} // namespace rr::import
