// clsLineGraph: the band scope's spectrum. Draws frame, grid and one trace across the picture
// from the latest level of each sweep step, scaled by the display gain and shift, and keeps the
// places of the marker line and the threshold line the window draws over it.
#pragma once

#include "scanner/scope/sweep_model.h"

#include <QColor>
#include <QLineF>
#include <QSize>
#include <vector>

class QImage;
class QPainter;

namespace scanner::scope {

// The display gain and level shift the graphs share with the window.
struct ScopeView
{
    double scope_gain = 1;
    int scope_shift = 0;
};

class LineGraph
{
public:
    QColor background = Qt::black;
    QColor foreground = Qt::green; // kept only: the trace is always cyan
    int border_size = 0;
    QColor border_color = Qt::black;
    bool grid_visible = false;
    QColor grid_color = Qt::black;
    int max_value = 0; // 0 means 1024
    int vertical_lines = 0; // the vertical grid always has ten divisions
    int horizontal_lines = 0; // 0 means 10
    int item_count = 0;
    int visible_count = 0;
    bool draw_peak = false;
    bool show_background = false;
    bool show_min_level = false;
    bool autoscale = false;
    int grid_mode = 0;

    // The two lines' places in pixels of the picture; -1 before the first placing.
    double marker_x = -1;
    double threshold_y = -1;

    // Prepares the graph (drawpeak off).
    void init() { draw_peak = false; }
    // Frame, grid (mode 1) and the trace of steps start..end-1. start 0 becomes 1, end 0 or past
    // the item count becomes the item count; both are written back.
    void draw(QPainter &painter, QSize size, const ScopeStatistics &statistics, ScopeView &view,
        int mode, int &start, int &end);
    // The marker at step position n; the threshold at level n of 0..1024.
    void place_marker(int n, QSize size);
    void place_threshold(int n, QSize size);
    // Zeroes column 0, columns 0..3, or column 2 for the steps 0..item_count.
    void clear(ScopeStatistics &statistics) const;
    void clear_all(ScopeStatistics &statistics) const;
    void clear_peak(ScopeStatistics &statistics) const;
    // Copies the picture onto itself n pixels right and down.
    static void offset_image(QImage &image, int n);

private:
    std::vector<QLineF> trace_segments_; // kept between draws to spare the allocation
};

} // namespace scanner::scope
