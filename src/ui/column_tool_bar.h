// A main window's toolbar whose background is the style's own, drawn once into a column one pixel
// wide and stretched across the bar. Drawn straight across a wide bar, the style's blended lines
// go pixel by pixel through the raster engine, which shares so many pixels out to a pool of
// threads that the window's first paint must start; the column gives the same pixels without them.
#pragma once

#include <QToolBar>

namespace ui {

class ColumnToolBar : public QToolBar
{
    Q_OBJECT
public:
    using QToolBar::QToolBar;

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace ui
