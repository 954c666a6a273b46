// Where the main window goes at start-up, from the placement the store holds. The store keeps the
// frame's position and the client size, the same kind the start applies, so a close and restart
// without a move gives the same values back under a window manager as without one.
#pragma once

#include "app/startup_settings.h"

#include <QList>
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

namespace app {

// What the start applies: the frame's top-left (QWidget::move) and the client size
// (QWidget::resize), in pixels.
struct AppliedGeometry
{
    QPoint frame_position;
    QSize client_size;
    bool operator==(const AppliedGeometry &) const = default;
};

// The geometry the stored placement gives a window that now stands at `frame_position` with
// `client_size` (values the store does not give stay so). `frame` is the frame around the client
// (none without a window manager, or before the window was first shown); `menu_height` the menu
// bar's; `screens` the available geometry of each screen, the first the primary.
// - The client plus its frame never exceeds the available size of the window's screen, and the
//   window of a first start (no stored size) fits within it from its position.
// - When the title bar or the menu bar would lie off every screen, the window is pulled back onto
//   the screen it was on (the one holding most of it, else the nearest).
AppliedGeometry applied_geometry(const WindowPlacement &placement, QPoint frame_position,
    QSize client_size, const QMargins &frame, int menu_height, const QList<QRect> &screens);

} // namespace app
