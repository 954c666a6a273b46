// The pictures of the toolbar buttons, drawn at start so that they need no image files.
#pragma once

#include <QIcon>

namespace app {

enum class ToolbarIcon {
    Open,
    Save,
    Cut,
    Copy,
    Paste,
    CutLine,
    CopyLine,
    PasteLine,
    Delete,
    Fill,
    Check,
    Down,
    Up,
    Web,
    Read,
    Send,
    VirtualControl,
};

QIcon toolbar_icon(ToolbarIcon icon);

} // namespace app
