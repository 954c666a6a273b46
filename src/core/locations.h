// Where the user's documents, the application's data and the program itself live. Tests point them
// at a temporary folder.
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

// Replaces both folders (an empty text goes back to the platform's folders).
void override_locations(const QString &documents, const QString &app_data);
// Replaces the program's folder (an empty text goes back to the executable's folder).
void override_program_location(const QString &folder);

} // namespace core
