// A page of controls that scrolls where the screen is too small for it. The page asks for its
// whole size, so a window shows it unscrolled wherever the screen has the room.
#pragma once

class QScrollArea;
class QWidget;

namespace ui {

// Puts the page in a frameless scroll area that follows the page's size and asks for all of it.
QScrollArea *scrolled_page(QWidget *page);

} // namespace ui
