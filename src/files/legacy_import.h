// The import of an older program's memory file into the data tree as a new system: the nodes a
// read file gives, and the import that adds them only when the file was read whole and they fit.
#pragma once

#include "files/legacy_memory_file.h"
#include "model/field_text.h"
#include "model/file_session.h"
#include "model/workspace.h"

#include <QString>
#include <vector>

namespace files {

// A node to add: its parent's key ("" at the top level), its key and its record line.
struct LegacyNode
{
    QString parent;
    QString key;
    QString text;
};

// The nodes of the file as system `system`, parents before their children and children in their
// order: the system with its trunk settings, group quick keys, band plans and ABP, the sites with
// their site or trunk frequencies, the groups taken over and their channels or talkgroups.
std::vector<LegacyNode> legacy_nodes(const LegacyMemoryFile &file, int system);

struct LegacyImport
{
    enum Status {
        Imported,
        NoFreeNumber, // every system number is in use
        NoRoom, // the file's nodes would take the data tree past its node limit
        NotFound,
        Unreadable, // `detail` says why
        NotCompatible, // the first line carries no format text
        Malformed, // `problems` names the lines
    };
    Status status = Imported;
    int system = 0; // the new system's number
    QString detail;
    // The values the file held that no record keeps, as they were written
    // (model::fit_record_fields).
    model::ChangedTexts names;
    std::vector<LegacyProblem> problems;
};

// import_legacy_memory_file: reads the file and adds its system under the lowest free number, all
// or nothing. It shows nothing and marks nothing: the caller runs it as an edit and tells what
// happened (report_legacy_import, legacy_import_reason).
LegacyImport import_legacy_memory_file(model::Workspace &ws, const QString &path);
// The same for a file that was read already.
LegacyImport import_legacy_memory(model::Workspace &ws, const LegacyMemoryFile &file);

// Tells the user why a file was not imported: the status line for want of room, else a message
// box naming the file (and each faulty line); or, for a file imported, the names it held that
// no record keeps and how they were written.
void report_legacy_import(const LegacyImport &import, const QString &path, model::FileHost &host);

// Why a file was not imported, in a few words for a report of many files.
QString legacy_import_reason(const LegacyImport &import);

} // namespace files
