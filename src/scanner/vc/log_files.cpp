/*
 * Turns the log grid into the bytes of the history file and of the export, reads a history file
 * back into the grid, and writes files or single lines to disk. The history round trip rests on
 * quoted and ValueReader agreeing: the one wraps each cell and doubles its quotes, the other
 * undoes both and hands the cells out in order. Grid rows are counted from 1 here, so row 0 is
 * neither saved nor overwritten. The two writes of LogFileWriter share one set of paths whose
 * failure has already been told.
 */
#include "scanner/vc/log_files.h"

#include "core/latin1.h"
#include "core/number_text.h"
#include "core/text_files.h"
#include "scanner/vc/activity_log.h"

#include <QFile>
#include <algorithm>

namespace scanner::vc {

namespace {

const char *const width_defaults[log_field_count] = {"500x", "2000x", "1000x", "900x", "900x",
    "900x", "1300x", "1200x", "1200x", "1200x", "1200x", "1200x", "1200x"};

// The doubling comes before the outer quotes go on, so only quotes inside the cell are doubled:
// a"b becomes "a""b".
QString quoted(QString cell)
{
    cell.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + cell + QLatin1Char('"');
}

// The comma-separated values of the history file in order, across line ends: a quoted value
// keeps commas and line breaks inside its quotes and reads a doubled quote as one.
class ValueReader
{
public:
    // Keeps a reference and no copy, so the string must outlive the reader.
    explicit ValueReader(const QString &text)
        : text_(text)
    { }

    bool at_end()
    {
        skip_blanks();
        return pos_ >= text_.size();
    }

    // Reads one cell and the single separator after it, so pos_ then stands at the next cell. Two
    // commas in a row give an empty cell, and a quote that is never closed runs to the end of the
    // text.
    QString next()
    {
        skip_blanks();
        QString value;
        if (pos_ < text_.size() && text_[pos_] == QLatin1Char('"')) {
            ++pos_;
            while (pos_ < text_.size()) {
                const QChar c = text_[pos_++];
                if (c != QLatin1Char('"')) {
                    value += c;
                } else if (pos_ < text_.size() && text_[pos_] == QLatin1Char('"')) {
                    value += c; // doubled
                    ++pos_;
                } else {
                    break;
                }
            }
            // Whatever follows the closing quote up to the separator belongs to no cell.
            while (pos_ < text_.size() && !is_separator(text_[pos_]))
                ++pos_;
        } else {
            while (pos_ < text_.size() && !is_separator(text_[pos_]))
                value += text_[pos_++];
            value = value.trimmed();
        }
        skip_separator();
        return value;
    }

private:
    static bool is_separator(QChar c)
    {
        return c == QLatin1Char(',') || c == QLatin1Char('\r') || c == QLatin1Char('\n');
    }
    void skip_blanks()
    {
        while (pos_ < text_.size() && text_[pos_] == QLatin1Char(' '))
            ++pos_;
    }
    // CR LF counts as one separator. Taken as two, each line end would add an empty cell and shift
    // all later cells by one column.
    void skip_separator()
    {
        if (pos_ >= text_.size())
            return;
        if (text_[pos_] == QLatin1Char(',')) {
            ++pos_;
            return;
        }
        if (text_[pos_] == QLatin1Char('\r'))
            ++pos_;
        if (pos_ < text_.size() && text_[pos_] == QLatin1Char('\n'))
            ++pos_;
    }

    const QString &text_;
    qsizetype pos_ = 0;
};

} // namespace

QByteArray history_file_bytes(const core::TextGrid &rows)
{
    core::LineWriter out;
    for (int r = 1; r <= log_row_count; ++r) {
        QStringList cells;
        for (int c = 0; c < log_field_count; ++c)
            cells << quoted(rows.text(r, c));
        out.add(cells.join(QLatin1Char(',')));
    }
    return out.bytes();
}

void read_history_bytes(const QByteArray &bytes, core::TextGrid &rows)
{
    const QString text = QString::fromLatin1(bytes);
    ValueReader reader(text);
    // Redrawing is off during the 6500 cell writes (500 rows of 13) and then returns to its
    // earlier state, so a caller that had it off keeps it off.
    const bool redraw = rows.redraw();
    rows.set_redraw(false);
    for (int r = 1; r <= log_row_count; ++r) {
        for (int c = 0; c < log_field_count; ++c)
            rows.set_text(r, c, reader.at_end() ? QString() : reader.next());
    }
    rows.set_redraw(redraw);
}

QByteArray saved_log_bytes(const core::TextGrid &rows)
{
    core::LineWriter out;
    out.add(saved_log_title);
    out.add(log_header);
    for (int r = 1; r <= log_row_count; ++r) {
        QString line;
        for (int c = 0; c < log_field_count; ++c)
            line += rows.text(r, c) + QLatin1Char(',');
        out.add(line);
    }
    return out.bytes();
}

QString history_column_default(int col)
{
    return QLatin1String(width_defaults[std::clamp(col, 0, log_field_count - 1)]);
}

// Column 0 is clamped: 50 gives 100 and 3000 gives 1000. The other columns take 1000 for anything
// below 100, so 50 gives 1000, while 12000 is cut to 10000.
int history_column_width(int col, const QString &stored)
{
    const int twips = core::leading_int(stored);
    if (col == 0)
        return std::clamp(twips, 100, 1000);
    if (twips < 100)
        return 1000;
    return std::min(twips, 10000);
}

// The path is marked even when no report is set. It then stays silent until a write to it succeeds
// and removes the mark, after which a new failure is told again.
void LogFileWriter::failed(const QString &path, const QString &why)
{
    if (reported_.contains(path))
        return;
    reported_.insert(path);
    if (report)
        report(QStringLiteral("The file %1 could not be written (%2).")
                   .arg(core::shown_path(path), why));
}

bool LogFileWriter::append_line(const QString &path, const QString &line)
{
    QFile file(path);
    if (const std::optional<QString> why = core::open_for_writing(file, QIODevice::Append)) {
        failed(path, *why);
        return false;
    }
    // One whole line per write, so a reader never sees half a line.
    const QByteArray bytes = core::to_latin1(line) + "\r\n";
    // QFile buffers what it is given, so a write error may show only at the flush; both results
    // decide whether the line counts as written.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        failed(path, file.errorString());
        return false;
    }
    reported_.remove(path);
    return true;
}

bool LogFileWriter::write_file(const QString &path, const QByteArray &bytes)
{
    const core::TextFileWrite written = core::write_text_file(path, bytes);
    if (!written.ok) {
        failed(path, written.error);
        return false;
    }
    reported_.remove(path);
    return true;
}

} // namespace scanner::vc
