// System files (".rsf"): one scan system per file. The system, trunk and quick-group records,
// each site with its site frequencies and band plan, and each group's bank line followed by its
// channel ("[C-CHAN]") or talkgroup ("[T-CHAN]") lines, whose quoted cells stand at the fixed
// columns of the exchange grids.
#pragma once

#include "model/file_session.h"
#include "model/workspace.h"

#include <QString>

namespace model {

// The records the writer takes from the data tree besides the grids.
struct SystemRecords
{
    QString system; // SYS-nnn
    QString trunk; // TRN-nnn
    QString quick_group; // QGL-nnn
};

enum class FileResult {
    Done, // written or read
    Skipped, // an empty path: nothing written
    NotFound, // the file to read does not exist
    Failed, // reported in a message box naming the file; nothing on disk or in memory changed
};

// The free first line of every system file; no reader looks at it.
QString system_file_notice(const core::ModelConstants &constants);
// The base name that completes a path given as an extension alone (".rsf").
inline const QString default_system_file_base = QStringLiteral("xtsystem");

// Writes system `system` to the path: the header lines (the model family's and the first channel
// number of the workspace), the records, the sites from the data tree and the groups from the
// per-group grids of the system's kind (channel grids for a conventional system, talkgroup grids
// otherwise), which the caller has filled. A path of an extension alone is completed in place. The
// file is replaced only when the whole of it was written; a failure leaves the old file and shows a
// message naming it. Records that no line keeps (a channel or talkgroup without its frequency or
// ID) are named in a message once the file is written. Shows "Done" when written.
FileResult write_system_file(QString &path, int system, const SystemRecords &records,
    const Workspace &ws, RecordGrids &grids, FileHost &host);

// The bytes write_system_file writes, or why none can be written.
struct SystemFileText
{
    QByteArray bytes;
    QString failure; // empty when the bytes are the file
    // The system's channels or talkgroups without a frequency or ID, which no line of the file
    // keeps (a protected system's, as the scanner answered them), by group: "" when none.
    QString rows_left_out;
};
SystemFileText system_file_text(
    int system, const SystemRecords &records, const Workspace &ws, RecordGrids &grids);

// The largest system file read: a system at the data tree's node limit takes a few MB, so a
// larger file is no system file and is refused before it fills the memory.
inline constexpr qint64 system_file_size_limit = 16 * 1024 * 1024;

// Reads a system file into the data tree as system `system_number` (invoer_ind) (a free number
// the caller took from `free_number`): records, sites, band plans, groups and their channel or
// talkgroup records, each record as the per-group grid of its kind would give it. Sets the system's
// type code and the bank names the file carries; leaves the record grids at one row. The whole file
// is checked first: a missing, unreadable (not a regular file, larger than the limit) or damaged
// file, or one whose nodes would take the tree past its node limit, is reported and adds nothing.
// Lines that have no place (unknown sections, site lines before the first site, channel lines
// before the first bank) are passed over and counted in the load message. Opening does not mark the
// system changed. Shows "Load Ok." when read.
FileResult open_file(
    Workspace &ws, RecordGrids &grids, const QString &file_path, int system_number, FileHost &host);
// open_file of a file's text already read; `file_path` names the file (in its messages, and as
// the name of a system without one).
FileResult open_file_text(Workspace &ws, RecordGrids &grids, const QByteArray &bytes,
    const QString &file_path, int system_number, FileHost &host);

// What a quiet open tells instead of showing it.
struct FileOpen
{
    FileResult result = FileResult::Done;
    QString problem; // why the file was not read: "missing", "could not be read: ...", ...
    // What a file that was read was read without, and the rows it listed more than once, in
    // sentences that name the file; "" when neither.
    QString note;
};
// open_file for a run over many files: no message box; the problem comes back instead.
FileOpen open_file_quietly(
    Workspace &ws, RecordGrids &grids, const QString &file_path, int system_number, FileHost &host);

} // namespace model
