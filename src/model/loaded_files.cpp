/*
 * Tells which loaded system came from a given file, and words the message about files left out of
 * a load or import. A look-up turns the path into a file key, cached per spelling, and the key
 * into the two lowest systems holding that file, with 0 for none. The index reads the workspace
 * only when it is built, so a system loaded later has to be added to it. The short report and the
 * full details come from one function and differ only in their limits.
 */
#include "model/loaded_files.h"

#include "core/text_files.h"
#include "model/node_keys.h"

#include <QFileInfo>

#include <algorithm>
#include <limits>

namespace model {

namespace {

// Two spellings of one file compare equal, where the system gives no identity; a file that does
// not exist compares by its clean absolute path.
QString same_file_key(const QString &path)
{
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? info.absoluteFilePath() : canonical;
}

QString reason_text(NotLoadedReason reason)
{
    switch (reason) {
    case NotLoadedReason::NotSystemFile:
        return QStringLiteral("not a system file");
    case NotLoadedReason::Missing:
        return QStringLiteral("missing");
    case NotLoadedReason::AlreadyLoaded:
        return QStringLiteral("already loaded");
    case NotLoadedReason::Unreadable:
        return QStringLiteral("could not be read");
    case NotLoadedReason::NoFreeNumber:
        return QStringLiteral("no free system number");
    }
    return QString();
}

} // namespace

int system_loaded_from(const Workspace &ws, const QString &path)
{
    // Builds a whole index for one answer, looking at the path of each loaded system; a loop
    // should keep its own index.
    return LoadedFileIndex(ws).system_of(path);
}

LoadedFileIndex::LoadedFileIndex(const Workspace &ws)
{
    // The lowest system wins when two hold the same file.
    for (int n = Workspace::system_slots - 1; n >= 1; --n) {
        const QString &stored = ws.system_file_paths[size_t(n)];
        // A path whose system has no node in the tree does not count as loaded.
        if (!stored.isEmpty() && ws.tv_data.contains(system_key(n)))
            add(stored, n);
    }
}

int LoadedFileIndex::system_of(const QString &path) const
{
    if (path.isEmpty() || systems_.isEmpty())
        return 0;
    // A file no system holds yields a default Holders, whose lowest is 0.
    return systems_.value(key_of(path)).lowest;
}

int LoadedFileIndex::other_system_of(const QString &path, int system) const
{
    if (path.isEmpty() || systems_.isEmpty())
        return 0;
    const Holders holders = systems_.value(key_of(path));
    // With systems 3 and 7 on one file, asking for 3 gives 7, and asking for 7 or 5 gives 3.
    return holders.lowest != system ? holders.lowest : holders.next;
}

LoadedFileIndex::FileKey LoadedFileIndex::key_from(
    const QString &path, const core::PathStatus &status)
{
    // The path stays empty here because equality compares both members: with it, two hard links to
    // one file would differ.
    if (status.identity)
        return {status.identity, QString()};
    return {std::nullopt, same_file_key(path)};
}

// A load asks of each file whether it is loaded and then adds it: each path is looked at once.
const LoadedFileIndex::FileKey &LoadedFileIndex::key_of(const QString &path) const
{
    auto known = keys_.constFind(path);
    if (known != keys_.cend())
        return *known;
    // The reference points into the hash, so use it before another path is inserted.
    return *keys_.insert(path, key_from(path, core::look_at_path(path)));
}

void LoadedFileIndex::looked_at(const QString &path, const core::PathStatus &status)
{
    // Replaces what an earlier look at the same spelling had cached.
    if (!path.isEmpty())
        keys_.insert(path, key_from(path, status));
}

void LoadedFileIndex::add(const QString &path, int system)
{
    if (path.isEmpty())
        return;
    Holders &holders = systems_[key_of(path)];
    // Works in any order of adding: 7, 3, 5 gives (7, 0), then (3, 7), then (3, 5). Adding a
    // system again changes nothing.
    if (holders.lowest == 0 || system < holders.lowest) {
        holders.next = holders.lowest;
        holders.lowest = system;
    } else if (system != holders.lowest && (holders.next == 0 || system < holders.next)) {
        holders.next = system;
    }
}

namespace {

// The report of `count` files of which `first` are the first ones: the first `shown` of them by
// name, each with the first `names_shown` of its other names.
QString report_of(const NotLoaded *first, qsizetype count, NotLoadedSource source, qsizetype shown,
    qsizetype names_shown)
{
    if (count == 0)
        return QString();
    const bool folder = source == NotLoadedSource::Folder;
    // The count is filled in for the plural texts only; the singular ones have no placeholder.
    QString text = count == 1
        ? (folder ? QStringLiteral("This file of the folder was not imported:")
                  : QStringLiteral("This file of the profile was not loaded:"))
        : (folder ? QStringLiteral("%1 files of the folder were not imported:")
                  : QStringLiteral("%1 files of the profile were not loaded:"))
              .arg(count);
    shown = std::min(count, shown);
    for (qsizetype i = 0; i < shown; ++i) {
        const NotLoaded &entry = first[i];
        text += QStringLiteral("\n") + core::shown_path(entry.file) + QStringLiteral(" (")
            + (entry.detail.isEmpty() ? reason_text(entry.reason) : entry.detail)
            + QLatin1Char(')');
        const qsizetype names = entry.other_names.size();
        if (names == 0)
            continue;
        QStringList named;
        for (qsizetype n = 0; n < std::min(names, names_shown); ++n)
            named << core::shown_path(entry.other_names.at(n));
        text += QStringLiteral(", also listed as ");
        // With three names shown, five give "a, b, c and 2 more names", while three give "a, b and
        // c".
        if (names > named.size()) {
            text += named.join(QStringLiteral(", "))
                + QStringLiteral(" and %1 more names").arg(names - named.size());
        } else {
            const QString last = named.takeLast();
            text += (named.isEmpty() ? QString()
                                     : named.join(QStringLiteral(", ")) + QStringLiteral(" and "))
                + last;
        }
    }
    if (count > shown)
        text += QStringLiteral("\nand %1 more.").arg(count - shown);
    return text;
}

} // namespace

QString not_loaded_report(const std::vector<NotLoaded> &files, NotLoadedSource source)
{
    return report_of(
        files.data(), qsizetype(files.size()), source, not_loaded_names_shown, other_names_shown);
}

size_t NotLoadedList::add(NotLoaded file)
{
    // Files are only ever appended, so a place handed out stays valid.
    files_.push_back(std::move(file));
    return files_.size() - 1;
}

void NotLoadedList::add_name(size_t place, const QString &name)
{
    // The place must be one that add returned; it is not checked.
    files_[place].other_names.append(name);
}

QString NotLoadedList::report(NotLoadedSource source) const
{
    return not_loaded_report(files_, source);
}

QString NotLoadedList::details(NotLoadedSource source) const
{
    const qsizetype count = qsizetype(files_.size());
    const bool all_named = count <= not_loaded_names_shown
        && std::all_of(files_.cbegin(), files_.cend(),
            [](const NotLoaded &file) { return file.other_names.size() <= other_names_shown; });
    if (all_named)
        return QString();
    // With both limits lifted, neither "more" ending can appear.
    return report_of(files_.data(), count, source, count, std::numeric_limits<qsizetype>::max());
}

} // namespace model
