// Where the user's documents and the application's data live. Tests point both at a temporary
// folder.
#pragma once

#include <QString>

namespace core {

// The user's documents folder, without a trailing separator.
QString documents_location();
// The per-user application-data root (the roaming one on Windows), without trailing separator.
QString app_data_location();

// Replaces both folders (an empty text goes back to the platform's folders).
void override_locations(const QString &documents, const QString &app_data);

} // namespace core
