// Where the main window goes at start-up, from the placement the store holds. The store keeps the
// frame's position and the client size, the same kind the start applies, so a close and restart
// without a move gives the same values back under a window manager as without one.
#pragma once

#include "app/startup_settings.h"

#include <QHash>
#include <QList>
#include <QMargins>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <functional>

class QWidget;
class QWindow;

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
// (none without a window manager, or before the window was first shown); `screens` the available
// geometry of each screen, the first the primary. The client and its frame stand within the
// available area of the window's screen (the one holding most of it, else the nearest): a window
// larger than it is made smaller, one that stands out is moved in, and the window of a first start
// (no stored size) fills it from its position.
AppliedGeometry applied_geometry(const WindowPlacement &placement, QPoint frame_position,
    QSize client_size, const QMargins &frame, const QList<QRect> &screens);

// Where a window goes that stands with its client at `client` inside `frame`, so that all of it
// can be seen on the screen area `available`: its client size no larger than the area leaves
// (and no smaller than `minimum`), its frame moved only as far as it stands out, the title bar
// first.
AppliedGeometry fitted_window(
    const QRect &client, const QMargins &frame, const QRect &available, const QSize &minimum);

// Where a window kept in front of the main window goes so that it does not stand over the main
// window's menu bar and toolbar (`bars`): a frame that covers them moves down to just below
// them; one too tall to stand there whole within the screen area `available` is made shorter,
// though not below `least_height`, and then stands as low as the area lets it. One clear of them
// stays. Returns the frame.
QRect clear_of_bars(
    const QRect &frame, const QRect &bars, const QRect &available, int least_height);

// Makes a modeless window opened from the main window a tool window of it: it stays in front of
// the main window (a window manager keeps a dialog over its owner, not a plain window), keeps its
// title bar buttons, and goes and comes back with the main window.
void make_tool_window(QWidget *window);

// Fits every window of the program but the main window to the screen it shows on: when it shows
// its size is bounded by the screen and, unless it is a dialog its owner centres, its frame is
// put within the screen; once the window manager has framed it (its first exposure) the frame is
// checked again, since a position given before the frame was known places the client.
class WindowFitter : public QObject
{
public:
    // `frame_estimate` gives the frame a window will get while it has none yet (the main
    // window's); `skipped` is fitted by its own rules.
    WindowFitter(
        QWidget *skipped, std::function<QMargins()> frame_estimate, QObject *parent = nullptr);
    ~WindowFitter() override;

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fit_shown(QWidget *window);
    void fit_framed(QWidget *window);

    QPointer<QWidget> skipped_;
    std::function<QMargins()> frame_estimate_;
    // The windows shown and not yet exposed since, by their platform window.
    QHash<QWindow *, QPointer<QWidget>> awaiting_frame_;
};

} // namespace app
