// The close of a window that may stand without a frame: where no window manager gives it a close
// button (nor the keys that press one), Escape closes it, and its pop-up menu can offer the same.
#pragma once

class QAction;
class QWidget;

namespace ui {

// Adds to the window an action "Close" (object name "close_window") that closes it, triggered by
// Escape while the window is the active one; returned for a menu that offers it.
QAction *add_close_action(QWidget *window);

} // namespace ui
