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
    const int b = BorderSize;
    const int bs = bordered ? 1 : 0;
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(QRect(QPoint(0, 0), size), PicBackground);
    if (b > 0) {
        p.setPen(QPen(BorderColor, 0));
        for (int k = 0; k <= b; ++k)
            outline(p, k, k, W - (k + bs), H - (k + bs));
    }
    if (GridVisible) {
        p.setPen(QPen(GridColor, 0));
        for (int k = 1; k <= 20; ++k)
            outline(p, b, b, (W - 2 * b) / 20 * k, H - 2 * b);
        for (int k = 1; k <= 10; ++k)
            outline(p, b, b, W - 2 * b, (H - 2 * b) / 10 * k);
    }
    if (values.isEmpty() || reso <= 0)
        return;
    const double yu = (H - 2 * b) / 100;
    const double xu = (W - 2 * b) / reso;
    while (values.size() > reso)
        values.removeFirst();
    double from_x = b + 2;
    double from_y = (H - 2 * b) - yu * values.first();
    p.setPen(QPen(PicForeground, 0));
    // A collection shorter than the slots ends the line at its last value.
    for (int k = 1; k <= reso && k <= values.size(); ++k) {
        double x = (W - 2 * b) - (reso - k + 1) * xu + 2;
        double y = (H - 2 * b) - yu * values[k - 1];
        if (x < b)
            x = b;
        if (y < b)
            y = b;
        p.drawLine(QPointF(from_x, from_y), QPointF(x, y));
        from_x = x;
        from_y = y;
    }
}

} // namespace scanner::scope
