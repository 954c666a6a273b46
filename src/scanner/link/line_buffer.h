// The lines of what the scanner sends, cut out of reads that may end inside a line: each line
// ends with CR, its line feeds are dropped, and the unfinished line waits for the next read. A
// line longer than any answer the scanner gives is noise and is dropped whole, so the buffer
// never holds more than one such line's worth while no CR comes, and each byte is looked at a
// bounded number of times however the stream is cut.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <optional>

namespace scanner {

class LineBuffer
{
public:
    // The scanner's longest answer is a few hundred characters.
    static constexpr qsizetype default_longest_line = 4096;

    explicit LineBuffer(qsizetype longest_line = default_longest_line)
        : longest_line_(longest_line)
    { }

    void add(QByteArrayView bytes);
    // Text that came from the link as Latin-1 (one character one byte).
    void add(QStringView text);
    // The next complete line, without its CR and line feeds; nothing while none is complete.
    std::optional<QString> next_line();
    // The input not yet taken as lines, as it came.
    QByteArray rest() const { return buffer_.mid(start_); }
    bool empty() const { return start_ >= buffer_.size(); }
    // How many bytes of input are not yet taken as lines.
    qsizetype size() const { return buffer_.size() - start_; }
    // True once a line was dropped for its length since the last clear.
    bool dropped_long_line() const { return dropped_; }
    void clear();

private:
    qsizetype longest_line_;
    QByteArray buffer_;
    qsizetype start_ = 0; // where the first line not yet taken begins
    bool skipping_ = false; // the rest of an over-long line is dropped up to its CR
    bool dropped_ = false;
};

} // namespace scanner
