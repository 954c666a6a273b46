#include "scanner/link/line_buffer.h"

namespace scanner {

void LineBuffer::add(QByteArrayView bytes)
{
    if (skipping_) {
        const qsizetype cr = bytes.indexOf('\r');
        if (cr < 0)
            return;
        bytes = bytes.sliced(cr + 1);
        skipping_ = false;
    }
    // The lines taken go once they are half the buffer: each byte moves a bounded number of times.
    if (start_ > 0 && start_ >= buffer_.size() / 2) {
        buffer_.remove(0, start_);
        start_ = 0;
    }
    buffer_.append(bytes.data(), bytes.size());
    // The unfinished line is at most the new bytes and the longest line long: looking for its
    // beginning from the end costs no more.
    const qsizetype last_cr = QByteArrayView(buffer_).sliced(start_).lastIndexOf('\r');
    const qsizetype unfinished_from = last_cr < 0 ? start_ : start_ + last_cr + 1;
    if (buffer_.size() - unfinished_from > longest_line_) {
        buffer_.truncate(unfinished_from);
        skipping_ = true;
        dropped_ = true;
    }
}

void LineBuffer::add(QStringView text)
{
    add(QByteArrayView(text.toLatin1()));
}

std::optional<QString> LineBuffer::next_line()
{
    for (;;) {
        const qsizetype cr = buffer_.indexOf('\r', start_);
        if (cr < 0)
            return std::nullopt;
        const QByteArrayView line(buffer_.constData() + start_, cr - start_);
        start_ = cr + 1;
        if (line.size() > longest_line_) {
            dropped_ = true;
            continue;
        }
        QString text = QString::fromLatin1(line);
        text.remove(QLatin1Char('\n'));
        return text;
    }
}

void LineBuffer::clear()
{
    buffer_.clear();
    start_ = 0;
    skipping_ = false;
    dropped_ = false;
}

} // namespace scanner
