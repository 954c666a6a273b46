/*
 * Fills a BandPlanDisplay from the details of one trunked system: numbered captions, fleet map
 * codes and the band plan as rows. show_band_plan does the work and gets its type and flavor
 * captions from the two name lookups, which give an empty string for an id outside their table.
 */
#include "rr/import/band_plan.h"

#include "rr/client/text_helpers.h"
#include "rr/import/text_layout.h"

namespace rr::import {

QString system_type_name(const SystemTypeNames &names, int type_id)
{
    if (type_id < 0 || type_id >= int(names.rr_system_type_names.size()))
        return {};
    return names.rr_system_type_names[size_t(type_id)];
}

QString system_flavor_name(const SystemTypeNames &names, int flavor_id)
{
    if (flavor_id < 0 || flavor_id >= int(names.rr_system_flavor_names.size()))
        return {};
    return names.rr_system_flavor_names[size_t(flavor_id)];
}

BandPlanDisplay show_band_plan(
    const TrsDetails &details, const SystemTypeNames &names, const QList<TrsVoiceItem> &voices)
{
    BandPlanDisplay d;
    int v = details.sVoice;
    if (v > voices.size())
        v = 1;
    d.value_texts[0] = system_type_name(names, details.sType);
    d.value_texts[1] = system_flavor_name(names, details.sFlavor);
    d.flavor_tooltip = d.value_texts[1];
    // The bounds are tested even after the reset to 1, because a list of fewer than two voices has
    // no entry 1 and an id may be negative.
    d.value_texts[2] = (v >= 0 && v < voices.size()) ? voices[v].sVoiceDescr : QString();
    d.value_texts[16] = QString::number(details.sFlavor);

    QString fleet_map;
    if (details.fleetmap_present) {
        QStringList blocks;
        for (size_t k = 0; k < 8; ++k) {
            blocks << pad_right(details.fleetmap[k], 1);
            d.fleet_map_sizes[k] = fleet_map_size_code(details.fleetmap[k]);
        }
        fleet_map = blocks.join(QLatin1Char('-'));
    } else {
        fleet_map = QStringLiteral(" - - - - - - - - ");
    }
    // value(0) gives a default entry when the system has no ids, so the captions below need no
    // check.
    const SysidEntry first = details.sysid.value(0);
    d.value_texts[3] = fleet_map;
    d.value_texts[4] = details.lastUpdated;
    d.value_texts[5] = first.sysid;
    d.value_texts[6] = QString();
    d.value_texts[7] = QString();
    d.value_texts[8] = first.ct;
    d.value_texts[9] = first.wacn;
    d.value_texts[10] = decimal_text(details.lat);
    d.value_texts[11] = decimal_text(details.lon);

    for (int i = 0; i < details.bandplan.size(); ++i) {
        const BandPlanEntry &e = details.bandplan[i];
        Row row = make_row(QString(), e.base, 3);
        row.cells[1] = e.offset;
        row.cells[2] = e.spacing;
        d.plan_rows << row;
        // Every entry becomes a row, but there are captions for the first three only.
        if (i >= 3)
            continue;
        d.plan_bases[size_t(i)] = e.base;
        d.plan_offsets[size_t(i)] = e.offset;
        d.plan_spacings[size_t(i)] = e.spacing;
        // Entry 0 is stored on the first pass, so later passes decide by the same base. The order
        // of the tests matters: 155 gives "VHF", 450 passes both and ends as "UHF", and 100 leaves
        // the name empty.
        const double first_base = rr_text_to_number(d.plan_bases[0]);
        if (first_base >= 136)
            d.band_name = QStringLiteral("VHF");
        if (first_base >= 200)
            d.band_name = QStringLiteral("UHF");
    }
    return d;
}

} // namespace rr::import
