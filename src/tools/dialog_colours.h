// The look the tool dialogs share: a white background and the coloured Apply, Cancel and Ok
// buttons, none of which Enter clicks.
#pragma once

class QPushButton;
class QWidget;

namespace tools {

// Light cyan, red and green (`strong` uses 128 in place of 192).
void colour_dialog_buttons(QPushButton *apply, QPushButton *cancel, QPushButton *ok, bool strong);
void whiten(QWidget *window);

} // namespace tools
