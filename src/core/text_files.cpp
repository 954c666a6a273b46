#include "core/text_files.h"

#include "core/latin1.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <cstring>
#include <limits>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace core {

namespace {

#ifdef Q_OS_UNIX

// What stands at a path that is no regular file, as a message says it.
QString not_regular_text(mode_t mode)
{
    if (S_ISDIR(mode))
        return QStringLiteral("it is a folder");
    const char *kind = S_ISFIFO(mode) ? "a FIFO"
        : S_ISSOCK(mode)              ? "a socket"
        : S_ISCHR(mode)               ? "a character device"
        : S_ISBLK(mode)               ? "a block device"
                                      : nullptr;
    if (!kind)
        return QStringLiteral("it is not a regular file");
    return QStringLiteral("it is not a regular file (%1)").arg(QLatin1String(kind));
}

// Why the system could not look at the path (`error`, as its look gave it); nothing when nothing
// stands there.
std::optional<QString> look_failure(const char *name, int error)
{
    switch (error) {
    case ENOENT: {
        // The name stands there; what it links to does not.
        struct stat link;
        if (::lstat(name, &link) == 0 && S_ISLNK(link.st_mode))
            return QStringLiteral("it is a link to a file that does not exist");
        return std::nullopt;
    }
    case ENOTDIR: // a part of the path is a file, so nothing can stand there
        return std::nullopt;
    case ELOOP:
        return QStringLiteral("it is a symbolic link loop");
    case EACCES:
        return QStringLiteral("there is no permission to look at the path");
    default:
        return qt_error_string(error);
    }
}

PathStatus look_at(const QByteArray &name)
{
    PathStatus result;
    struct stat status;
    if (::stat(name.constData(), &status) != 0) {
        if (std::optional<QString> why = look_failure(name.constData(), errno)) {
            result.kind = PathStatus::NoFile;
            result.why = std::move(*why);
        }
        return result;
    }
    result.identity = FileIdentity {quint64(status.st_dev), quint64(status.st_ino)};
    if (!S_ISREG(status.st_mode)) {
        result.kind = PathStatus::NoFile;
        result.why = not_regular_text(status.st_mode);
        return result;
    }
    result.kind = PathStatus::RegularFile;
    result.size = qint64(status.st_size);
    return result;
}

#else

std::optional<QString> not_a_regular_file(const QFileInfo &info)
{
    if (!info.exists())
        return std::nullopt;
    if (info.isDir())
        return QStringLiteral("it is a folder");
    if (!info.isFile())
        return QStringLiteral("it is not a regular file");
    return std::nullopt;
}

#endif

} // namespace

std::optional<QString> not_a_regular_file(const QString &path)
{
#ifdef Q_OS_UNIX
    // A path the system cannot look at is left to the open, which names what is wrong.
    if (path.contains(QChar(0)))
        return std::nullopt;
    struct stat status;
    if (::stat(QFile::encodeName(path).constData(), &status) != 0 || S_ISREG(status.st_mode))
        return std::nullopt;
    return not_regular_text(status.st_mode);
#else
    return not_a_regular_file(QFileInfo(path));
#endif
}

PathStatus look_at_path(const QString &path)
{
    // A name with a NUL in it names no file.
    if (path.isEmpty() || path.contains(QChar(0)))
        return PathStatus();
#ifdef Q_OS_UNIX
    return look_at(QFile::encodeName(path));
#else
    PathStatus result;
    const QFileInfo info(path);
    if (!info.exists()) {
        if (info.isSymLink()) {
            result.kind = PathStatus::NoFile;
            result.why = QStringLiteral("it is a link to a file that does not exist");
        }
        return result;
    }
    if (const std::optional<QString> why = not_a_regular_file(info)) {
        result.kind = PathStatus::NoFile;
        result.why = *why;
        return result;
    }
    result.kind = PathStatus::RegularFile;
    result.size = info.size();
    return result;
#endif
}

