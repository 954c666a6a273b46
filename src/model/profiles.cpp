#include "model/profiles.h"

#include "core/dialogs.h"
#include "core/folders.h"
#include "core/heap.h"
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
#include <QSet>
#include <QStringDecoder>
#include <algorithm>
#include <optional>
#include <unordered_map>
#include <vector>

#ifdef Q_OS_UNIX
#include <dirent.h>
#endif

namespace model {

namespace {

// The system number of a browser node that stands for a system, -1 for a number out of range,
// nothing for another node.
std::optional<int> browser_system(const DataNode *node)
{
    const int at = int(node->key().indexOf(QLatin1String("SYS-")));
    if (at < 0)
        return std::nullopt;
    bool ok = false;
    const int system = node->key().mid(at + 4, 3).toInt(&ok);
    return ok && system >= 0 && system < Workspace::system_slots ? system : -1;
}

} // namespace

QStringList collect_profile_files(const DataTree *browser, const Workspace &ws)
{
    QStringList files;
    if (!browser)
        return files;
    for (const DataNode *node : browser->top_level()) {
        if (const std::optional<int> system = browser_system(node))
            files.append(*system >= 0 ? ws.system_file_paths[size_t(*system)] : QString());
    }
    return files;
}

QStringList profile_listing(
    const DataTree *browser, const Workspace &ws, const FileSession &session)
{
    const std::vector<FileSession::FileLeftOut> &left_out = session.profile_files_left_out;
    if (!browser || left_out.empty())
        return collect_profile_files(browser, ws);
    QStringList files;
    const LoadedFileIndex loaded(ws);
    std::vector<bool> listed(left_out.size(), false);
    // The files left out behind the entry of a system (0: before every entry), unless loaded now.
    const auto add_left_out = [&](std::optional<int> after) {
        for (size_t i = 0; i < left_out.size(); ++i) {
            if (listed[i] || (after && left_out[i].after_system != *after))
                continue;
            listed[i] = true;
            if (loaded.system_of(left_out[i].path) == 0)
                files.append(left_out[i].path);
        }
    };
    add_left_out(0);
    for (const DataNode *node : browser->top_level()) {
        const std::optional<int> system = browser_system(node);
        if (!system)
            continue;
        files.append(*system >= 0 ? ws.system_file_paths[size_t(*system)] : QString());
        if (*system > 0)
            add_left_out(*system);
    }
    // Those whose system is closed stand last.
    add_left_out(std::nullopt);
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
    if (!core::open_for_writing(log, QIODevice::Append))
        log.write(core::to_latin1(line + QStringLiteral("\r\n")));
}

} // namespace

