// The process's memory as Linux tells it (/proc/self): what is resident now, and the most that
// was resident since the peak was last set back. Elsewhere nothing is told, and the tests that
// need it skip.
#pragma once

#include "core/address_sanitizer.h"

#include <QByteArray>
#include <QFile>
#include <optional>

#ifdef Q_OS_LINUX
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace test {

// Whether the process's resident memory tells what the program holds and gives back. Under the
// address sanitizer it does not: its allocator keeps freed memory in quarantine instead of handing
// it back, and its shadow memory grows beside every allocation. The tests that measure it skip
// there, saying why.
#if defined(ZOR_ADDRESS_SANITIZER)
inline constexpr bool resident_memory_holds = false;
#else
inline constexpr bool resident_memory_holds = true;
#endif
inline constexpr const char *resident_memory_does_not_hold =
    "the resident memory cannot measure the program under the address sanitizer, whose allocator "
    "keeps freed memory in quarantine and whose shadow grows beside it";

#ifdef Q_OS_LINUX
// The faults the process took so far that the system served without a read from disk: one a
// small page at the first touch of memory not mapped in yet.
inline long minor_faults()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}
#endif

// The resident bytes now.
inline std::optional<qint64> resident_bytes()
{
#ifdef Q_OS_LINUX
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QList<QByteArray> pages = statm.readAll().split(' ');
    bool ok = false;
    const qint64 resident = pages.size() > 1 ? pages[1].toLongLong(&ok) : 0;
    return ok ? std::optional<qint64>(resident * sysconf(_SC_PAGESIZE)) : std::nullopt;
#else
    return std::nullopt;
#endif
}

// Sets the peak back to what is resident now; false where the system cannot.
inline bool reset_peak_resident()
{
#ifdef Q_OS_LINUX
    const int fd = ::open("/proc/self/clear_refs", O_WRONLY);
    if (fd < 0)
        return false;
    const bool done = ::write(fd, "5", 1) == 1;
    ::close(fd);
    return done;
#else
    return false;
#endif
}

// The bytes of a "Label:   1234 kB" line of a /proc/self file.
inline std::optional<qint64> proc_kilobyte_line(const QString &path, const QByteArray &label)
{
#ifdef Q_OS_LINUX
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    for (const QByteArray &line : file.readAll().split('\n')) {
        if (!line.startsWith(label))
            continue;
        bool ok = false;
        const qint64 kb = line.mid(label.size()).trimmed().split(' ').first().toLongLong(&ok);
        return ok ? std::optional<qint64>(kb * 1024) : std::nullopt;
    }
#else
    Q_UNUSED(path);
    Q_UNUSED(label);
#endif
    return std::nullopt;
}

// The resident bytes now, counted page by page: the running count resident_bytes() reads lags
// behind what another thread maps in.
inline std::optional<qint64> resident_bytes_counted()
{
    return proc_kilobyte_line(QStringLiteral("/proc/self/smaps_rollup"), "Rss:");
}

// The most bytes resident since the start or the last reset_peak_resident.
inline std::optional<qint64> peak_resident_bytes()
{
    return proc_kilobyte_line(QStringLiteral("/proc/self/status"), "VmHWM:");
}

// The bytes of the process's memory that large pages hold now.
inline std::optional<qint64> large_page_bytes()
{
    return proc_kilobyte_line(QStringLiteral("/proc/self/smaps_rollup"), "AnonHugePages:");
}

// The bytes of the process's ranges marked for large pages (the "hg" of their VmFlags), which the
// system's collector keeps filling with large pages while the mark stays.
inline std::optional<qint64> marked_for_large_pages_bytes()
{
#ifdef Q_OS_LINUX
    QFile file(QStringLiteral("/proc/self/smaps"));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    qint64 marked = 0;
    qint64 size = 0;
    for (const QByteArray &line : file.readAll().split('\n')) {
        if (line.startsWith("Size:"))
            size = line.mid(5).trimmed().split(' ').first().toLongLong() * 1024;
        else if (line.startsWith("VmFlags:") && line.mid(8).split(' ').contains("hg"))
            marked += size;
    }
    return marked;
#else
    return std::nullopt;
#endif
}

inline constexpr qint64 megabytes = 1024 * 1024;

} // namespace test
