// Which system files are loaded, and the one report of the files a profile could not load.
#pragma once

#include "core/text_files.h"
#include "model/workspace.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace model {

// The system loaded from the same file as the path (the same file however it is written), 0 when
// none. Loading a file twice would let a save of one copy overwrite the edits of the other.
int system_loaded_from(const Workspace &ws, const QString &path);

// The loaded systems by file, for many look-ups in a row: each path is looked at once. A file is
// known by its identity where the system gives one, so a hard link finds the system of its file
// as every other spelling does; else, and for a path where nothing stands, by its clean path.
class LoadedFileIndex
{
public:
    explicit LoadedFileIndex(const Workspace &ws);
    // As system_loaded_from.
    int system_of(const QString &path) const;
    // The lowest loaded system other than `system` whose file the path is; 0 when none. Saving
    // `system` there would replace that system's file.
    int other_system_of(const QString &path, int system) const;
    // The system was just loaded from the path.
    void add(const QString &path, int system);
    // The caller has just looked at the path: its file is known without another look.
    void looked_at(const QString &path, const core::PathStatus &status);

private:
    // The two lowest systems of a file: enough to name one other than any given system.
    struct Holders
    {
        int lowest = 0;
        int next = 0;
    };
    struct FileKey
    {
        std::optional<core::FileIdentity> identity;
        QString path; // without an identity: the path's clean form
        bool operator==(const FileKey &) const = default;
        friend size_t qHash(const FileKey &key, size_t seed)
        {
            return key.identity ? qHashMulti(seed, key.identity->device, key.identity->inode)
                                : qHash(key.path, seed);
        }
    };
    static FileKey key_from(const QString &path, const core::PathStatus &status);
    const FileKey &key_of(const QString &path) const;

    QHash<FileKey, Holders> systems_;
    mutable QHash<QString, FileKey> keys_; // each path asked for, looked at
};

// Why a file listed in a profile was not loaded.
enum class NotLoadedReason { NotSystemFile, Missing, AlreadyLoaded, Unreadable, NoFreeNumber };

struct NotLoaded
{
    QString file;
    NotLoadedReason reason;
    QString detail = {}; // when given, said in place of the reason's own words
    // The other names under which the same file was listed (links to it, other spellings).
    QStringList other_names = {};
};

// Where the files came from: a profile's list (loaded) or a folder (imported).
enum class NotLoadedSource { Profile, Folder };

// How many files the report names before it counts the rest, and how many other names of one file.
inline constexpr int not_loaded_names_shown = 5;
inline constexpr int other_names_shown = 3;

// One message for every file that was not loaded: the first few by name with their reason, then a
// count of the rest. "" when every file loaded.
QString not_loaded_report(
    const std::vector<NotLoaded> &files, NotLoadedSource source = NotLoadedSource::Profile);

// The files not loaded, for the report of the first few and the details that name them all.
class NotLoadedList
{
public:
    // The file's place in the list.
    size_t add(NotLoaded file);
    // The file at the place was listed under another name too.
    void add_name(size_t place, const QString &name);
    const NotLoaded &at(size_t place) const { return files_[place]; }
    bool empty() const { return files_.empty(); }
    // As not_loaded_report of every file added.
    QString report(NotLoadedSource source = NotLoadedSource::Profile) const;
    // Every file with every name, for the details of the report's message; "" when the report
    // names them all.
    QString details(NotLoadedSource source = NotLoadedSource::Profile) const;

private:
    std::vector<NotLoaded> files_;
};

} // namespace model