bool save_profile(Workspace &ws, FileSession &session, QString &path, FileHost &host)
{
    if (path.size() == 4 && path.startsWith(QLatin1Char('.')))
        path = QStringLiteral("xtprofile") + path;
    const DataTree *browser = host.browser_tree();
    session.profile_files = profile_listing(browser, ws, session);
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
    // A path is kept whole or the profile is not written: a changed character, or a line break
    // that splits an entry in two, would leave a profile whose files are not found again.
    const std::optional<QByteArray> bytes = out.lossless_bytes();
    const auto broken = std::find_if(
        session.profile_files.cbegin(), session.profile_files.cend(), [](const QString &file) {
            return file.contains(QLatin1Char('\n')) || file.contains(QLatin1Char('\r'));
        });
    core::TextFileWrite written;
    QString shown_error;
    if (broken != session.profile_files.cend()) {
        written.error = QStringLiteral("a path holds a line break");
        shown_error = QStringLiteral("A line of the profile cannot hold the line break in ")
            + core::shown_path(*broken);
    } else if (!bytes) {
        written.error = QStringLiteral("a path holds characters no text file can keep");
    } else {
        written = core::write_text_file(path, *bytes);
    }
    if (!written.ok) {
        log_profile_error(written);
        core::dialogs().message(QStringLiteral("File error: could not save the profile ")
                + core::shown_path(path) + QStringLiteral("\n")
                + (shown_error.isEmpty() ? written.error : shown_error)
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

// The paths of the entries of a profile: an absolute entry as it stands, a relative one in the
// profile's folder, cleaned as QDir::cleanPath cleans it.
class EntryResolver
{
public:
    explicit EntryResolver(const QString &profile_path)
        : folder_(QFileInfo(profile_path).absoluteDir())
        , prefix_(QDir::cleanPath(folder_.path()))
    {
        if (!prefix_.endsWith(QLatin1Char('/')))
            prefix_ += QLatin1Char('/');
    }

    // Plain names under the folder are clean already: the folder's path before them is all there
    // is to add, with no file-system object made for the entry. A plain relative path is one of
    // names: no root, drive or resource colon, no backslash, no empty, "." or ".." part.
    static bool plain(QStringView entry)
    {
        if (entry.isEmpty())
            return false;
        qsizetype part_start = 0;
        for (qsizetype i = 0; i <= entry.size(); ++i) {
            const QChar c = i < entry.size() ? entry[i] : QLatin1Char('/');
            if (c == QLatin1Char(':') || c == QLatin1Char('\\'))
                return false;
            if (c != QLatin1Char('/'))
                continue;
            const QStringView part = entry.mid(part_start, i - part_start);
            if (part.isEmpty() || part == QLatin1String(".") || part == QLatin1String(".."))
                return false;
            part_start = i + 1;
        }
        return true;
    }

    QString resolve(QStringView entry) const
    {
        if (plain(entry))
            return prefix_ + entry;
        const QString text = entry.toString();
        if (QFileInfo(text).isAbsolute())
            return text;
        return QDir::cleanPath(folder_.filePath(text));
    }

private:
    QDir folder_;
    QString prefix_; // the cleaned folder and its separator
};

// A distinct file a profile lists, and what became of it.
struct ListedFile
{
    QString path;
    // The entry read as UTF-8 where its bytes are UTF-8 and more than ASCII, in a profile read as
    // Latin-1: a profile written elsewhere may hold UTF-8 without its mark. It takes the place of
    // the path when nothing stands there.
    QString utf8_path;
    bool opened = false;
    std::optional<NotLoaded> outcome; // nothing: it loaded
    core::PathStatus look; // what stands at the path
    int system = 0; // the system it loaded as
    QString lines_left_out; // the lines it loaded without and the rows it listed twice, as told
};

// The names in each folder a profile lists many files of, read once: a file whose name is not
// there needs no lookup of its own, so a profile of thousands of missing files costs one reading
// of their folder instead of one failed lookup each. Names compare without case, so a folder on
// a file system that ignores case rules nothing out that a lookup would find; a name that is
// there is still looked up.
class FolderListings
{
public:
    // The files outlive the listings: the folders are views into their paths.
    explicit FolderListings(const std::vector<ListedFile> &files)
    {
#ifdef Q_OS_UNIX
        QHash<QStringView, int> counts;
        for (const ListedFile &file : files)
            ++counts[folder_of(file.path)];
        for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
            if (it.value() < listed_from)
                continue;
            QSet<QString> names;
            // A huge folder of few listed files costs more to read than their lookups.
            if (read_names(it.key().toString(), qsizetype(it.value()) * 4 + 1024, names))
                folders_.insert(it.key(), std::move(names));
        }
#else
        Q_UNUSED(files);
#endif
    }

    // False only when the file's folder was read and holds no such name.
    bool may_exist(const QString &path) const
    {
        if (folders_.isEmpty())
            return true;
        const QStringView folder = folder_of(path);
        const auto it = folders_.constFind(folder);
        if (it == folders_.cend())
            return true;
        return it->contains(path.mid(folder.size() + 1).toLower());
    }

private:
    static constexpr int listed_from = 64; // distinct files in one folder

    static QStringView folder_of(const QString &path)
    {
        const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
        return slash < 0 ? QStringView() : QStringView(path).left(slash);
    }

#ifdef Q_OS_UNIX
    // The folder's names, lower case; false when it cannot be read or holds more than `most`.
    static bool read_names(const QString &folder, qsizetype most, QSet<QString> &names)
    {
        if (folder.isEmpty() || folder.contains(QChar(0)))
            return false;
        DIR *dir = ::opendir(QFile::encodeName(folder).constData());
        if (!dir)
            return false;
        bool complete = true;
        while (const dirent *entry = ::readdir(dir)) {
            if (names.size() >= most) {
                complete = false;
                break;
            }
            names.insert(QFile::decodeName(entry->d_name).toLower());
        }
        ::closedir(dir);
        return complete;
    }
#endif

    QHash<QStringView, QSet<QString>> folders_; // views into the listed paths
};

// The lines of a text one after the other, as views into it, as split_lines gives them.
class LineCursor
{
public:
    explicit LineCursor(QStringView text)
        : text_(text)
    { }

    bool next(QStringView &line)
    {
        if (start_ >= text_.size())
            return false;
        qsizetype end = text_.indexOf(QLatin1Char('\n'), start_);
        if (end < 0)
            end = text_.size();
        line = text_.mid(start_, end - start_);
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        start_ = end + 1;
        return true;
    }

private:
    QStringView text_;
    qsizetype start_ = 0;
};

// Opens one file a profile lists under the lowest free system number; why it was not loaded
// when it was not. A file that does not load is only told in the profile's one report: a file
// that would pass the data tree's limit is left out whole, so that no part of it is ever saved
// over the whole of it, and the files after it still load when they fit.
std::optional<NotLoaded> open_listed_file(Workspace &ws, FileSession &session, ListedFile &listed,
    LoadedFileIndex &loaded, FileHost &host)
{
    const QString &file = listed.path;
    // What stands there and is no regular file is refused by the reader, which says what it is.
    if (listed.look.kind == core::PathStatus::Missing)
        return NotLoaded {file, NotLoadedReason::Missing};
    if (loaded.system_of(file) > 0)
        return NotLoaded {file, NotLoadedReason::AlreadyLoaded};
    const int n = free_number(FreeKind::System, ws, 0);
    if (n < 0)
        return NotLoaded {file, NotLoadedReason::NoFreeNumber};
    host.show_status(QStringLiteral("Please wait opening file: ") + QString::number(n));
    host.repaint_status();
    const FileOpen opened = open_file_quietly(ws, session.grids, file, n, host);
    if (opened.result == FileResult::NotFound)
        return NotLoaded {file, NotLoadedReason::Missing};
    if (opened.result != FileResult::Done)
        return NotLoaded {file, NotLoadedReason::Unreadable, opened.problem};
    ws.system_file_paths[size_t(n)] = file;
    loaded.add(file, n);
    listed.system = n;
    listed.lines_left_out = opened.note;
    return std::nullopt;
}

// The files that loaded without some of their lines or listed a row twice: the report names the
// first few and counts the rest.
class LinesLeftOutList
{
public:
    void add(const QString &note) { notes_ << note; }
    bool empty() const { return notes_.isEmpty(); }
    QString report() const
    {
        QString text = notes_.mid(0, not_loaded_names_shown).join(QStringLiteral("\n"));
        if (notes_.size() > not_loaded_names_shown)
            text += QStringLiteral("\nand %1 more files were loaded without some of their lines "
                                   "or list rows more than once.")
                        .arg(notes_.size() - not_loaded_names_shown);
        return text;
    }
    // Every file, for the details of the report's message.
    QString details() const { return notes_.join(QStringLiteral("\n")); }

private:
    QStringList notes_;
};

// The line read as UTF-8, where it was read as Latin-1 and its bytes are UTF-8 holding more than
// ASCII; nothing else.
std::optional<QString> utf8_reading(QStringView latin1_line)
{
    if (std::all_of(
            latin1_line.cbegin(), latin1_line.cend(), [](QChar c) { return c.unicode() < 0x80; }))
        return std::nullopt;
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(latin1_line.toLatin1());
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

// A file refused under one name is refused under each of its others: it is read once and named
// once, with its other names. It is known by what it is where the system says so, else by its
// path.
class RefusedFiles
{
public:
    // The place in the list of the file the path names when it was refused before.
    std::optional<size_t> place_of(const ListedFile &file) const
    {
        if (!file.look.identity)
            return std::nullopt;
        const auto found = places_.find(*file.look.identity);
        return found == places_.end() ? std::nullopt : std::optional<size_t>(found->second);
    }
    void add(const ListedFile &file, size_t place)
    {
        if (file.look.identity)
            places_.emplace(*file.look.identity, place);
    }

private:
    struct IdentityHash
    {
        size_t operator()(const core::FileIdentity &identity) const
        {
            return size_t(qHashMulti(0, identity.device, identity.inode));
        }
    };
    std::unordered_map<core::FileIdentity, size_t, IdentityHash> places_;
};

// How many system numbers are free for the files of a profile.
int free_system_numbers(const Workspace &ws)
{
    const int last = std::min(ws.constants().max_system_index, Workspace::system_slots - 1);
    int free = 0;
    for (int n = 1; n <= last; ++n)
        free += ws.tv_data.contains(system_key(n)) ? 0 : 1;
    return free;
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
    return load_profile_text(ws, session, path, read.bytes, host, no_files_message);
}

ProfileLoad load_profile_text(Workspace &ws, FileSession &session, const QString &path,
    const QByteArray &bytes, FileHost &host, const QString &no_files_message)
{
    session.profile_files.clear();
    session.profile_path = path;
    session.profile_files_left_out.clear();

    const QString text = core::decode_file_text(bytes);
    const bool read_as_latin1 = !bytes.startsWith("\xEF\xBB\xBF");
    LineCursor lines(text);
    QStringView line;
    // The first line is the header, whatever it holds.
    if (!lines.next(line) || !lines.next(line)) {
        host.clear_loaded_system();
        host.set_busy(false);
        host.show_status(QStringLiteral("Ready"));
        return ProfileLoad::Empty;
    }
    // Every listed line that is not the quick-key line names a file; what does not load is told in
    // one message at the end.
    NotLoadedList not_loaded;
    const EntryResolver resolver(path);
    // Each file (however spelled) is opened and checked once, and the repeats of a file share
    // its one text. A plain entry costs one text to resolve; any other spelling is resolved once.
    std::vector<ListedFile> files;
    std::vector<int> listed; // the file of each entry
    // An entry holds ".rsf" and its line end at least.
    const qsizetype entries = std::min(text.count(QLatin1Char('\n')) + 1, text.size() / 5 + 1);
    files.reserve(size_t(entries));
    listed.reserve(size_t(entries));
    QHash<QStringView, int> by_path; // views into the texts of `files`
    QHash<QStringView, int> by_spelling; // views into `text`
    do {
        if (line.startsWith(quick_key_line_tag)) {
            read_quick_keys(ws, line.toString());
        } else if (line.contains(QLatin1String(".rsf")) || line.contains(QLatin1String(".RSF"))) {
            const bool plain = resolver.plain(line);
            int file = plain ? -1 : by_spelling.value(line, -1);
            if (file < 0) {
                QString resolved = resolver.resolve(line);
                file = by_path.value(resolved, -1);
                if (file < 0) {
                    file = int(files.size());
                    ListedFile listed_file;
                    listed_file.path = std::move(resolved);
                    if (read_as_latin1) {
                        if (const std::optional<QString> utf8 = utf8_reading(line))
                            listed_file.utf8_path = resolver.resolve(*utf8);
                    }
                    files.push_back(std::move(listed_file));
                    by_path.insert(files.back().path, file);
                }
                if (!plain)
                    by_spelling.insert(line, file);
            }
            listed.push_back(file);
        } else if (!line.trimmed().isEmpty() && !line.startsWith(QLatin1String("DATADIR#"))) {
            // The profile creator's last line names its data folder, no file.
            not_loaded.add({line.toString(), NotLoadedReason::NotSystemFile});
        }
    } while (lines.next(line));
    const QString product = ws.constants().product_name;
    if (listed.empty()) {
        QString message = no_files_message.isEmpty()
            ? QStringLiteral("No ") + product + QStringLiteral(" files in selected profile!")
            : no_files_message;
        if (!not_loaded.empty())
            message += QStringLiteral("\n\n") + not_loaded.report();
        core::dialogs().message(message);
        return ProfileLoad::NoFiles;
    }

    host.set_busy(true);
    LinesLeftOutList lines_left_out;
    // Loaded systems are not unsaved: the edit marks none, the browser is rebuilt.
    ws.apply(
        [&]() -> std::optional<Edit> {
            const FolderListings listings(files);
            LoadedFileIndex loaded(ws);
            // Room is made only for the files the load will read: not for one it refuses for its
            // size or as loaded already, nor for more files than there are free system numbers,
            // nor for more records than the data tree has room for.
            int numbers = free_system_numbers(ws);
            qint64 bytes_to_read = 0;
            for (ListedFile &file : files) {
                if (listings.may_exist(file.path))
                    file.look = core::look_at_path(file.path);
                if (file.look.kind == core::PathStatus::Missing && !file.utf8_path.isEmpty()) {
                    // The listings hold views into the Latin-1 path: it stays, as the other.
                    std::swap(file.path, file.utf8_path);
                    if (listings.may_exist(file.path))
                        file.look = core::look_at_path(file.path);
                }
                if (file.look.kind != core::PathStatus::RegularFile)
                    continue;
                // The look tells the file's identity: the index needs no look of its own.
                loaded.looked_at(file.path, file.look);
                if (file.look.size <= system_file_size_limit && numbers > 0
                    && loaded.system_of(file.path) == 0) {
                    bytes_to_read += file.look.size;
                    --numbers;
                }
            }
            // A record line takes at most some 128 bytes of its file.
            constexpr qint64 most_bytes_per_record = 128;
            bytes_to_read = std::min(bytes_to_read,
                std::max<qint64>(DataTree::node_limit - ws.tv_data.count(), 0)
                    * most_bytes_per_record);
            // The records take some four times their bytes in memory (their text twice as wide,
            // beside keys and nodes): that much is mapped in ahead, not page by page, and what
            // the load leaves of it goes back at its end.
            const core::ReadiedHeap readied(bytes_to_read * 4, ws.free_heap);
            // Room for the nodes the files can hold (a record line is some 64 bytes and more), at
            // most the tree's limit: the tree is not regrown file by file.
            ws.tv_data.reserve(int(std::min<qint64>(
                ws.tv_data.count() + bytes_to_read / 64 + 16, DataTree::node_limit)));
            session.profile_files.reserve(qsizetype(listed.size()));
            for (const int index : listed)
                session.profile_files.append(files[size_t(index)].path);
            RefusedFiles refused;
            int last_loaded = 0; // the system of the last entry that loaded
            for (const int index : listed) {
                ListedFile &file = files[size_t(index)];
                if (file.opened) {
                    // A file listed again under the same name: a loaded one is told as loaded
                    // already, a refused one was named.
                    if (!file.outcome || file.outcome->reason == NotLoadedReason::AlreadyLoaded)
                        not_loaded.add({file.path, NotLoadedReason::AlreadyLoaded});
                    continue;
                }
                file.opened = true;
                if (const std::optional<size_t> place = refused.place_of(file)) {
                    const NotLoaded &first = not_loaded.at(*place);
                    file.outcome = NotLoaded {file.path, first.reason, first.detail};
                    not_loaded.add_name(*place, file.path);
                } else {
                    file.outcome = open_listed_file(ws, session, file, loaded, host);
                    if (!file.outcome) {
                        last_loaded = file.system;
                        if (!file.lines_left_out.isEmpty())
                            lines_left_out.add(file.lines_left_out);
                        continue;
                    }
                    const size_t added = not_loaded.add(*file.outcome);
                    if (file.outcome->reason != NotLoadedReason::AlreadyLoaded)
                        refused.add(file, added);
                }
                // A saved profile goes on listing what did not load here; a file that another
                // system holds is listed by that system.
                if (file.outcome->reason != NotLoadedReason::AlreadyLoaded)
                    session.profile_files_left_out.push_back({file.path, last_loaded});
            }
            host.set_caption(product + QStringLiteral(" - Profile: ") + session.profile_path);
            return Edit {};
        },
        EditCommit::None);
    host.set_busy(false);
    host.show_status(QStringLiteral("Ready"));
    if (!not_loaded.empty() || !lines_left_out.empty()) {
        // The status bar names the last file read; it must not stand for the whole profile.
        host.show_status_bar(QStringLiteral("Load incomplete."));
        // What the text leaves unnamed stands in the details, which name every file.
        QStringList report;
        QStringList details;
        if (!not_loaded.empty()) {
            report << not_loaded.report();
            const QString all = not_loaded.details();
            details << (all.isEmpty() ? report.last() : all);
        }
        if (!lines_left_out.empty()) {
            report << lines_left_out.report();
            details << lines_left_out.details();
        }
        const QString text = report.join(QStringLiteral("\n\n"));
        const QString detail_text = details.join(QStringLiteral("\n\n"));
        if (detail_text == text)
            core::dialogs().message(text, core::Buttons::Ok, core::Icon::Warning);
        else
            core::dialogs().detailed_message(
                text, detail_text, core::Buttons::Ok, core::Icon::Warning);
    }
    return ProfileLoad::Loaded;
}

} // namespace model
