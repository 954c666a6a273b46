/*
 * Tints a push button through a changed copy of its own palette, so its other colours stay.
 */
#include "ui/button_colour.h"

#include <QPushButton>

namespace ui {

void colour_button(QPushButton *button, const QColor &colour)
{
    QPalette palette = button->palette();
    palette.setColor(QPalette::Button, colour);
    button->setPalette(palette);
    button->setAutoFillBackground(true);
    button->setAutoDefault(false);
}

} // namespace ui
