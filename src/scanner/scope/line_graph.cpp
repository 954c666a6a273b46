/*
 * Turns the levels of a sweep into a spectrum trace and works out pixel places for the marker and
 * threshold lines. LineGraph::draw() fills in defaults, paints background, frame and grid in mode
 * 1 only, then plots one segment per step. It also stores visible_count, which place_marker()
 * divides by, so a draw has to come before the marker can be placed.
 */
#include "scanner/scope/line_graph.h"

#include <QImage>
#include <QPainter>
#include <cmath>
#include <vector>

namespace scanner::scope {

namespace {

int px(double v)
{
    return int(round_even(v));
}

void outline(QPainter &p, double x1, double y1, double x2, double y2)
{
    const QPoint a(px(x1), px(y1)), b(px(x2), px(y2));
    p.drawLine(a.x(), a.y(), b.x(), a.y());
    p.drawLine(b.x(), a.y(), b.x(), b.y());
    p.drawLine(b.x(), b.y(), a.x(), b.y());
    p.drawLine(a.x(), b.y(), a.x(), a.y());
}

} // namespace

void LineGraph::draw(QPainter &p, QSize size, const ScopeStatistics &statistics, ScopeView &view,
    int mode, int &start, int &end)
{
    if (vertical_lines == 0)
        vertical_lines = 10;
    if (horizontal_lines == 0)
        horizontal_lines = 10;
    if (max_value == 0)
        max_value = 1024;
    if (view.scope_gain == 0)
        view.scope_gain = 1;
    if (start == 0)
        start = 1;
    if (end == 0 || end > item_count)
        end = item_count;
    visible_count = end - start + 1;

    const double W = size.width();
    const double H = size.height();
    const int b = border_size;
    p.setRenderHint(QPainter::Antialiasing, false);
    if (mode == 1) {
        p.fillRect(QRect(QPoint(0, 0), size), background);
        p.setPen(QPen(border_color, 0));
        outline(p, 0, 0, W - 1, H - 1);
        if (grid_visible) {
            p.setPen(QPen(grid_color, 0));
            // The outlines share their top left corner, so each one adds just its right edge as a
            // new grid line.
            for (int i = 1; i <= 10; ++i)
                outline(p, b, b, (W - 2 * b) / 10 * i, H - 2 * b);
            for (int j = 1; j <= horizontal_lines - 1; ++j)
                outline(p, b, b, W - 2 * b, (H - 2 * b) / horizontal_lines * j);
        }
    }
    // With no items end is 0 and start 1, which leaves 0 visible steps; the division for s needs
    // at least one.
    if (visible_count <= 0)
        return;
    // Pixels per level: H 256 and max_value 1024 give 0.25, so at gain 1, shift 0 and no border a
    // level of 400 lies at y 156.
    const double u = H / max_value;
    const double s = W / visible_count;
    double prev_x = 0, seg_end = 0;
    std::int64_t q = 0;
    // The trace's segments go to the painter at once: one call per segment costs more than
    // drawing it.
    std::vector<QLineF> &segments = trace_segments_;
    segments.clear();
    segments.reserve(size_t(std::max(end - start, 0)));
    const auto &cells = statistics.cells();
    const int with_levels = int(cells.size());
    for (int i = start; i <= end - 1; ++i) {
        const double x = double(round_even((i - start) * s));
        // A step past the end of the table is drawn as level 0.
        const int level = i >= 0 && i < with_levels ? cells[size_t(i)][2] : 0;
        const double y = (H - 2 * b) - view.scope_gain * u * (double(level) + view.scope_shift);
        if (q == 0)
            q = round_even(y);
        // Where steps lie more than a pixel apart, the segment runs on past x: from x 10 to 20, w
        // is 12 and it ends at 26, where the next one starts.
        const double w = x > prev_x + 1 ? x - prev_x + 2 : 0;
        segments.emplace_back(QPointF(seg_end, double(q)), QPointF(x + w / 2, y));
        seg_end = double(round_even(x + w / 2));
        q = round_even(y);
        prev_x = x;
    }
    p.setPen(QPen(QColor(0, 255, 255), 2));
    p.drawLines(segments.data(), int(segments.size()));
}

void LineGraph::place_marker(int n, QSize size)
{
    // Width 500 with 100 visible steps puts n 20 at x 100; without visible steps the marker keeps
    // its place.
    if (visible_count != 0)
        marker_x = float(size.width()) / float(visible_count) * float(n);
}

void LineGraph::place_threshold(int n, QSize size)
{
    // The scale is fixed at 1024 whatever max_value is: height 256 and n 512 give 128.
    threshold_y = size.height() - size.height() / 1024.0 * n;
}

void LineGraph::clear(ScopeStatistics &statistics) const
{
    for (int i = 0; i <= item_count; ++i)
        statistics.set(0, i, 0);
}

void LineGraph::clear_all(ScopeStatistics &statistics) const
{
    for (int i = 0; i <= item_count; ++i)
        for (int c = 0; c < 4; ++c)
            statistics.set(c, i, 0);
}

void LineGraph::clear_peak(ScopeStatistics &statistics) const
{
    for (int i = 0; i <= item_count; ++i)
        statistics.set(2, i, 0);
}

void LineGraph::offset_image(QImage &image, int n)
{
    // The painter writes into the image itself, so the source has to be a separate copy.
    const QImage copy = image.copy();
    QPainter p(&image);
    p.drawImage(QPoint(n, n), copy);
}

} // namespace scanner::scope
