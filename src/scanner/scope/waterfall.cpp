/*
 * Keeps a scrolling colour history in a ring of pixel rows, where row 0 is the top of the picture.
 * The owner sets steps and calls init, which allocates the ring; then for a sweep draw paints row
 * 1 and shift_rows pushes it down. The column map that draw uses is rebuilt when the step count or
 * width has changed. Reading, saving and loading go through row(), which hides where the ring
 * begins.
 */
#include "scanner/scope/waterfall.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace scanner::scope {

Palette build_palette()
{
    // Dividing by 65 keeps the ramps short of the pure colour the next one starts near: entry 64
    // has green 247, and entry 65 already has green 255 with blue 251.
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

QString Waterfall::init(int width)
{
    width_ = std::max(width, 1);
    // That is 5333 + 2 = 5335 rows. The height can grow to 80010 twips, or 5334 rows, so the ring
    // stays larger than the visible picture.
    capacity_ = height_limit_twips / twips_per_row + 2;
    ring_ = QImage(width_, capacity_, QImage::Format_RGB32);
    ring_.fill(Qt::black);
    origin_ = 0;
    height_twips_ = twips_per_row;
    if (divide_factor == 0)
        divide_factor = 4;
    return steps == 0 ? QStringLiteral("set discrete steps") : QString();
}

QRgb *Waterfall::row(int y)
{
    return reinterpret_cast<QRgb *>(ring_.scanLine((origin_ + y) % capacity_));
}

const QRgb *Waterfall::row(int y) const
{
    return reinterpret_cast<const QRgb *>(ring_.constScanLine((origin_ + y) % capacity_));
}

// Needs steps other than 0, which draw checks first. Step 0 is not mapped. With 10 columns and 4
// steps, steps 1 to 3 land on columns 2, 5 and 8 and fill to their left, so columns 1 to 8 are
// painted and 0 and 9 show no step.
void Waterfall::map_columns()
{
    const int w = width_;
    column_steps_.assign(size_t(w), -1);
    first_mapped_ = w;
    last_mapped_ = -1;
    const double s = double(w) / steps;
    int p = 0;
    for (int k = 1; k <= steps - 1; ++k) {
        const int x = int(std::lrint(k * s));
        // When there are more steps than columns, several land on the same column and the last one
        // wins.
        if (x >= 0 && x < w)
            column_steps_[size_t(x)] = k;
        // A wide step fills its gap to the left.
        for (int i = std::max(p + 1, 0); i < std::min(x, w); ++i)
            column_steps_[size_t(i)] = k;
        p = x;
    }
    // The steps land in order, each filling up to its own column, so the painted columns form
    // one run.
    for (int x = 0; x < w; ++x) {
        if (column_steps_[size_t(x)] >= 0) {
            first_mapped_ = std::min(first_mapped_, x);
            last_mapped_ = x;
        }
    }
    mapped_steps_ = steps;
    mapped_width_ = w;
}

QString Waterfall::draw(
    const ScopeStatistics &statistics, const ScopeView &view, const Palette &palette)
{
    if (steps == 0)
        return QStringLiteral("set discrete steps!");
    if (ring_.isNull())
        return {};
    if (mapped_steps_ != steps || mapped_width_ != width_)
        map_columns();
    QRgb *line = row(1);
    const int w = width_;
    const int first = first_mapped_;
    const int last = last_mapped_;
    const QRgb blank = palette[0];
    // Columns without a step are blue from column 1 on; column 0 keeps its pixel.
    std::fill(line + std::min(1, w), line + std::clamp(first, 1, w), blank);
    // With no mapped column first is the width and last is -1, and the clamps make both fills
    // cover column 1 to the end.
    std::fill(line + std::clamp(last + 1, 1, w), line + w, blank);
    if (last < 0)
        return {};

    const std::int64_t shift = view.scope_shift;
    const QRgb *colours = palette.data();
    // (level + shift) / 4 to the nearest integer, halves to even, in integers.
    const auto colour = [shift, colours](std::int64_t level) {
        const std::int64_t c = level + shift;
        // Adding 1, plus 1 more when the quotient is odd, settles the halves: 2 gives 3 >> 2 = 0,
        // while 6 gives 8 >> 2 = 2.
        const std::int64_t q = (c + 1 + ((c >> 2) & 1)) >> 2;
        return colours[std::clamp<std::int64_t>(q, 0, 255)];
    };
    const auto &cells = statistics.cells();
    const std::array<int, 4> *levels = cells.data();
    const int *step_of = column_steps_.data();
    const int with_levels = int(cells.size());
    // Steps rise from left to right, so the last column has the highest one and a single test
    // clears the whole run for unchecked reads.
    if (step_of[last] < with_levels) {
        for (int x = first; x <= last; ++x)
            line[x] = colour(levels[step_of[x]][2]);
    } else {
        // A level table shorter than the steps: the steps past it show level 0.
        for (int x = first; x <= last; ++x) {
            const int k = step_of[x];
            line[x] = colour(k < with_levels ? levels[k][2] : 0);
        }
    }
    return {};
}

// Call it after draw. The time mark counts calls, not rows, and advances even when n is 0.
void Waterfall::shift_rows(int n, const QString &time_text)
{
    if (ring_.isNull())
        return;
    for (int i = 0; i < n; ++i) {
        if (height_twips_ < height_limit_twips)
            height_twips_ += twips_per_row;
        // Row 0 keeps what it held; everything else moves down one row.
        origin_ = (origin_ + capacity_ - 1) % capacity_;
        // After the origin moves, the old row 0 is row 1 and the new row 0 still holds the oldest
        // row of the ring, so it is overwritten with a copy.
        std::memcpy(row(0), row(1), size_t(width_) * sizeof(QRgb));
    }
    if (++time_mark_count >= 100) {
        write_text(time_text);
        time_mark_count = 0;
    }
}

void Waterfall::write_text(const QString &text)
{
    // The text is drawn on a separate image because neighbouring picture rows may lie at opposite
    // ends of the ring. Just pixels more than half opaque are copied, as solid white.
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

void Waterfall::clear()
{
    if (!ring_.isNull())
        ring_.fill(Qt::black);
    origin_ = 0;
    height_twips_ = twips_per_row;
}

QRgb Waterfall::pixel(int x, int y) const
{
    if (ring_.isNull() || x < 0 || x >= width_ || y < 0 || y >= capacity_)
        return qRgb(0, 0, 0);
    return row(y)[x];
}

QImage Waterfall::rows_image(int first, int count) const
{
    // Copies rows into one contiguous image, undoing the ring's wrap. A count below 1 still gives
    // one black row.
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

void Waterfall::load(const QImage &picture)
{
    if (ring_.isNull() || picture.isNull())
        return;
    const QImage source = picture.convertToFormat(QImage::Format_RGB32);
    // Clearing first resets the origin and leaves black to the right of a narrower picture.
    clear();
    const int count = std::min(source.height(), height_limit_twips / twips_per_row + 1);
    const int w = std::min(source.width(), width_);
    for (int y = 0; y < count; ++y)
        std::memcpy(row(y), source.constScanLine(y), size_t(w) * sizeof(QRgb));
    height_twips_ = std::max(count, 1) * twips_per_row;
}

} // namespace scanner::scope
