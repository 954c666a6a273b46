// The 330 family's site store and its hand-over file, beside its converters in converters.h.
#pragma once

#include "core/text_files.h"
#include "rr/import/other_families/family_import.h"

namespace rr::import::other {

// The per-system operations of the 330 family's site store. This program has no such store: the
// one create_site330 uses gives empty values, so no site is added.
class SiteStore330
{
public:
    virtual ~SiteStore330() = default;
    // The key of the node the system's new site folder goes before; "" for none
    // (empty_import_value).
    virtual QString folder_anchor_key(int system);
    // The number of the system's new site; 0 when no site may be added (empty_import_count).
    virtual int new_site_number(int system);
    // 0 while the system has no site folder (empty_import_flag).
    virtual int site_folder_flag(int system);
    // Takes one frequency record of a site (empty_import_table).
    virtual void take_site_frequency(int system, int site, int number, const QString &record);
};

// create_site330 against the family's site store.
void create_site330(
    FamilyImport &f, int system_index, const QString &site_name, SiteStore330 &store);

// The hand-over file's path: <app data>/temp/temp<n>.txt.
QString import_temp_path(const QString &app_data_folder, int system);

// Writes the hand-over file a 330 converter made into the "temp" folder of the application-data
// folder, creating that folder first. Nothing to write (no 330 converter ran) is a success.
core::TextFileWrite write_import_temp_file(
    const QString &app_data_folder, const FamilyState &state);

} // namespace rr::import::other
