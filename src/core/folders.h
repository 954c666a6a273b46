// The user's standard folders, the program's own data folders, the folder browser, folder creation
// and the manual beside the program.
#pragma once

#include <QString>

namespace core {

// Ids of the special folders the program asks for.
inline constexpr int special_folder_documents = 5;
inline constexpr int special_folder_app_data = 26;

// The path of a special folder (without a trailing separator); "" for an id the program does not
// know or a folder that cannot be found.
QString get_special_folder(int folder_id);

// The program's folders, below the special folders and named after the product:
// documents/"My Scanner Data Files"/<product>, documents/"My Scanner Recordings"/<product>,
// application data/"korvo"/<product>, and that last one with a trailing "/" as work folder.
QString data_folder();
QString recordings_folder();
QString app_data_folder();
QString work_folder();

// The folder browser. The chosen folder's path; "" when the user cancels.
QString browse_folder(const QString &prompt);
// The same, opened at the start folder (at the browser's own place when it is empty).
QString browse_folder_from(const QString &start_folder, const QString &prompt);

// Creates every missing folder of the path (a trailing separator makes no difference). True when
// the path is a folder afterwards; false when a part could not be created or a file stands in the
// way.
bool make_folder_path(const QString &path);

// The manual "zedoz.pdf" in the program's folder.
QString manual_path();
// Opens the manual with the desktop's handler; says so in a message box naming the file when it
// is missing or cannot be opened.
void open_manual();

} // namespace core
