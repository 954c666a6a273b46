#include "scanner/scope/waterfall.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace scanner::scope {

Palette build_palette()
{
    const auto r = [](int k) { return int(round_even(255.0 * k / 65)); };
    const auto s = [](int k) { return int(std::floor(255.0 * (64 - k) / 64 + 0.5)); };
    Palette palette {};
    palette[0] = qRgb(0, 0, 255);
    for (int i = 1; i <= 64; ++i)
        palette[size_t(i)] = qRgb(0, r(i - 1), 255);
    for (int i = 65; i <= 128; ++i)
        palette[size_t(i)] = qRgb(0, 255, 255 - r(i - 64));
    for (int i = 129; i <= 192; ++i)
        palette[size_t(i)] = qRgb(r(i - 128), 255, 0);
    for (int i = 193; i <= 255; ++i)
        palette[size_t(i)] = qRgb(255, s(i - 192), 0);
    return palette;
}

QString clswaterfall::init(int width)
{
    width_ = std::max(width, 1);
    capacity_ = height_limit_twips / twips_per_row + 2;
    ring_ = QImage(width_, capacity_, QImage::Format_RGB32);
    ring_.fill(Qt::black);
    origin_ = 0;
    height_twips_ = twips_per_row;
    if (deelfactor == 0)
        deelfactor = 4;
    return steps == 0 ? QStringLiteral("set discrete steps") : QString();
}

QRgb *clswaterfall::row(int y)
{
    return reinterpret_cast<QRgb *>(ring_.scanLine((origin_ + y) % capacity_));
}

const QRgb *clswaterfall::row(int y) const
{
    return reinterpret_cast<const QRgb *>(ring_.constScanLine((origin_ + y) % capacity_));
}

QString clswaterfall::draw(
    const ScopeStatistics &statistics, const ScopeView &view, const Palette &palette)
{
    if (steps == 0)
        return QStringLiteral("set discrete steps!");
    if (ring_.isNull())
        return {};
    QRgb *line = row(1);
    const int w = width_;
    std::fill(line + 1, line + w, palette[0]);
    const double s = double(w) / steps;
    const auto &cells = statistics.cells();
    const int with_levels = int(cells.size());
    int p = 0;
    for (int k = 1; k <= steps - 1; ++k) {
        // (level + shift) / 4 to the nearest integer, halves to even, in integers.
        std::int64_t c = std::int64_t(k < with_levels ? cells[size_t(k)][2] : 0) + view.scope_shift;
        std::int64_t q = c >> 2;
        const std::int64_t r = c & 3;
        if (r == 3 || (r == 2 && (q & 1)))
            ++q;
        const QRgb colour = palette[size_t(std::clamp<std::int64_t>(q, 0, 255))];
        const int x = int(std::lrint(k * s));
        if (x >= 0 && x < w)
            line[x] = colour;
        // A wide step fills its gap to the left.
        for (int i = std::max(p + 1, 0); i < std::min(x, w); ++i)
            line[i] = colour;
        p = x;
    }
    return {};
}

void clswaterfall::Shift(int n, const QString &time_text)
{
    if (ring_.isNull())
        return;
    for (int i = 0; i < n; ++i) {
        if (height_twips_ < height_limit_twips)
            height_twips_ += twips_per_row;
        // Row 0 keeps what it held; everything else moves down one row.
        origin_ = (origin_ + capacity_ - 1) % capacity_;
        std::memcpy(row(0), row(1), size_t(width_) * sizeof(QRgb));
    }
    if (++time_mark_count >= 100) {
        write_text(time_text);
        time_mark_count = 0;
    }
}

void clswaterfall::write_text(const QString &text)
{
    QImage caption(width_, 16, QImage::Format_ARGB32);
    caption.fill(Qt::transparent);
    {
        QPainter p(&caption);
        QFont font = p.font();
        font.setPixelSize(11);
        p.setFont(font);
        p.setPen(Qt::white);
        p.drawText(QRect(15, 0, width_ - 15, 16), Qt::AlignLeft | Qt::AlignTop, text);
    }
    for (int y = 0; y < caption.height() && y + 1 < capacity_; ++y) {
        const QRgb *from = reinterpret_cast<const QRgb *>(caption.constScanLine(y));
        QRgb *to = row(y + 1);
        for (int x = 0; x < width_; ++x)
            if (qAlpha(from[x]) > 127)
                to[x] = qRgb(255, 255, 255);
    }
}

void clswaterfall::clear()
{
    if (!ring_.isNull())
        ring_.fill(Qt::black);
    origin_ = 0;
    height_twips_ = twips_per_row;
}

QRgb clswaterfall::pixel(int x, int y) const
{
    if (ring_.isNull() || x < 0 || x >= width_ || y < 0 || y >= capacity_)
        return qRgb(0, 0, 0);
    return row(y)[x];
}

QImage clswaterfall::rows_image(int first, int count) const
{
    QImage out(std::max(width_, 1), std::max(count, 1), QImage::Format_RGB32);
    out.fill(Qt::black);
    for (int y = 0; y < count; ++y) {
        const int at = first + y;
        if (at < 0 || at >= rows() || ring_.isNull())
            continue;
        std::memcpy(out.scanLine(y), row(at), size_t(width_) * sizeof(QRgb));
    }
    return out;
}

void clswaterfall::load(const QImage &picture)
{
    if (ring_.isNull() || picture.isNull())
        return;
    const QImage source = picture.convertToFormat(QImage::Format_RGB32);
    clear();
    const int count = std::min(source.height(), height_limit_twips / twips_per_row + 1);
    const int w = std::min(source.width(), width_);
    for (int y = 0; y < count; ++y)
        std::memcpy(row(y), source.constScanLine(y), size_t(w) * sizeof(QRgb));
    height_twips_ = std::max(count, 1) * twips_per_row;
}

} // namespace scanner::scope
