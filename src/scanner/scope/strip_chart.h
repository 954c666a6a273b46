// clsLineGraph_vc: a framed, gridded strip chart of percentages, the oldest value at the left and
// the newest at the right, one value per slot. The caller owns the values; drawing trims them to
// the number of slots. The virtual control's activity graph draws with it.
#pragma once

#include <QColor>
#include <QList>
#include <QSize>

class QPainter;

namespace scanner::scope {

class StripChart
{
public:
    QColor background = Qt::black;
    QColor foreground = Qt::green;
    int border_size = 0;
    QColor border_color = Qt::red;
    bool grid_visible = false;
    QColor grid_color = Qt::darkCyan;
    int resolution = 720;

    // Repaints the whole picture from the values (oldest first), removing the oldest ones beyond
    // `resolution`. `bordered` is a picture with a border of its own.
    void draw(QPainter &painter, QSize size, QList<double> &values, bool bordered = false) const;
};

} // namespace scanner::scope
