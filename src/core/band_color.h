// The colour of every second row of the editing grids: a light blue that the start-up sets and the
// grid colouring reads.
#pragma once

#include <QColor>

namespace core {

QColor grid_band_color();
void set_grid_band_color(const QColor &color);

} // namespace core
