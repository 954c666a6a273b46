// The new trunked system of an import (create_data396): its system, trunk-settings and quick-key
// records, one group per talkgroup category (at most 20) and the ticked talkgroups (at most 500).
#pragma once

#include "rr/import/import_selection.h"

#include <optional>

namespace rr::import {

enum class TrunkType {
    Mot800, // "MOT 800/900"
    MotVhfUhf, // "MOT VHF/UHF"
    Ltr,
    EdacsStandard,
    EdacsNarrow,
    Mototrbo,
    Nxdn,
    P25Auto,
    Dmr, // one-frequency DMR ("DMR" of flavor "Conventional Networked")
    NxdnOneFrequency,
};

struct TrunkTypeChoice
{
    TrunkType type = TrunkType::Mot800;
    std::optional<bool>
        tag_filters; // Check2 "Use Tag Filters" as the rules leave it; none: as it was
};

// The trunk type of the shown system, by its type id, flavor and band label.
TrunkTypeChoice trunk_type_rules(const ShownTrunk &trunk);

// The system record's type text and the system type code of a trunk type.
struct SystemTypeOfTrunk
{
    QString type_text;
    QString code;
};
SystemTypeOfTrunk system_type_of(TrunkType type);

// The custom fleet map of field 11: one hexadecimal digit per block, an empty code read as 0;
// "00000000" for flavors without a fleet map ("Type I" and "Type III Hybrid" have one).
QString fleet_map_field(const ShownTrunk &trunk);

// The window's traces of a trunked build.
struct TrunkBuildEffects
{
    std::optional<bool> tag_filters; // Check2
    bool fleet_map_zeros = false; // empty Label24 captions now read "0"
};

// Adds the system to the staging under a free number; the number, or -1 after the message that
// none is free. `name` is import_system_name, `gps` the default location fields.
int create_data396(const ImportSelection &selection, const QString &name, const QString &gps,
    Staging &staging, TrunkBuildEffects &effects);

// A talkgroup description as a record takes it: entities decoded, "," to ";", '"' to "'".
QString clean_description(QString text);
// The audio word of a talkgroup's mode letter: "Analog", "Digital" or "All".
QString audio_type(const QString &mode);

} // namespace rr::import
