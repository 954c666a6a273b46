// The colour of every second row of the editing grids: a light blue.
#pragma once

#include <QColor>

namespace core {

inline QColor grid_band_color()
{
    return QColor(222, 244, 255);
}

} // namespace core
