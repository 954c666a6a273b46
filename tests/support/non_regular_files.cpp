/*
 * Makes filesystem entries that are no regular file, and tells by file type whether one still
 * stands. The makers try each entry separately and return only those the system really made, so a
 * caller walks what came back and cannot count on a fixed number. The kind text stored with an
 * entry is what still_not_regular picks its test by, so a kind renamed in one place must be
 * renamed in the other.
 */
#include "support/non_regular_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#endif

namespace test {

std::vector<NonRegularFile> make_non_regular_files(
    const QString &folder, const QString &stem, const QString &suffix)
{
    std::vector<NonRegularFile> made;
    const QDir dir(folder);
    // Stem "a", kind "pipe" and suffix ".cgf" give "a-pipe.cgf" in the folder.
    const auto name = [&](const char *kind) {
        return dir.filePath(stem + QLatin1Char('-') + QLatin1String(kind) + suffix);
    };
    const QString sub = name("folder");
    if (QDir().mkpath(sub))
        made.push_back({QStringLiteral("folder"), sub});
#ifdef Q_OS_UNIX
    const QString pipe = name("pipe");
    if (::mkfifo(QFile::encodeName(pipe).constData(), 0600) == 0) {
        made.push_back({QStringLiteral("pipe"), pipe});
        // Tried only once the pipe stands, so this link has a target from the start.
        const QString link = name("link");
        if (QFile::link(pipe, link))
            made.push_back({QStringLiteral("link to a pipe"), link});
    }
    // The zero device: endless zeros to a reader, a sink to a writer.
    const QString device = name("device");
    // Fails where the process may not make device nodes; the entry is then left out.
    if (::mknod(QFile::encodeName(device).constData(), S_IFCHR | 0600, makedev(1, 5)) == 0)
        made.push_back({QStringLiteral("device"), device});
#endif
    return made;
}

std::vector<NonRegularFile> make_broken_links(
    const QString &folder, const QString &stem, const QString &suffix)
{
    std::vector<NonRegularFile> made;
    const QDir dir(folder);
    const QString loop = dir.filePath(stem + QStringLiteral("-loop") + suffix);
    // The link's target is its own path, so following it never arrives at a file.
    if (QFile::link(loop, loop))
        made.push_back({QStringLiteral("link loop"), loop});
    const QString dangling = dir.filePath(stem + QStringLiteral("-dangling") + suffix);
    if (QFile::link(dir.filePath(stem + QStringLiteral("-nowhere") + suffix), dangling))
        made.push_back({QStringLiteral("dangling link"), dangling});
    return made;
}

bool still_not_regular(const NonRegularFile &file)
{
#ifdef Q_OS_UNIX
    struct stat status
    {
    };
    // lstat looks at the entry itself; stat would follow a link and report the pipe behind it.
    if (::lstat(QFile::encodeName(file.path).constData(), &status) != 0)
        return false;
    if (file.kind == QLatin1String("folder"))
        return S_ISDIR(status.st_mode);
    if (file.kind == QLatin1String("pipe"))
        return S_ISFIFO(status.st_mode);
    if (file.kind == QLatin1String("device"))
        return S_ISCHR(status.st_mode);
    struct stat target
    {
    };
    // The name must still be a link and what it leads to must still be a pipe, hence one look
    // without following and one with it.
    return S_ISLNK(status.st_mode) && ::stat(QFile::encodeName(file.path).constData(), &target) == 0
        && S_ISFIFO(target.st_mode);
#else
    return QFileInfo(file.path).isDir();
#endif
}

} // namespace test
