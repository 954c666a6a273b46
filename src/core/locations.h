// Where the user's documents, the application's data and the program itself live. A test points
// them at a temporary folder by installing overrides it owns.
#pragma once

#include <QString>

namespace core {

// The user's documents folder, without a trailing separator.
QString documents_location();
// The per-user application-data root (the roaming one on Windows), without trailing separator.
QString app_data_location();

// The folder that holds the program's executable (and the files beside it: the manual, the
// search-range presets), without a trailing separator.
QString program_location();

// Folders that stand in for the platform's; an empty text keeps the platform's folder.
struct LocationOverrides
{
    QString documents;
    QString app_data;
    QString program;
};
// Installs the overrides (not owned; they must outlive their use); nullptr goes back to the
// platform's folders.
void set_location_overrides(const LocationOverrides *overrides);

} // namespace core
