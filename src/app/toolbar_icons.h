// The pictures of the toolbar buttons, drawn at start so that they need no image files.
#pragma once

#include <QIcon>
#include <QImage>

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
constexpr int toolbar_icon_count = int(ToolbarIcon::VirtualControl) + 1;

// The pixel format of a pixmap that starts transparent; on the GUI thread.
QImage::Format toolbar_picture_format();
// The picture, drawn on any thread into an image of that format.
QImage draw_toolbar_picture(QImage::Format format, ToolbarIcon icon);
// The icon of the picture; on the GUI thread.
QIcon toolbar_icon(const QImage &picture);

} // namespace app
