// The profile creator: a modal tool window that combines system files lying on disk into a
// profile without loading them. Drives and folders on the left, the folder's system files on the
// right, the profile's entries below; the saved profile is not loaded.
#pragma once

#include "core/program_options.h"

#include <QDialog>
#include <QListWidget>
#include <QStringList>

class QComboBox;
class QFileSystemModel;
class QLabel;
class QTimer;
class QTreeView;
class QTreeWidget;

namespace files {

// List1: the profile's entries. Several can be selected (a click toggles one); it takes drops
// from the window's list of system files only.
class ProfileList : public QListWidget
{
    Q_OBJECT
public:
    explicit ProfileList(QWidget *parent = nullptr);
    // The widget whose drags are taken.
    void set_drag_source(QWidget *source) { source_ = source; }

Q_SIGNALS:
    // The list view's selected files were dropped here.
    void files_dropped();

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    QWidget *source_ = nullptr;
};

// The profile creator (frm_profcreator).
class ProfileCreatorWindow : public QDialog
{
    Q_OBJECT
public:
    // `profile_data_folder` lives with the caller, so it outlives the window: it is set only by
    // Open Existing Profile and written into every saved profile.
    ProfileCreatorWindow(const core::ProgramOptions &options, QString &profile_data_folder,
        QWidget *parent = nullptr);

    // The folder whose system files are listed.
    QString folder() const { return folder_; }
    // Shows the folder in the folder list, which refreshes the file list 100 ms later.
    void set_folder(const QString &path);
    // The names of the folder's system files (File1), by name.
    const QStringList &folder_files() const { return files_; }
    QStringList entries() const;
    QTimer *refresh_timer() const { return refresh_timer_; }

    // The buttons' work.
    void add_selected(); // "Add", a double-click on the file list
    void drop_files(); // a drop on the profile list: Add, unless the list is past its limit
    void import_all(); // "Import All (max.500)"
    void remove_selected(); // "Remove Selected files"
    void remove_current(); // a double-click on the profile list
    void clear_all(); // "Clear All"
    void clean_up(); // "Clean Up"
    void open_existing_profile(); // "Open Existing Profile"
    void save_profile(); // "Save Profile"
    void close_window(); // "Close"

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void build();
    void fill_drives();
    void drive_changed(int index);
    void refresh_file_list();
    void update_counters();
    void append_entry(const QString &entry);

    const core::ProgramOptions &options_;
    QString &profile_data_folder_;
    QString folder_;
    bool model_changing_ = false; // the folder model is moving or removing rows
    QStringList files_;

    // The documented control names are their object names.
    QComboBox *drive_choice_ = nullptr; // Drive1
    QTreeView *folder_view_ = nullptr; // Dir1
    QFileSystemModel *folders_ = nullptr;
    QTreeWidget *file_list_ = nullptr; // ListView1, the folder's system files (File1)
    ProfileList *profile_list_ = nullptr; // List1
    QLabel *profile_count_label_ = nullptr; // Label4
    QLabel *file_count_label_ = nullptr; // Label6
    QTimer *refresh_timer_ = nullptr; // Timer1: refreshes the file list after a folder change
};

} // namespace files
