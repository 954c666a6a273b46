// The look the two find windows share: a fixed dialog border, Tahoma 8.25, white, a size given in
// twips, centred on the screen and above all other windows.
#pragma once

class QWidget;

namespace tools {

void set_find_window_look(QWidget *window, int width_twips, int height_twips);
// Widens or heightens the fixed size so that every shown control lies within the window with the
// margin kept at the right and at the bottom: a caption wider in this font than in the design
// keeps its whole control in sight.
void hold_all_controls(QWidget *window, int margin_twips);
// Centres the window on the primary screen and puts it above the other windows.
void place_find_window(QWidget *window);

} // namespace tools
