// Buttons coloured as the dialogs of the tools colour Apply, Cancel and Ok (light cyan, light red,
// light green).
#pragma once

#include <QColor>

class QPushButton;

namespace ui {

inline const QColor light_cyan(192, 255, 255);
inline const QColor light_red(255, 192, 192);
inline const QColor light_green(192, 255, 192);

// The button's face in the colour; it is never the dialog's default button, so Enter in a box
// does not press it.
void colour_button(QPushButton *button, const QColor &colour);

} // namespace ui
