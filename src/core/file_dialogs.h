// The open and save dialogs for the kinds of file the program reads and writes. Each kind has its
// name filter; the web page of a group also has its own title, default extension and proposed
// name. The dialogs open in the data folder the options name, else in the program's data folder.
#pragma once

#include "core/program_options.h"

#include <QString>

namespace core {

enum class FileDialogMode { Open = 1, Save = 2 };

// The kinds of file, numbered as the program has always numbered them.
enum class FileKind {
    SystemFile = 0, // ".rsf"
    GroupWebPage = 4, // ".html" of the grid the group editor shows
    Profile = 5, // ".pfl"
    ConfigFile = 6, // ".cgf"
    OldMemoryFile = 7, // ".mem", ".m96"
    LockoutList = 8, // ".lls"
    CsvFile = 11, // ".csv"
};

// Which grid page of the group editor is shown, for the name proposed for a group's web page.
enum class GridPage { None, Channels, Talkgroups };
struct ShownGroupPage
{
    QString group_name;
    GridPage page = GridPage::None;
};

// What a dialog of one kind shows.
struct FileDialogKind
{
    QString filter; // Qt name filters, the first one selected
    QString title; // "" leaves the dialog's own title (or the caller's)
    QString default_suffix; // added to a typed name without an extension
};
FileDialogKind file_dialog_kind(FileKind kind);

// The name proposed for a group's web page: the group name made safe for a file name, then
// "_frequencies.html" on a channel page or "_talkgroups.html" on a talkgroup page.
QString group_web_page_name(const ShownGroupPage &shown);

// The path with ".suffix" added when its file name has no extension (and a suffix is given).
QString with_default_suffix(const QString &path, const QString &suffix);

// Shows the open or save dialog of the kind. The dialog opens in `folder` when use_folder is set,
// else in the data folder the options choose, else in the program's data folder. A title given
// here is shown unless the kind has its own. `shown` is read for the web page of a group only;
// other kinds propose `proposed_name`. A saved name typed without extension gets the kind's.
// The chosen path; "" when the user cancels.
QString file_dialog(FileDialogMode mode, FileKind kind, const ProgramOptions &options,
    bool use_folder = false, const QString &folder = {}, const QString &title = {},
    const ShownGroupPage &shown = {}, const QString &proposed_name = {});

} // namespace core
