#include "model/loaded_files.h"

#include "core/text_files.h"
#include "model/node_keys.h"

#include <QFileInfo>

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
    return LoadedFileIndex(ws).system_of(path);
}

LoadedFileIndex::LoadedFileIndex(const Workspace &ws)
{
    // The lowest system wins when two hold the same file.
    for (int n = Workspace::system_slots - 1; n >= 1; --n) {
        const QString &stored = ws.system_file_paths[size_t(n)];
        if (!stored.isEmpty() && ws.tv_data.contains(system_key(n)))
            add(stored, n);
    }
}

int LoadedFileIndex::system_of(const QString &path) const
{
    if (path.isEmpty() || systems_.isEmpty())
        return 0;
    return systems_.value(key_of(path)).lowest;
}

int LoadedFileIndex::other_system_of(const QString &path, int system) const
{
    if (path.isEmpty() || systems_.isEmpty())
        return 0;
    const Holders holders = systems_.value(key_of(path));
    return holders.lowest != system ? holders.lowest : holders.next;
}

LoadedFileIndex::FileKey LoadedFileIndex::key_from(
    const QString &path, const core::PathStatus &status)
{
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
    return *keys_.insert(path, key_from(path, core::look_at_path(path)));
}

void LoadedFileIndex::looked_at(const QString &path, const core::PathStatus &status)
{
    if (!path.isEmpty())
        keys_.insert(path, key_from(path, status));
}

void LoadedFileIndex::add(const QString &path, int system)
{
    if (path.isEmpty())
        return;
    Holders &holders = systems_[key_of(path)];
    if (holders.lowest == 0 || system < holders.lowest) {
        holders.next = holders.lowest;
        holders.lowest = system;
    } else if (system != holders.lowest && (holders.next == 0 || system < holders.next)) {
        holders.next = system;
    }
}

namespace {

// The report of `count` files of which `first` are the first ones.
QString report_of(const NotLoaded *first, qsizetype count, NotLoadedSource source)
{
    if (count == 0)
        return QString();
    const bool folder = source == NotLoadedSource::Folder;
    QString text = count == 1
        ? (folder ? QStringLiteral("This file of the folder was not imported:")
                  : QStringLiteral("This file of the profile was not loaded:"))
        : (folder ? QStringLiteral("%1 files of the folder were not imported:")
                  : QStringLiteral("%1 files of the profile were not loaded:"))
              .arg(count);
    const qsizetype shown = std::min<qsizetype>(count, not_loaded_names_shown);
    for (qsizetype i = 0; i < shown; ++i) {
        const NotLoaded &entry = first[i];
        text += QStringLiteral("\n") + core::shown_path(entry.file) + QStringLiteral(" (")
            + (entry.detail.isEmpty() ? reason_text(entry.reason) : entry.detail)
            + QLatin1Char(')');
    }
    if (count > shown)
        text += QStringLiteral("\nand %1 more.").arg(count - shown);
    return text;
}

} // namespace

QString not_loaded_report(const std::vector<NotLoaded> &files, NotLoadedSource source)
{
    return report_of(files.data(), qsizetype(files.size()), source);
}

void NotLoadedList::add(NotLoaded file)
{
    if (first_.size() < size_t(not_loaded_names_shown))
        first_.push_back(std::move(file));
    ++count_;
}

QString NotLoadedList::report(NotLoadedSource source) const
{
    return report_of(first_.data(), count_, source);
}

} // namespace model