std::optional<QString> open_for_writing(QFile &file, QIODevice::OpenMode mode)
{
    if (const std::optional<QString> why = not_a_regular_file(file.fileName()))
        return why;
    if (!file.open(mode | QIODevice::WriteOnly))
        return file.errorString();
    return std::nullopt;
}

namespace {

QString too_large_text(qint64 size_limit)
{
    return QStringLiteral("it is larger than ") + size_limit_text(size_limit)
        + QStringLiteral(", more than any file of its kind holds");
}

} // namespace

#ifdef Q_OS_UNIX

// The reading with the system's own calls: one look at the path, the open, one look at what was
// opened, the reads and the close. A path where nothing stands is missing; one the system cannot
// follow to a file, or a file it cannot open, is refused with what is wrong.
TextFileRead read_text_file(const QString &path, qint64 size_limit)
{
    TextFileRead result;
    // A name with a NUL in it names no file.
    if (path.isEmpty() || path.contains(QChar(0))) {
        result.status = TextFileRead::NotFound;
        return result;
    }
    const QByteArray name = QFile::encodeName(path);
    const PathStatus look = look_at(name);
    const auto refuse = [&result](const QString &why) {
        result.status = TextFileRead::Unreadable;
        result.error = why;
        return result;
    };
    // Nothing but a regular file is opened: a device or a pipe may never end, or never answer.
    if (look.kind == PathStatus::Missing) {
        result.status = TextFileRead::NotFound;
        return result;
    }
    if (look.kind == PathStatus::NoFile)
        return refuse(look.why);
    if (size_limit > 0 && look.size > size_limit)
        return refuse(too_large_text(size_limit));
    const int file = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (file < 0)
        return refuse(qt_error_string(errno));
    struct Closer
    {
        int file;
        ~Closer() { ::close(file); }
    } closer {file};
    // What was opened may not be what was looked at.
    struct stat status;
    if (::fstat(file, &status) != 0)
        return refuse(qt_error_string(errno));
    if (!S_ISREG(status.st_mode))
        return refuse(not_regular_text(status.st_mode));
    // The size measured and one byte more, then the rest of a file that grew meanwhile, up to one
    // byte past the limit: no buffer of the limit's size for a small file.
    const qint64 most = size_limit > 0 ? size_limit + 1 : std::numeric_limits<qsizetype>::max();
    QByteArray bytes(
        qsizetype(std::min<qint64>(qint64(status.st_size) + 1, most)), Qt::Uninitialized);
    qsizetype filled = 0;
    for (;;) {
        if (filled == bytes.size()) {
            if (filled >= most)
                break;
            bytes.resize(qsizetype(std::min<qint64>(qint64(filled) + (1 << 20), most)));
        }
        const ssize_t got = ::read(file, bytes.data() + filled, size_t(bytes.size() - filled));
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return refuse(qt_error_string(errno));
        }
        if (got == 0)
            break;
        filled += qsizetype(got);
    }
    bytes.truncate(filled);
    if (size_limit > 0 && bytes.size() > size_limit)
        return refuse(too_large_text(size_limit));
    result.bytes = std::move(bytes);
    return result;
}

#else

TextFileRead read_text_file(const QString &path, qint64 size_limit)
{
    TextFileRead result;
    const QFileInfo info(path);
    const auto refuse = [&result](const QString &why) {
        result.status = TextFileRead::Unreadable;
        result.error = why;
        return result;
    };
    const PathStatus look = look_at_path(path);
    if (look.kind == PathStatus::Missing) {
        result.status = TextFileRead::NotFound;
        return result;
    }
    if (look.kind == PathStatus::NoFile)
        return refuse(look.why);
    const QString too_large = too_large_text(size_limit);
    if (size_limit > 0 && info.size() > size_limit)
        return refuse(too_large);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return refuse(file.errorString());
    if (size_limit <= 0) {
        result.bytes = file.readAll();
    } else {
        // The size measured and one byte more, then the rest of a file that grew meanwhile, up
        // to one byte past the limit: no buffer of the limit's size for a small file.
        result.bytes = file.read(info.size() + 1);
        while (result.bytes.size() <= size_limit && !file.atEnd()) {
            const QByteArray more =
                file.read(std::min<qint64>(size_limit + 1 - result.bytes.size(), 1 << 20));
            if (more.isEmpty())
                break;
            result.bytes += more;
        }
    }
    if (file.error() != QFileDevice::NoError) {
        result.bytes.clear();
        return refuse(file.errorString());
    }
    if (size_limit > 0 && result.bytes.size() > size_limit) {
        result.bytes.clear();
        return refuse(too_large);
    }
    return result;
}

