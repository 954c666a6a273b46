// The new conventional system of an import (maak_detemp396): one group per subcategory (at most
// 20) or a single group, and one channel per ticked frequency, its tone and audio type read from
// the service's tone text and mode number.
#pragma once

#include "rr/import/import_selection.h"

namespace rr::import {

enum class ToneKind { None, Search, Ctcss, Dcs, P25, Ran, Dmr };

// The tone kind of a tone text ("131.8 PL", "293 NAC", "CSQ") and mode number ("6" DMR, "7" RAN).
ToneKind tone_kind(const QString &tone_text, const QString &mode);
// The number a tone text carries, its suffix and other characters gone; "" for a zero number
// unless the kind is P25 (a NAC of 0 stays).
QString tone_number(const QString &tone_text, ToneKind kind);

// A channel record of the conventional system.
QString channel_line(const QString &frequency, const QString &tag, const QString &tone_text,
    const QString &mode, const QString &colour_code);

// The location fields of a conventional group: those of the subcategory, else of the county,
// each as record positions with GPS on; else the default fields.
QString conv_group_location(const QString &subcategory_location,
    const std::array<QString, 3> &county_location, const QString &gps);

// Adds the system to the staging under a free number; the number, or -1 after the message that
// none is free.
int build_conventional_system(ImportSelection &selection, const QString &gps, Staging &staging);

} // namespace rr::import
