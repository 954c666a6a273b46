#include "model/profiles.h"

#include "core/dialogs.h"
#include "core/folders.h"
#include "core/latin1.h"
#include "core/model_constants.h"
#include "core/text_files.h"
#include "model/loaded_files.h"
#include "model/node_keys.h"
#include "model/node_ops.h"
#include "model/system_file.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <optional>

namespace model {

QStringList collect_profile_files(const DataTree *browser, const Workspace &ws)
{
    QStringList files;
    if (!browser)
        return files;
    for (const DataNode *node : browser->top_level()) {
        const int at = int(node->key().indexOf(QLatin1String("SYS-")));
        if (at < 0)
            continue;
        bool ok = false;
        const int system = node->key().mid(at + 4, 3).toInt(&ok);
        files.append(ok && system >= 0 && system < Workspace::system_slots
                ? ws.system_file_paths[size_t(system)]
                : QString());
    }
    return files;
}

QString profile_error_log_path()
{
    return core::data_folder() + QStringLiteral("/profile_error.txt");
}

namespace {

void log_profile_error(const core::TextFileWrite &failure)
{
    const QDateTime now = QDateTime::currentDateTime();
    const QString line = now.toString(QStringLiteral("MM-dd-yyyy")) + QLatin1Char('/')
        + now.toString(QStringLiteral("HH:mm:ss")) + QStringLiteral("/error: ")
        + QString::number(failure.error_code) + QLatin1Char('/') + failure.error;
    core::make_folder_path(core::data_folder());
    QFile log(profile_error_log_path());
    if (log.open(QIODevice::Append))
        log.write(core::to_latin1(line + QStringLiteral("\r\n")));
}

} // namespace

bool save_profile(Workspace &ws, FileSession &session, QString &path, FileHost &host)
{
    if (path.size() == 4 && path.startsWith(QLatin1Char('.')))
        path = QStringLiteral("xtprofile") + path;
    const DataTree *browser = host.browser_tree();
    session.profile_files = collect_profile_files(browser, ws);
    if (!browser || browser->empty() || session.profile_files.isEmpty()) {
        core::dialogs().message(QStringLiteral("No systems to save."));
        return false;
    }

    core::LineWriter out;
    out.add(profile_header);
    for (const QString &file : session.profile_files)
        out.add(file);
    if (!path.contains(temporary_profile_name))
        out.add(quick_key_line_tag + QLatin1Char(':') + ws.quick_key_flags);
    const core::TextFileWrite written = core::write_text_file(path, out.bytes());
    if (!written.ok) {
        log_profile_error(written);
        core::dialogs().message(QStringLiteral("File error: could not save the profile ")
                + core::shown_path(path) + QStringLiteral("\n") + written.error
                + QStringLiteral("\nThe file on disk was left as it was."),
            core::Buttons::Ok, core::Icon::Critical);
        return false;
    }
    ws.clear_other_changes();
    return true;
}

namespace {

// The quick keys of the line from its eleventh character on; a character other than "0", "1"
// or "2" leaves its key as it was.
void read_quick_keys(Workspace &ws, const QString &line)
{
    QString flags = ws.quick_key_flags;
    if (flags.size() != 100)
        flags = QString(100, QLatin1Char('1'));
    const QString states = line.mid(10, 100);
    for (int key = 0; key < states.size(); ++key) {
        const QChar state = states.at(key);
        if (state == QLatin1Char('0') || state == QLatin1Char('1') || state == QLatin1Char('2'))
            flags[key] = state;
    }
    ws.quick_key_flags = flags;
}

QString resolved(const QString &entry, const QDir &profile_folder)
{
    if (QFileInfo(entry).isAbsolute())
        return entry;
    return QDir::cleanPath(profile_folder.filePath(entry));
}

// Opens one file a profile lists under the lowest free system number; why it was not loaded
// when it was not.
std::optional<NotLoadedReason> open_listed_file(Workspace &ws, FileSession &session,
    const QString &file, LoadedFileIndex &loaded, FileHost &host)
{
    // Only regular files are opened: a device or a folder is as good as missing.
    if (!QFileInfo(file).isFile())
        return NotLoadedReason::Missing;
    if (loaded.system_of(file) > 0)
        return NotLoadedReason::AlreadyLoaded;
    const int n = free_number(FreeKind::System, ws, 0);
    if (n < 0)
        return NotLoadedReason::NoFreeNumber;
    host.show_status(QStringLiteral("Please wait opening file: ") + QString::number(n));
    host.process_events();
    if (open_file(ws, session.grids, file, n, host) != FileResult::Done)
        return NotLoadedReason::Unreadable;
    ws.system_file_paths[size_t(n)] = file;
    loaded.add(file, n);
    return std::nullopt;
}

} // namespace

ProfileLoad load_profile(Workspace &ws, FileSession &session, const QString &path, FileHost &host,
    const QString &no_files_message)
{
    session.profile_files.clear();
    const core::TextFileRead read = core::read_text_file(path, profile_size_limit);
    if (read.status == core::TextFileRead::NotFound) {
        core::dialogs().message(QStringLiteral("File error: check if file exists:    ") + path);
        return ProfileLoad::Failed;
    }
    if (read.status == core::TextFileRead::Unreadable) {
        core::dialogs().message(QStringLiteral("File error: could not read the profile ")
                + core::shown_path(path) + QStringLiteral("\n") + read.error,
            core::Buttons::Ok, core::Icon::Critical);
        return ProfileLoad::Failed;
    }
    session.profile_path = path;

    const QStringList lines = core::split_lines(core::from_latin1(read.bytes));
    if (lines.size() <= 1) {
        host.clear_loaded_system();
        host.set_busy(false);
        host.show_status(QStringLiteral("Ready"));
        return ProfileLoad::Empty;
    }
    // Every listed line that is not the quick-key line names a file; what does not load is told in
    // one message at the end.
    std::vector<NotLoaded> not_loaded;
    const QDir profile_folder = QFileInfo(path).absoluteDir();
    // Each spelling is resolved once, and its repeats share the one text.
    QHash<QString, QString> resolved_entries;
    for (int i = 1; i < lines.size(); ++i) {
        const QString &line = lines[i];
        if (line.startsWith(quick_key_line_tag)) {
            read_quick_keys(ws, line);
        } else if (line.contains(QLatin1String(".rsf")) || line.contains(QLatin1String(".RSF"))) {
            auto entry = resolved_entries.constFind(line);
            if (entry == resolved_entries.constEnd())
                entry = resolved_entries.insert(line, resolved(line, profile_folder));
            session.profile_files.append(*entry);
        } else if (!line.trimmed().isEmpty() && !line.startsWith(QLatin1String("DATADIR#"))) {
            // The profile creator's last line names its data folder, no file.
            not_loaded.push_back({line, NotLoadedReason::NotSystemFile});
        }
    }
    const QString product = ws.constants().product_name;
    if (session.profile_files.isEmpty()) {
        QString text = no_files_message.isEmpty()
            ? QStringLiteral("No ") + product + QStringLiteral(" files in selected profile!")
            : no_files_message;
        if (!not_loaded.empty())
            text += QStringLiteral("\n\n") + not_loaded_report(not_loaded);
        core::dialogs().message(text);
        return ProfileLoad::NoFiles;
    }

    host.set_busy(true);
    // Loaded systems are not unsaved: the edit marks none, the browser is rebuilt.
    ws.apply(
        [&]() -> std::optional<Edit> {
            // The tree cannot pass its limit, so room for that many spares regrowing it file by
            // file.
            ws.tv_data.reserve(DataTree::node_limit);
            LoadedFileIndex loaded(ws);
            // What became of each file already listed (nothing: it loaded), so a file listed
            // again and again is opened and checked once.
            QHash<QString, std::optional<NotLoadedReason>> outcomes;
            for (const QString &file : session.profile_files) {
                const auto earlier = outcomes.constFind(file);
                if (earlier != outcomes.constEnd()) {
                    not_loaded.push_back({file, earlier->value_or(NotLoadedReason::AlreadyLoaded)});
                    continue;
                }
                const std::optional<NotLoadedReason> outcome =
                    open_listed_file(ws, session, file, loaded, host);
                outcomes.insert(file, outcome);
                if (outcome)
                    not_loaded.push_back({file, *outcome});
            }
            host.set_caption(product + QStringLiteral(" - Profile: ") + session.profile_path);
            return Edit {};
        },
        EditCommit::None);
    host.set_busy(false);
    host.show_status(QStringLiteral("Ready"));
    if (!not_loaded.empty()) {
        // The status bar names the last file read; it must not stand for the whole profile.
        host.show_status_bar(QStringLiteral("Load incomplete."));
        core::dialogs().message(
            not_loaded_report(not_loaded), core::Buttons::Ok, core::Icon::Warning);
    }
    return ProfileLoad::Loaded;
}

} // namespace model
