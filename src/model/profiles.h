// Profiles (".pfl"): the list of system files loaded together, in the browser's order, and the
// state of the 100 system quick keys.
#pragma once

#include "model/file_session.h"
#include "model/workspace.h"

#include <QString>
#include <QStringList>

namespace model {

inline const QString profile_header = QStringLiteral("ZEDOZ PRF V1.00");
inline const QString quick_key_line_tag = QStringLiteral("SYSQKEYS#");
// A profile whose path holds this name keeps no quick keys.
inline const QString temporary_profile_name = QStringLiteral("tempprof.pfl");

// The file of every system at the top level of the browser, in its order; "" for a system
// without a file.
QStringList collect_profile_files(const DataTree *browser, const Workspace &ws);
// The files a saved profile lists: those of the browser's systems, each followed by the files the
// loaded profile listed behind its system's entry that did not load, so that a save never drops
// them; those listed before every loaded file stand first, those whose system was closed last. A
// file that is loaded now is listed by its system alone.
QStringList profile_listing(
    const DataTree *browser, const Workspace &ws, const FileSession &session);

// The largest profile read: a header, a path of at most 4096 characters for each of the 999
// system numbers and the quick-key line stay below it.
inline constexpr qint64 profile_size_limit = 4 * 1024 * 1024;

// Writes the profile: the header, the files of profile_listing (also into `profile_files`, List3)
// and, unless the path names the temporary profile, the quick-key line. A path of an extension
// alone becomes "xtprofile" + it. "No systems to save." when the browser lists none. A failed write
// leaves the old file, appends a line to the profile error log and shows a message naming the
// file. True when written.
bool save_profile(Workspace &ws, FileSession &session, QString &path, FileHost &host);

enum class ProfileLoad {
    Loaded,
    Empty, // nothing after the first line: nothing loaded, no message
    NoFiles, // "No ZOR-XT files in selected profile!"
    Failed, // the profile is missing or unreadable: reported
};

// Reads the profile and opens each listed system file (lines holding ".rsf" or ".RSF"; other
// lines are skipped) under the lowest free system number, a relative path taken from the
// profile's folder. A profile without the UTF-8 mark is read as Latin-1; an entry whose bytes are
// UTF-8 and whose Latin-1 reading names nothing there is read as UTF-8. The quick-key line sets
// the flags it holds. Then the caption names the profile and the browser is rebuilt. A profile
// that lists no system file shows `no_files_message`, by default "No ZOR-XT files in selected
// profile!". The listed files that did not load (not a system file, missing, already loaded,
// unreadable or damaged, or more than the data tree has room for beside the files before it) are
// told with their reasons in one message at the end, the first few by name and every one in its
// details; a file refused under one name is read once and named once, with its other names. A
// file is loaded whole or not at all, and nothing on disk is written. A profile that is not a
// regular file or is larger than `profile_size_limit` is refused as unreadable. The load runs in
// one go: the host repaints its status, and nothing else runs until it ends.
ProfileLoad load_profile(Workspace &ws, FileSession &session, const QString &path, FileHost &host,
    const QString &no_files_message = {});
// load_profile of a profile's text already read from the file at `path`.
ProfileLoad load_profile_text(Workspace &ws, FileSession &session, const QString &path,
    const QByteArray &bytes, FileHost &host, const QString &no_files_message = {});

// The log of failed profile writes, "profile_error.txt" in the data folder.
QString profile_error_log_path();

} // namespace model
