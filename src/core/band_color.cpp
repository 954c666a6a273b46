/*
 * Holds one program-wide band colour, which the setter replaces for later reads.
 */
#include "core/band_color.h"

namespace core {
namespace {
QColor g_band_color(222, 244, 255);
}

QColor grid_band_color()
{
    return g_band_color;
}

void set_grid_band_color(const QColor &color)
{
    g_band_color = color;
}

} // namespace core