#endif

QString size_limit_text(qint64 size_limit)
{
    constexpr qint64 kilo = 1024;
    if (size_limit >= kilo * kilo && size_limit % (kilo * kilo) == 0)
        return QString::number(size_limit / (kilo * kilo)) + QStringLiteral(" MB");
    if (size_limit >= kilo && size_limit % kilo == 0)
        return QString::number(size_limit / kilo) + QStringLiteral(" kB");
    return QString::number(size_limit) + QStringLiteral(" bytes");
}

namespace {

const QByteArray utf8_mark("\xEF\xBB\xBF");

} // namespace

QString decode_file_text(const QByteArray &bytes)
{
    if (bytes.startsWith(utf8_mark))
        return QString::fromUtf8(QByteArrayView(bytes).sliced(utf8_mark.size()));
    return from_latin1(bytes);
}

QStringList split_lines(const QString &text)
{
    QStringList lines = text.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (QString &line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    }
    return lines;
}

qsizetype ByteLines::next_of(char c, qsizetype &found) const
{
    if (found < start_) {
        const void *at = std::memchr(bytes_.data() + start_, c, size_t(bytes_.size() - start_));
        found = at ? static_cast<const char *>(at) - bytes_.data() : bytes_.size();
    }
    return found;
}

bool ByteLines::next(QByteArrayView &line)
{
    if (start_ >= bytes_.size())
        return false;
    if (ends_ == LineEnds::CrLfLfOrCr) {
        const qsizetype size = bytes_.size();
        const qsizetype end = std::min(next_of('\r', next_cr_), next_of('\n', next_lf_));
        line = bytes_.sliced(start_, end - start_);
        // CR LF is one line end.
        start_ = end + (end + 1 < size && bytes_[end] == '\r' && bytes_[end + 1] == '\n' ? 2 : 1);
        return true;
    }
    qsizetype end = bytes_.indexOf('\n', start_);
    if (end < 0)
        end = bytes_.size();
    line = bytes_.sliced(start_, end - start_);
    if (line.endsWith('\r'))
        line.chop(1);
    start_ = end + 1;
    return true;
}

void LineWriter::add(const QString &line)
{
    text_ += line;
    text_ += QLatin1String("\r\n");
}

QByteArray LineWriter::bytes() const
{
    return core::to_latin1(text_);
}

std::optional<QByteArray> LineWriter::lossless_bytes() const
{
    if (std::all_of(text_.cbegin(), text_.cend(), [](QChar c) { return c.unicode() <= 255; }))
        return text_.toLatin1();
    if (!QStringView(text_).isValidUtf16())
        return std::nullopt;
    return utf8_mark + text_.toUtf8();
}

TextFileWrite write_text_file(const QString &path, const QByteArray &bytes)
{
    TextFileWrite result;
    if (const std::optional<QString> why = not_a_regular_file(path)) {
        result.error_code = int(QFileDevice::OpenError);
        result.error = *why;
        return result;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        result.error_code = int(file.error());
        result.error = file.errorString();
        return result;
    }
    if (file.write(bytes) != bytes.size()) {
        result.error_code = int(file.error());
        result.error = file.errorString();
        file.cancelWriting();
        return result;
    }
    if (!file.commit()) {
        result.error_code = int(file.error());
        result.error = file.errorString();
        return result;
    }
    result.ok = true;
    return result;
}

QString shown_path(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

} // namespace core
