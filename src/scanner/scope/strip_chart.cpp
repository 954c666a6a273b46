/*
 * Paints the chart in layers: background, border, grid, then the line through the values. The
 * percentages are scaled to the picture's size less the border. Nothing is kept between calls, but
 * the caller's list is shortened on the way.
 */
#include "scanner/scope/strip_chart.h"

#include <QPainter>
#include <cmath>

namespace scanner::scope {

namespace {

int px(double v)
{
    return int(std::nearbyint(v));
}

void outline(QPainter &p, double x1, double y1, double x2, double y2)
{
    const int l = px(x1), t = px(y1), r = px(x2), b = px(y2);
    p.drawLine(l, t, r, t);
    p.drawLine(r, t, r, b);
    p.drawLine(r, b, l, b);
    p.drawLine(l, b, l, t);
}

} // namespace

void StripChart::draw(QPainter &p, QSize size, QList<double> &values, bool bordered) const
{
    const double W = size.width();
    const double H = size.height();
    const int b = border_size;
    const int border_inset = bordered ? 1 : 0;
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(QRect(QPoint(0, 0), size), background);
    if (b > 0) {
        p.setPen(QPen(border_color, 0));
        for (int k = 0; k <= b; ++k)
            outline(p, k, k, W - (k + border_inset), H - (k + border_inset));
    }
    if (grid_visible) {
        p.setPen(QPen(grid_color, 0));
        // The rectangles share the corner (b, b), so only their right edges move and form the
        // columns: 200 wide without a border, they fall at 10, 20 and so on up to 200.
        for (int k = 1; k <= 20; ++k)
            outline(p, b, b, (W - 2 * b) / 20 * k, H - 2 * b);
        for (int k = 1; k <= 10; ++k)
            outline(p, b, b, W - 2 * b, (H - 2 * b) / 10 * k);
    }
    // Leaves before the division by resolution and before first() meets an empty list.
    if (values.isEmpty() || resolution <= 0)
        return;
    const double y_unit = (H - 2 * b) / 100;
    const double x_unit = (W - 2 * b) / resolution;
    while (values.size() > resolution)
        values.removeFirst();
    double from_x = b + 2;
    double from_y = (H - 2 * b) - y_unit * values.first();
    p.setPen(QPen(foreground, 0));
    // A collection shorter than the slots ends the line at its last value.
    for (int k = 1; k <= resolution && k <= values.size(); ++k) {
        // With W 100, b 0 and 10 slots, k from 1 to 10 gives x 2, 12 and so on up to 92.
        double x = (W - 2 * b) - (resolution - k + 1) * x_unit + 2;
        double y = (H - 2 * b) - y_unit * values[k - 1];
        if (x < b)
            x = b;
        // A value above 100 would leave the picture at the top, so it is held at the border.
        if (y < b)
            y = b;
        p.drawLine(QPointF(from_x, from_y), QPointF(x, y));
        from_x = x;
        from_y = y;
    }
}

} // namespace scanner::scope
