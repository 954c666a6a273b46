// The File menu's system and profile commands and the profile loaded at start.
#include "app/main_file_host.h"
#include "app/main_window.h"
#include "browser/browser.h"
#include "core/dialogs.h"
#include "core/fields.h"
#include "core/file_dialogs.h"
#include "core/folders.h"
#include "core/model_constants.h"
#include "core/program_options.h"
#include "core/text_files.h"
#include "files/legacy_batch.h"
#include "files/legacy_import.h"
#include "files/profile_creator_window.h"
#include "model/loaded_files.h"
#include "model/node_keys.h"
#include "model/node_ops.h"
#include "model/profiles.h"
#include "model/record_limit.h"
#include "model/records.h"
#include "model/system_file.h"
#include "model/system_save.h"
#include "model/table_rebuild.h"
#include "tools/find_results_window.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QScopedValueRollback>
#include <QTimer>

namespace app {

namespace {

QString caption_of(const QHash<QString, QAction *> &actions, const QString &array, int index)
{
    const QAction *action =
        actions.value(array + QLatin1Char('(') + QString::number(index) + QLatin1Char(')'));
    return action ? action->text() : QString();
}

QString profile_caption(const core::ModelConstants &constants, const QString &path)
{
    return constants.product_name + QStringLiteral(" - Profile: ") + path;
}

bool is_system_file_name(const QString &path)
{
    return path.contains(QLatin1String(".rsf")) || path.contains(QLatin1String(".RSF"))
        || path.contains(QLatin1String(".txt"));
}

} // namespace

model::FileHost &MainWindow::file_host()
{
    return *file_host_;
}

void MainWindow::register_file_commands()
{
    // The items themselves are rows of the command table.
    connect(profile_load_timer_, &QTimer::timeout, this, &MainWindow::load_start_profile);
}

void MainWindow::run_system_menu(int index)
{
    const QString caption = caption_of(actions_, QStringLiteral("mnu_system"), index);
    model::FileHost &host = file_host();

    if (caption == QLatin1String("Open System")) {
        const QString path =
            core::file_dialog(core::FileDialogMode::Open, core::FileKind::SystemFile, ws_.options);
        current_file_name_ = path;
        if (path.isEmpty())
            return;
        if (!is_system_file_name(path)) {
            core::dialogs().message(core::shown_path(path)
                + QStringLiteral(" is not a system file (.rsf); it was not opened."));
            return;
        }
        // A second copy of a loaded file would let one save overwrite the other's edits.
        if (const int loaded = model::system_loaded_from(ws_, path); loaded > 0) {
            browser_->node_click(model::system_key(loaded));
            core::dialogs().message(core::shown_path(path)
                + QStringLiteral(" is already loaded; its system is selected."));
            return;
        }
        // What the status texts said of an earlier file must not stand for this one.
        set_status_text(QString());
        host.show_status_bar(QString());
        // A loaded system is not unsaved: the edit marks none, the browser is rebuilt.
        run_load([&] {
            host.set_busy(true);
            ws_.apply(
                [&]() -> std::optional<model::Edit> {
                    const int system = model::free_number(model::FreeKind::System, ws_, 0);
                    const bool opened = system >= 0
                        && model::open_file(ws_, session_.grids, path, system, host)
                            == model::FileResult::Done;
                    if (opened)
                        ws_.system_file_paths[size_t(system)] = path;
                    else
                        host.show_status_bar(QStringLiteral("Load failed."));
                    return model::Edit {};
                },
                model::EditCommit::None);
            host.set_busy(false);
        });
    } else if (caption == QLatin1String("Save System As")) {
        save_current_system(true);
    } else if (caption == QLatin1String("Save System")) {
        // Saved without a dialog, a long save would leave the menu's picture standing meanwhile.
        run_clear_of_menu([this] { save_current_system(false); });
    } else if (caption == QLatin1String("Close System")) {
        if (editing_.current_system_index < 1)
            return;
        if (ws_.data_changed()
            && core::dialogs().message(QStringLiteral("This will delete the selected System.\n"
                                                      "If not saved, data is lost!\nContinue?"),
                   core::Buttons::YesNoCancel, core::Icon::Critical, QStringLiteral("Warning"),
                   core::Answer::Cancel)
                != core::Answer::Yes)
            return;
        // The closed system's mark goes with it; the others keep theirs.
        remove_system(editing_.current_system_index);
    } else if (caption == QLatin1String("Quick Save All Systems")) {
        run_clear_of_menu([this] { model::quick_save(ws_, session_, file_host()); });
    }
}

void MainWindow::save_current_system(bool save_as)
{
    ws_.commit_editors();
    if (editing_.current_system_index <= 0) {
        core::dialogs().message(QStringLiteral("Click on a system."));
        return;
    }
    model::save_system(ws_, session_, file_host(), editing_.current_system_index, save_as);
}

void MainWindow::run_profile_menu(int index)
{
    const QString caption = caption_of(actions_, QStringLiteral("mnu_profile"), index);
    model::FileHost &host = file_host();

    if (caption == QLatin1String("Open Profile")) {
        // Kept data is not mixed with the profile's systems: the profile is not opened.
        if (!close_all(true))
            return;
        session_.profile_files.clear();
        const QString path =
            core::file_dialog(core::FileDialogMode::Open, core::FileKind::Profile, ws_.options);
        current_file_name_ = path;
        if (!path.isEmpty())
            run_load([&] { model::load_profile(ws_, session_, path, host); });
        // The memory of the closed profile was kept for the new one; where none came, it goes.
        if (ws_.tv_data.empty())
            ws_.free_heap.give_back();
    } else if (caption == QLatin1String("Save Profile")
        || caption == QLatin1String("Save Profile As")) {
        QString path = caption == QLatin1String("Save Profile") ? session_.profile_path : QString();
        if (path.isEmpty()) {
            // Save As proposes the current profile, in its folder.
            const QFileInfo current(session_.profile_path);
            const bool has_file = !session_.profile_path.isEmpty();
            path = core::file_dialog(core::FileDialogMode::Save, core::FileKind::Profile,
                ws_.options, has_file, has_file ? current.absolutePath() : QString(), QString(), {},
                has_file ? current.fileName() : QString());
        }
        if (path.isEmpty())
            return;
        // A data tree past its record limit is saved in no file (quick_save said why), nor
        // listed in a profile.
        if (!model::quick_save(ws_, session_, host) && !model::within_record_limit(ws_.tv_data))
            return;
        // The window names a profile only once it is on disk.
        if (!model::save_profile(ws_, session_, path, host))
            return;
        session_.profile_path = path;
        setWindowTitle(profile_caption(ws_.constants(), path));
    } else if (caption == QLatin1String("Profile Creator")) {
        show_profile_creator();
    }
}

files::ProfileCreatorWindow *MainWindow::show_profile_creator()
{
    auto *dialog = new files::ProfileCreatorWindow(ws_.options, profile_creator_data_folder_, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    return dialog;
}

void MainWindow::run_import_menu(int index)
{
    const QString caption = caption_of(actions_, QStringLiteral("mnu_ex_csv"), index);
    if (caption != QLatin1String("Import ZOR396/996 File") || batch_import_)
        return;
    ws_.commit_editors();
    const QString path =
        core::file_dialog(core::FileDialogMode::Open, core::FileKind::OldMemoryFile, ws_.options);
    // The browser is rebuilt also when the dialog was cancelled. The imported system has no file
    // yet: it is marked changed, so closing asks first.
    std::optional<files::LegacyImport> imported;
    ws_.apply(
        [&]() -> std::optional<model::Edit> {
            model::Edit edit;
            if (path.isEmpty())
                return edit;
            const files::LegacyImport import = files::import_legacy_memory_file(ws_, path);
            if (import.status == files::LegacyImport::Imported)
                edit.systems = {import.system};
            imported = import;
            return edit;
        },
        model::EditCommit::None);
    // Told once the browser shows the system: a failure, or the names it holds as a name does.
    if (imported)
        files::report_legacy_import(*imported, path, file_host());
}

void MainWindow::run_batch_import_menu(int index)
{
    const QString caption = caption_of(actions_, QStringLiteral("mnu_imp1"), index);
    const bool system_files = caption == QLatin1String("ZOR XT Files");
    if ((!system_files && caption != QLatin1String("ZOR 396 996 files")) || batch_import_)
        return;
    ws_.commit_editors();
    QString start = core::chosen_data_folder(ws_.options);
    if (start.isEmpty())
        start = core::data_folder();
    const QString folder = core::browse_folder_from(start, QStringLiteral("Choose a folder:"));
    if (folder.isEmpty())
        return;
    const files::BatchKind kind =
        system_files ? files::BatchKind::SystemFiles : files::BatchKind::LegacyFiles;
    const QStringList names = files::batch_file_names(folder, kind);
    if (names.isEmpty()) {
        core::dialogs().message(system_files
                ? QStringLiteral("no xt files found at selected location")
                : QStringLiteral("No mem/m96 files found at selected location."));
        return;
    }
    // Nothing of the File menu runs while the files are read between the window's events.
    QMenu *file_menu = findChild<QMenu *>(QStringLiteral("mnu_file"));
    file_menu->menuAction()->setEnabled(false);
    batch_import_ = new files::BatchImport(
        kind, ws_, session_.grids, file_host(), QDir::fromNativeSeparators(folder), names, this);
    connect(batch_import_, &files::BatchImport::finished, this, [this, file_menu] {
        file_menu->menuAction()->setEnabled(true);
        batch_import_->deleteLater();
        batch_import_ = nullptr;
    });
}

void MainWindow::run_close_menu(int index)
{
    const QString caption = caption_of(actions_, QStringLiteral("mnu_close"), index);
    if (caption == QLatin1String("Close All")) {
        close_all();
    } else if (caption == QLatin1String("Clear All Filenames")) {
        for (int n = 1; n <= ws_.constants().max_system_index && n < model::Workspace::system_slots;
             ++n) {
            ws_.system_file_paths[size_t(n)].clear();
            file_host().system_file_chosen(n, QString());
        }
        leave_profile();
    }
}

void MainWindow::leave_profile()
{
    session_.leave_profile();
    setWindowTitle(ws_.constants().product_name);
}

bool MainWindow::close_all(bool keep_memory)
{
    if (ws_.data_changed()) {
        const core::Answer answer = core::dialogs().message(
            QStringLiteral("This will delete all System.\nIf not saved, data is lost!\nContinue?"),
            core::Buttons::YesNoCancel, core::Icon::Critical, QStringLiteral("Warning"),
            core::Answer::Cancel);
        if (answer != core::Answer::Yes)
            return false;
    }
    // A duplicate search runs over a copy of the records: it ends, and its copy goes, with them.
    // The view it would bring in line as it closes is emptied below: no system fills the editors
    // only to go.
    if (find_results_ && !ws_.scratch_tree.empty()) {
        find_results_->disconnect(this);
        find_results_->close();
    }
    // Only records let go leave their memory free and mapped in; a Close All of nothing leaves the
    // heap as it was, given back or not.
    const bool records_let_go = !ws_.tv_data.empty() || !ws_.scratch_tree.empty();
    model::clear_tree(ws_.scratch_tree);
    const int last = std::min(ws_.constants().max_system_index, model::Workspace::system_slots - 1);
    // The empty browser: nothing current, the editors hidden, the status label empty.
    ws_.apply(
        [this, last]() -> std::optional<model::Edit> {
            model::clear_tree(ws_.tv_data);
            model::enable_all_quick_keys(ws_);
            for (int n = 1; n <= last; ++n)
                ws_.system_file_paths[size_t(n)].clear();
            ws_.lines_left_out.clear();
            ws_.read_left_out.clear();
            ws_.system_table.clear_rows(0, last);
            ws_.group_name_table.clear_names(last);
            return model::Edit {};
        },
        model::EditCommit::None);
    browser_->session().unload(-1);
    // The window names no profile once its systems are gone.
    leave_profile();
    ws_.clear_all_changes();
    if (records_let_go)
        ws_.free_heap.data_let_go();
    // The records' memory goes back to the system a little later: the program shrinks to what it
    // was before they came, unless a profile opened meanwhile took the memory over (and gave back
    // what it left untaken).
    if (!keep_memory) {
        ws_.free_heap.give_back_later();
        memory_give_back_timer_->start();
    }
    return true;
}

void MainWindow::load_start_profile()
{
    profile_load_timer_->stop();
    // Data the user chose to keep is not mixed with the profile's systems.
    if (!close_all()) {
        set_status_text(QString());
        return;
    }
    session_.profile_files.clear();
    core::ProgramOptions &options = ws_.options;
    current_file_name_ = options[core::Option::StartProfile];
    if (current_file_name_.isEmpty())
        return;
    if (!QFileInfo(current_file_name_).isFile()) {
        // The automatic load is switched off until the user names a profile again.
        session_.profile_path = current_file_name_;
        set_status_text(
            QStringLiteral("ERROR: selected profile file for autoload does not exist."));
        browser_->session().unload(0);
        options[core::Option::AutoloadProfile].clear();
        file_host().set_busy(false);
        return;
    }
    model::ProfileLoad loaded = model::ProfileLoad::Failed;
    run_load([&] {
        loaded = model::load_profile(ws_, session_, current_file_name_, file_host(),
            QStringLiteral("No files in selected profile!"));
    });
    if (loaded == model::ProfileLoad::Empty)
        set_status_text(QString());
}

void MainWindow::run_load(const std::function<void()> &load)
{
    {
        const QScopedValueRollback loading(loading_, true);
        load();
    }
    if (loading_ || !close_after_load_)
        return;
    // Honoured now, before any input that waited for the load: the close asks about unsaved
    // changes as any close does.
    close_after_load_ = false;
    close();
}

} // namespace app
