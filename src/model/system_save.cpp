#include "model/system_save.h"

#include "core/dialogs.h"
#include "core/fields.h"
#include "core/file_dialogs.h"
#include "core/folders.h"
#include "core/program_options.h"
#include "core/text_files.h"
#include "core/text_filters.h"
#include "model/data_tree.h"
#include "model/node_keys.h"
#include "model/node_ops.h"
#include "model/record_limit.h"
#include "model/records.h"

#include <QFileInfo>
#include <set>

namespace model {

namespace {

const QLatin1String system_file_extension(".rsf");

bool path_taken(const Workspace &ws, const FileSession &session, int system, const QString &path)
{
    if (session.written_paths.contains(path) || QFileInfo::exists(path))
        return true;
    for (int n = 0; n < Workspace::system_slots; ++n) {
        if (n != system && ws.system_file_paths[size_t(n)] == path)
            return true;
    }
    return false;
}

SystemRecords system_records(const DataTree &tree, int n)
{
    return {get_node_text(system_key(n), tree), get_node_text(make_key(KeyKind::Trunk, n), tree),
        get_node_text(make_key(KeyKind::QuickGroup, n), tree)};
}

// The per-group grids of the kind the writer takes, from the same type text, filled from the tree.
void fill_group_grids(const DataTree &tree, int n, const SystemRecords &records, RecordGrids &grids)
{
    const bool conventional = is_conventional_type(core::field_of(records.system, 1));
    for (int g = 0; g < RecordGrids::group_grid_count; ++g) {
        if (conventional)
            fill_record_rows(tree, n, g, grids.channel_layout_grids[g], QStringLiteral("FRQ"));
        else
            fill_record_rows(tree, n, g, grids.talkgroup_layout_grids[g], QStringLiteral("TID"));
    }
}

} // namespace

std::optional<SystemFileText> saved_system_text(
    const Workspace &ws, FileSession &session, int system_number)
{
    if (!ws.tv_data.contains(system_key(system_number)))
        return std::nullopt;
    const SystemRecords records = system_records(ws.tv_data, system_number);
    fill_group_grids(ws.tv_data, system_number, records, session.grids);
    return system_file_text(system_number, records, ws, session.grids);
}

QString generated_system_path(
    const Workspace &ws, const FileSession &session, int system, const QString &name)
{
    QString folder = core::chosen_data_folder(ws.options);
    if (folder.isEmpty())
        folder = core::data_folder();
    core::make_folder_path(folder);
    QString base = core::filter_file_name(name);
    // A name that leaves nothing for the file (none, blanks, only characters a file name cannot
    // hold) gives way to the name a new system has, so that the file has a name the user sees.
    if (base.trimmed().isEmpty())
        base = core::filter_file_name(QStringLiteral("New System: ") + QString::number(system));
    QString path = folder + QLatin1Char('/') + base + system_file_extension;

    // Each clash adds the next number to the name as it stands. The paths written since the
    // last quick save are gone through in order, as many times as a new name clashes again.
    const auto renumber = [&path](int k) {
        path.chop(system_file_extension.size());
        path += QLatin1Char('_') + QString::number(k) + system_file_extension;
    };
    int k = 0;
    for (bool clash = true; clash;) {
        clash = false;
        for (const QString &entry : session.written_paths) {
            if (entry == path) {
                renumber(++k);
                clash = true;
            }
        }
        if (!clash && path_taken(ws, session, system, path)) {
            renumber(++k);
            clash = true;
        }
    }
    return path;
}

namespace {

QString system_name(const DataTree &tree, int n)
{
    return core::field_of(get_node_text(system_key(n), tree), system_field::name);
}

// Another loaded system's file is not replaced: the message names the system that holds it.
bool refuse_file_of_other_system(
    const Workspace &ws, const QString &path, int n, const LoadedFileIndex *loaded)
{
    const int owner =
        loaded ? loaded->other_system_of(path, n) : LoadedFileIndex(ws).other_system_of(path, n);
    if (owner <= 0)
        return false;
    const QString holder = QLatin1Char('"') + system_name(ws.tv_data, owner) + QLatin1Char('"');
    core::dialogs().message(core::shown_path(path) + QStringLiteral(" is the file of the system ")
            + holder + QStringLiteral(", which is loaded too.\nThe system \"")
            + system_name(ws.tv_data, n)
            + QStringLiteral("\" was not saved: it would replace that file.\nSave it under another "
                             "name, or close ")
            + holder + QStringLiteral(" first."),
        core::Buttons::Ok, core::Icon::Warning);
    return true;
}

// The lines of its file that the system was read without, while the system is still that file's.
const Workspace::LinesLeftOut *lines_left_out(const Workspace &ws, int n, const QString &path)
{
    const auto left_out = ws.lines_left_out.constFind(n);
    if (left_out == ws.lines_left_out.cend() || ws.system_file_paths[size_t(n)] != left_out->file
        || (path != left_out->file && QFileInfo(path) != QFileInfo(left_out->file)))
        return nullptr;
    return &*left_out;
}

// The file the system was read from held lines the system lacks: a save over it asks before it
// drops them. True when the user keeps the file.
bool keep_lines_left_out(const Workspace &ws, const QString &path, int n)
{
    const Workspace::LinesLeftOut *left_out = lines_left_out(ws, n, path);
    if (!left_out)
        return false;
    return core::dialogs().message(core::shown_path(path) + QStringLiteral(" was loaded without ")
                   + left_out->lines + QStringLiteral(".\nSaving the system \"")
                   + system_name(ws.tv_data, n)
                   + QStringLiteral("\" replaces the file without them.\nSave it anyway?"),
               core::Buttons::YesNo, core::Icon::Warning, QString(), core::Answer::No)
        != core::Answer::Yes;
}

} // namespace

SaveResult save_system(Workspace &ws, FileSession &session, FileHost &host, int system_number,
    bool ask_for_file, const LoadedFileIndex *loaded)
{
    const int n = system_number;
    // A profile of what was saved must open again whole.
    if (refuse_save_past_limit(ws.tv_data))
        return SaveResult::Failed;
    host.show_status(QStringLiteral("Please wait saving: ") + QString::number(n));
    host.repaint_status();

    const DataTree &tree = ws.tv_data;
    if (!tree.contains(system_key(n))) {
        host.show_status(QString());
        return SaveResult::NoSystem;
    }
    const SystemRecords records = system_records(tree, n);
    fill_group_grids(tree, n, records, session.grids);

    const QString stored =
        n >= 0 && n < Workspace::system_slots ? ws.system_file_paths[size_t(n)] : QString();
    QString path;
    if (!ask_for_file) {
        path = stored;
        if (path.isEmpty())
            path = generated_system_path(
                ws, session, n, core::field_of(records.system, system_field::name));
    } else {
        // The dialog proposes the system's own file, in its folder, when it has one.
        const QFileInfo current(stored);
        path = core::file_dialog(core::FileDialogMode::Save, core::FileKind::SystemFile, ws.options,
            !stored.isEmpty(), stored.isEmpty() ? QString() : current.absolutePath(), QString(), {},
            stored.isEmpty() ? QString() : current.fileName());
        if (path.isEmpty()) {
            host.show_status(QString());
            return SaveResult::Cancelled;
        }
    }
    // A generated name is never another system's; a stored or chosen one may be.
    if ((ask_for_file || !stored.isEmpty()) && refuse_file_of_other_system(ws, path, n, loaded)) {
        host.show_status(QStringLiteral("Not saved: ") + QString::number(n));
        return SaveResult::Failed;
    }
    if (keep_lines_left_out(ws, path, n)) {
        host.show_status(QStringLiteral("Not saved: ") + QString::number(n));
        return SaveResult::Failed;
    }
    session.written_paths.append(path);

    const FileResult written = write_system_file(path, n, records, ws, session.grids, host);
    // The "please wait" text never outlives the save.
    if (written == FileResult::Skipped) {
        host.show_status(QString());
        return SaveResult::Cancelled;
    }
    if (written != FileResult::Done) {
        host.show_status(QStringLiteral("Not saved: ") + QString::number(n));
        return SaveResult::Failed;
    }
    // The file holds what the system holds now.
    if (lines_left_out(ws, n, path))
        ws.lines_left_out.remove(n);
    if (n >= 0 && n < Workspace::system_slots)
        ws.system_file_paths[size_t(n)] = path;
    host.system_file_chosen(n, path);
    ws.clear_changed(n);
    return SaveResult::Saved;
}

bool quick_save(Workspace &ws, FileSession &session, FileHost &host)
{
    ws.commit_editors();
    session.written_paths.clear();
    if (ws.tv_data.empty())
        return true;
    if (refuse_save_past_limit(ws.tv_data))
        return false;

    // The systems by the packed starts of the keys: no other node's key is read.
    std::vector<int> systems;
    constexpr int head_rest = 24; // the three characters of a head past "SYS-"
    const quint64 system_head = key_head_of(u"SYS-") >> head_rest;
    const std::vector<quint64> &heads = ws.tv_data.key_heads();
    for (size_t i = 0; i < heads.size(); ++i) {
        if (heads[i] >> head_rest == system_head)
            systems.push_back(key_system(ws.tv_data.nodes()[i]->key()));
    }
    std::set<int> failed;
    const LoadedFileIndex loaded(ws);
    for (int n : systems) {
        if (save_system(ws, session, host, n, false, &loaded) == SaveResult::Failed)
            failed.insert(n);
    }
    host.show_status(failed.empty() ? QStringLiteral("Done saving")
                                    : QStringLiteral("Done saving; some systems were not saved"));
    for (int n = 0; n < Workspace::system_slots; ++n) {
        if (!failed.count(n))
            ws.clear_changed(n);
    }
    return failed.empty();
}

} // namespace model
