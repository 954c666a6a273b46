// Saving systems: one system to its file (or to a name made from the system's name, or to a file
// the user picks), and every system of the data tree at once.
#pragma once

#include "model/file_session.h"
#include "model/loaded_files.h"
#include "model/system_file.h"
#include "model/workspace.h"

#include <QString>
#include <optional>

namespace model {

enum class SaveResult {
    Saved,
    Cancelled, // the save dialog was cancelled: nothing changed
    NoSystem, // the data tree holds no such system: nothing written
    Failed, // reported; the old file, the stored path and the changed marks stay
};

// Saves system `system_number`. Without askfile it goes to the system's stored path, or to a name
// made from the system's name in the data folder (see generated_system_path); with askfile the
// save dialog picks the file. The per-group grids are filled from the data tree, the path joins
// `written_paths` (List4), and a completed write stores the path and clears the system's changed
// mark. A path that is the file of another loaded system is refused with a message naming that
// system (Failed): one file never holds two systems, each save replacing the other. Nothing is
// written while the data tree holds more records than its limit (Failed, after a message). `loaded`
// gives the loaded systems' files when the caller has them; else they are looked up.
SaveResult save_system(Workspace &ws, FileSession &session, FileHost &host, int system_number,
    bool ask_for_file, const LoadedFileIndex *loaded = nullptr);

// What save_system writes for the system, without writing it: its records and the rows of its
// groups from the data tree (the per-group grids are filled on the way). Nothing for a system the
// tree does not hold.
std::optional<SystemFileText> saved_system_text(
    const Workspace &ws, FileSession &session, int system_number);

// Commits the editors and saves every system of the data tree without asking, then shows
// "Done saving", or that some were not saved. The changed marks of every system that was saved,
// and of numbers that hold no system, are cleared. True when every write succeeded. A data tree
// past its record limit is not saved at all: false after a message, nothing written.
bool quick_save(Workspace &ws, FileSession &session, FileHost &host);

// The file a system without one is saved to: the folder of option 2 when option 1 is "1" (else
// the data folder), created when missing, and the name passed through the file-name filter with
// ".rsf" ("New System 7" for system 7 when the name leaves nothing). A name already written since
// the last quick save, stored for another system, or present on disk gets "_1", "_2" ... added
// before the extension, each time to the name as it stands
// ("Fire", "Fire_1", "Fire_1_2").
QString generated_system_path(
    const Workspace &ws, const FileSession &session, int system, const QString &name);

} // namespace model
