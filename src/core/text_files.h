// The program's line files on disk: single-byte Latin-1 text whose lines end with CR LF when
// written and with CR LF or LF when read. A write goes to a temporary file beside the target that
// replaces it only when complete, so a failed write leaves the old file as it was.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace core {

struct TextFileRead
{
    enum Status { Ok, NotFound, Unreadable };
    Status status = Ok;
    QByteArray bytes;
    QString error; // why it could not be read
};
// Reads a regular file whole. Anything else (a folder, a device, a pipe) is unreadable without
// being opened, so that neither an endless device nor a pipe that never ends can hold the
// program. A `size_limit` above 0 refuses a longer file as unreadable, naming the limit: the
// largest file of its kind, so that a wrong or hostile file cannot fill the memory.
TextFileRead read_text_file(const QString &path, qint64 size_limit = 0);

// A limit in bytes as a message names it: "16 MB", "4 MB", "512 kB".
QString size_limit_text(qint64 size_limit);

// The lines of a text, without their CR LF or LF; the empty text behind a final line end is not
// a line.
QStringList split_lines(const QString &text);

// Collects lines as the file will hold them: Latin-1 (characters above 255 become "?"), each
// line ended by CR LF.
class LineWriter
{
public:
    void add(const QString &line);
    QByteArray bytes() const;

private:
    QString text_;
};

struct TextFileWrite
{
    bool ok = false;
    int error_code = 0; // the file error number
    QString error; // its description
};
TextFileWrite write_text_file(const QString &path, const QByteArray &bytes);

// The path as a message shows it.
QString shown_path(const QString &path);

} // namespace core
