// The program's line files on disk: single-byte Latin-1 text whose lines end with CR LF when
// written and with CR LF or LF when read. A file that must keep characters Latin-1 cannot hold (a
// path in a profile) is UTF-8 behind a byte-order mark instead. A write goes to a temporary file
// beside the target that replaces it only when complete, so a failed write leaves the old file as
// it was.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QString>
#include <QStringList>
#include <optional>

namespace core {

struct TextFileRead
{
    enum Status { Ok, NotFound, Unreadable };
    Status status = Ok;
    QByteArray bytes;
    QString error; // why it could not be read
};
// Why the path is no file the program may read or write: a folder, or anything else that is not
// a regular file (a device, a pipe, a socket), stands there; a link counts as what it points to.
// Nothing for a regular file or a path where nothing stands.
std::optional<QString> not_a_regular_file(const QString &path);

// A file as the system knows it, whatever path names it: the device it lies on and its number
// there. Every path to one file gives the same identity: a link, a hard link, any spelling.
struct FileIdentity
{
    quint64 device = 0;
    quint64 inode = 0;
    bool operator==(const FileIdentity &) const = default;
};

// What stands at a path, from one look of the system's; a link counts as what it points to.
struct PathStatus
{
    enum Kind {
        RegularFile,
        Missing, // nothing stands there
        NoFile, // something stands there that no file can be read from; `why` says what
    };
    Kind kind = Missing;
    QString why; // "it is a folder", "it is not a regular file (a FIFO)", "it is a symbolic link
                 // loop", "it is a link to a file that does not exist", ...
    qint64 size = 0; // of a regular file
    std::optional<FileIdentity> identity; // where the system gives one
};
PathStatus look_at_path(const QString &path);

// Opens the file for writing in the mode (append or truncate) unless something other than a
// regular file stands at its path: neither a device nor a pipe ever takes the program's lines,
// and opening a pipe never waits for its reader. Why it did not open, when it did not.
std::optional<QString> open_for_writing(QFile &file, QIODevice::OpenMode mode);

// Reads a regular file whole. Anything else (a folder, a device, a pipe, a link that leads to no
// file, a path the system may not look at) is unreadable without being opened, its reason named,
// so that neither an endless device nor a pipe that never ends can hold the program. A `size_limit`
// above 0 refuses a longer file as unreadable, naming the limit: the largest file of its kind, so
// that a wrong or hostile file cannot fill the memory.
TextFileRead read_text_file(const QString &path, qint64 size_limit = 0);

// A limit in bytes as a message names it: "16 MB", "4 MB", "512 kB".
QString size_limit_text(qint64 size_limit);

// The text of a file's bytes: UTF-8 behind a byte-order mark (see LineWriter::lossless_bytes),
// else Latin-1, so every older file reads as it always did.
QString decode_file_text(const QByteArray &bytes);

// The lines of a text, without their CR LF or LF; the empty text behind a final line end is not
// a line.
QStringList split_lines(const QString &text);

// Which line ends a reader takes: CR LF or LF, or a lone CR as well (files made on systems that
// end lines with CR alone).
enum class LineEnds { CrLfOrLf, CrLfLfOrCr };

// The same lines of a file's bytes one after the other, as views into them: a reader that keeps
// little of each line makes no list of them all.
class ByteLines
{
public:
    explicit ByteLines(QByteArrayView bytes, LineEnds ends = LineEnds::CrLfOrLf)
        : bytes_(bytes)
        , ends_(ends)
    { }
    bool next(QByteArrayView &line);

private:
    // The place of the first `c` at or after the start of the next line (the end of the bytes
    // when none), found by the C library's search and kept until the lines pass it: a file of
    // lines each ended by one of two characters is searched once for each.
    qsizetype next_of(char c, qsizetype &found) const;

    QByteArrayView bytes_;
    LineEnds ends_;
    qsizetype start_ = 0;
    qsizetype next_cr_ = -1;
    qsizetype next_lf_ = -1;
};

// Collects lines as the file will hold them: Latin-1 (characters above 255 become "?"), each
// line ended by CR LF.
class LineWriter
{
public:
    void add(const QString &line);
    QByteArray bytes() const;
    // The lines with every character kept: Latin-1 when each fits in it, as the files always
    // were, else UTF-8 behind a byte-order mark, which decode_file_text tells apart from Latin-1.
    // Nothing when the text holds what neither form keeps (half a surrogate pair).
    std::optional<QByteArray> lossless_bytes() const;

private:
    QString text_;
};

struct TextFileWrite
{
    bool ok = false;
    int error_code = 0; // the file error number
    QString error; // its description
};
// Writes the file whole or not at all. A target that exists and is no regular file (or a link
// to one) is refused: a save never puts a file in the place of a device or a pipe.
TextFileWrite write_text_file(const QString &path, const QByteArray &bytes);

// The path as a message shows it.
QString shown_path(const QString &path);

} // namespace core
