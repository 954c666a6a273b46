// The dialogs service the program installs: Qt message boxes, input boxes, file and folder
// dialogs, and the desktop's handler for documents and web pages.
#pragma once

#include "core/dialogs.h"

class QWidget;

namespace ui {

// The one Qt dialogs service; the program installs it with core::set_dialogs.
core::Dialogs &qt_dialogs();

// The window that dialogs are centred on when none of the program's windows is active (the main
// window); otherwise a dialog stands over the active window, which raised it.
void set_dialog_parent(QWidget *parent);

} // namespace ui
