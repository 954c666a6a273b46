// What the reading and writing of system files and profiles keeps between calls (the record
// grids, the list of files a profile names, the paths saved since the last quick save, the
// current profile) and what it asks of the main window that owns it.
#pragma once

#include "model/data_tree.h"
#include "model/record_grids.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace model {

// The main window's side of the file work. Each step has a default that does nothing, so a
// caller plugs in only what it shows.
class FileHost
{
public:
    virtual ~FileHost() = default;
    // The status label `lbl_sys`.
    virtual void show_status(const QString &text) { Q_UNUSED(text); }
    // The first panel of the status bar.
    virtual void show_status_bar(const QString &text) { Q_UNUSED(text); }
    // Paints the status texts now, in work that runs in one go (a load, a save): nothing else
    // runs meanwhile, no click, key or timer, so no command runs inside the work.
    virtual void repaint_status() { }
    // The hourglass pointer while a file is read or written.
    virtual void set_busy(bool busy) { Q_UNUSED(busy); }
    // The browser tree whose top-level order a profile lists; nullptr while there is none.
    virtual const DataTree *browser_tree() const { return nullptr; }
    // A system was written to the path: the system editor's file-name label shows it when the
    // label is empty and the system is the selected one.
    virtual void system_file_chosen(int system, const QString &path)
    {
        Q_UNUSED(system);
        Q_UNUSED(path);
    }
    // The main window's caption.
    virtual void set_caption(const QString &caption) { Q_UNUSED(caption); }
    // The editors hold no system any more (`loaded_system_index` 0).
    virtual void clear_loaded_system() { }
};

struct FileSession
{
    RecordGrids grids;
    // The system files of the profile being read or written, in order.
    QStringList profile_files; // List3
    // The paths written since the last quick save began; generated names avoid them.
    QStringList written_paths; // List4
    // The current profile's path; "" when none.
    QString profile_path; // profiel
    // A file the current profile lists that did not load (missing, unreadable, no room): the
    // profile goes on listing it when it is saved, after the system loaded from the entry before
    // it (0: before every system).
    struct FileLeftOut
    {
        QString path;
        int after_system = 0;
    };
    std::vector<FileLeftOut> profile_files_left_out;

    // No profile is current any more.
    void leave_profile()
    {
        profile_path.clear();
        profile_files_left_out.clear();
    }
};

} // namespace model
