// The converters of the other scanner families, in the names the import window gives them. The
// road (the choice by model code) calls them in the order it lays down; each reads the import
// and writes into the family target, and none returns a result.
#pragma once

#include "rr/import/other_families/family_import.h"

namespace rr::import::other {

// Family 245: the record dialect in the data tree with group member files.
void create_data245(FamilyImport &f, int dmr_one_freq);
void create_site245(
    FamilyImport &f, int site_row, const QString &site_name, bool rebanded, bool splinter);
void import_conventional_245(FamilyImport &f);

// Family 330: the hand-over temp file and its site tables.
void create_data330(FamilyImport &f, int &system_index);
void import_conventional_330(FamilyImport &f);
void create_site330(FamilyImport &f, int &system_index, const QString &site_name);
void create_site330s(FamilyImport &f, int system_index);

// Family 1030: site frequencies into a bank.
void create_site1030(FamilyImport &f);

// Family 500 (model code 0).
void create_data500(FamilyImport &f, bool rebanded);
void count_cc_500(FamilyImport &f);
void create_site500(FamilyImport &f, int first, int second, const QString &site_name);
void import_conventional_500(FamilyImport &f);

// Families 250 and 433.
void build_group_numbers_250(FamilyImport &f);
void create_site250(FamilyImport &f);
void create_data250(FamilyImport &f);
void import_conventional_250(FamilyImport &f);
void import_conventional_433(FamilyImport &f);

// Family 96.
void create_data96(FamilyImport &f);
void create_site96(FamilyImport &f);

// The bank-name step of the bank-based families (banknames1030 is banknames96).
void bank_names_96(FamilyImport &f);
void bank_names_250(FamilyImport &f);

// Conventional channels into a bank grid, and family 83's conventional import.
void import_conventional_into_banks(FamilyImport &f);
void import_conventional_83(FamilyImport &f);

} // namespace rr::import::other
