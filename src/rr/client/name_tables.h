// Fixed name tables of the web-service side: system types and flavors, service tags and types,
// modes, the US states with their service ids, and the region choices of the frequency search.
#pragma once

#include "rr/client/records.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>

class QComboBox;

namespace rr {

struct SystemTypeNames
{
    std::array<QString, 200> rr_system_type_names; // by the service's type id
    std::array<QString, 100> rr_system_flavor_names; // by flavor id, filled from getTrsFlavor
};

// Sets the built-in type names and empties every flavor name.
void init_rr_system_types(SystemTypeNames &names);
// Enters each flavor's description at its flavor id; ids outside 0..99 are left out.
void set_flavor_names(SystemTypeNames &names, const QList<TrsFlavorItem> &flavors);

struct ServiceTagNames
{
    QStringList service_tag_names; // 0..217, by service tag number
    QStringList service_type_names; // 0..39, in the order a grid cell steps through them
};
ServiceTagNames rr_service_tag_names();

// Mode names by the service's mode number, 0..10.
std::array<QString, 11> rr_mode_names();

struct UsState
{
    QString name;
    QString id; // the service's state id, as text
    QString code;
};
// Rows 0..52 filled in alphabetical order; 53..55 empty.
std::array<UsState, 56> rr_state_table();

struct RegionEntry
{
    QString text;
    qint32 value = 0; // the service's state id
};
// The 61 choices of state or region: the prompt, 53 US entries, 7 further regions.
QList<RegionEntry> region_entries();
// Fills the list with region_entries() (replacing what it held) and enables it.
void rr_region_list(QComboBox &combo);

} // namespace rr
