/*
 * Computes where windows go so that they stay on a screen and clear of the main window's bars, and
 * applies this as windows show. The calculations work on plain rectangles, with positions meaning
 * the frame's corner and sizes the client's. WindowFitter listens on the application: a Show event
 * fits the window with its known or estimated frame and notes its platform window in
 * awaiting_frame_. The next Expose of that platform window takes the note out and checks the
 * window again with the frame it really got.
 */
#include "app/window_placement.h"

#include "app/window_layout.h"

#include <QApplication>
#include <QDialog>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <limits>

namespace app {

namespace {

qint64 area(const QRect &rect)
{
    return rect.isEmpty() ? 0 : qint64(rect.width()) * rect.height();
}

qint64 squared_distance(const QRect &screen, const QRect &window)
{
    const QPoint d = screen.center() - window.center();
    return qint64(d.x()) * d.x() + qint64(d.y()) * d.y();
}

// The screen that holds most of the window, else the one nearest to it.
QRect screen_of(const QRect &window, const QList<QRect> &screens)
{
    // Needs at least one screen; applied_geometry returns earlier when the list is empty.
    QRect best = screens.constFirst();
    qint64 best_area = -1;
    qint64 best_distance = std::numeric_limits<qint64>::max();
    for (const QRect &screen : screens) {
        const qint64 shared = area(screen.intersected(window));
        const qint64 distance = squared_distance(screen, window);
        // A window off every screen shares 0 with each, so distance decides; on a full tie the
        // earlier screen stays.
        if (shared > best_area || (shared == best_area && distance < best_distance)) {
            best = screen;
            best_area = shared;
            best_distance = distance;
        }
    }
    return best;
}

int clamped(int value, int low, int high)
{
    // With high below low, low wins: clamped(50, 0, -20) gives 0. That keeps the top-left corner
    // of an oversized window in sight.
    return std::max(low, std::min(value, std::max(low, high)));
}

} // namespace

AppliedGeometry applied_geometry(const WindowPlacement &placement, QPoint frame_position,
    QSize client_size, const QMargins &frame, const QList<QRect> &screens)
{
    if (placement.left)
        frame_position.setX(px(*placement.left));
    if (placement.top)
        frame_position.setY(px(*placement.top));
    if (placement.width)
        client_size.setWidth(std::max(1, px(*placement.width)));
    if (placement.height)
        client_size.setHeight(std::max(1, px(*placement.height)));
    if (screens.isEmpty())
        return {frame_position, client_size};

    const QSize frame_extra(frame.left() + frame.right(), frame.top() + frame.bottom());
    QRect outer(frame_position, client_size + frame_extra);
    const QRect screen = screen_of(outer, screens);

    // Nothing larger than the screen: its edges and the status bar would be cut off.
    QSize fitted = outer.size().boundedTo(screen.size());
    if (!placement.size_stored) {
        // A first start fills the screen from where it stands.
        const QPoint from(
            std::max(outer.left(), screen.left()), std::max(outer.top(), screen.top()));
        outer.moveTopLeft(from);
        // Cuts the size to what is left to the right of and below that point: from x 100 on a
        // screen spanning 0 to 1919, at most 1820 pixels. QRect::right() is the last pixel inside,
        // hence the + 1.
        fitted =
            fitted.boundedTo(QSize(screen.right() + 1 - from.x(), screen.bottom() + 1 - from.y()));
    }
    outer.setSize(fitted);

    // The whole window stands on its screen: no title bar above it, no status bar below it, no
    // edge beside it.
    outer.moveTopLeft(
        QPoint(clamped(outer.left(), screen.left(), screen.right() + 1 - outer.width()),
            clamped(outer.top(), screen.top(), screen.bottom() + 1 - outer.height())));
    return {outer.topLeft(),
        QSize(std::max(1, outer.width() - frame_extra.width()),
            std::max(1, outer.height() - frame_extra.height()))};
}

AppliedGeometry fitted_window(
    const QRect &client, const QMargins &frame, const QRect &available, const QSize &minimum)
{
    const QSize frame_extra(frame.left() + frame.right(), frame.top() + frame.bottom());
    // The order matters: the minimum comes after the screen bound and wins over it. With 768
    // pixels available and 40 of frame the client gets at most 728, but a minimum of 800 makes it
    // 800.
    const QSize size = client.size()
                           .boundedTo(available.size() - frame_extra)
                           .expandedTo(minimum)
                           .expandedTo(QSize(1, 1));
    const QSize outer = size + frame_extra;
    // Too large still (its least size is): the title bar and the left edge stay in sight.
    const QPoint from(client.left() - frame.left(), client.top() - frame.top());
    const QPoint position(
        clamped(from.x(), available.left(), available.right() + 1 - outer.width()),
        clamped(from.y(), available.top(), available.bottom() + 1 - outer.height()));
    return {position, size};
}

QRect clear_of_bars(const QRect &frame, const QRect &bars, const QRect &available, int least_height)
{
    if (!frame.intersects(bars))
        return frame;
    const int below = bars.bottom() + 1;
    // With bars ending at 99 and an area from 0 to 767, a frame 700 high shrinks to 668 and stands
    // at 100. If its least height is 700 it keeps 700 and stands at 68, partly over the bars.
    const int height = std::max(std::min(frame.height(), available.bottom() + 1 - below),
        std::min(least_height, frame.height()));
    return {frame.left(), clamped(below, available.top(), available.bottom() + 1 - height),
        frame.width(), height};
}

void make_tool_window(QWidget *window)
{
    const Qt::WindowFlags before = window->windowFlags();
    Qt::WindowFlags flags = (before & ~Qt::WindowType_Mask) | Qt::Dialog | Qt::WindowTitleHint
        | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint;
    if (!before.testFlag(Qt::MSWindowsFixedSizeDialogHint))
        flags |= Qt::WindowMaximizeButtonHint;
    // Changing the flags hides a window already on show, so this belongs before the window is
    // shown.
    window->setWindowFlags(flags);
}

namespace {

bool fitted_kind(const QWidget *window)
{
    if (!window->isWindow())
        return false;
    switch (window->windowType()) {
    case Qt::Popup:
    case Qt::ToolTip:
    case Qt::SplashScreen:
    case Qt::Desktop:
        return false;
    default:
        return !window->isMaximized() && !window->isFullScreen();
    }
}

// The margins are all zero while the window has no frame yet, which the callers test with isNull.
QMargins frame_of(const QWidget *window)
{
    const QRect outer = window->frameGeometry();
    const QRect inner = window->geometry();
    return QMargins(inner.left() - outer.left(), inner.top() - outer.top(),
        outer.right() - inner.right(), outer.bottom() - inner.bottom());
}

QRect available_area(const QWidget *window)
{
    // A window with a parent is measured against its owner's screen, not the one it would open on
    // itself.
    const QWidget *owner = window->parentWidget() ? window->parentWidget()->window() : window;
    const QScreen *screen = owner->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

} // namespace

WindowFitter::WindowFitter(
    QWidget *skipped, std::function<QMargins()> frame_estimate, QObject *parent)
    : QObject(parent)
    , skipped_(skipped)
    , frame_estimate_(std::move(frame_estimate))
{
    // On the application the filter sees the events of other objects too, so qApp must exist
    // before a fitter is made.
    qApp->installEventFilter(this);
}

WindowFitter::~WindowFitter()
{
    qApp->removeEventFilter(this);
}

bool WindowFitter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
        auto *window = static_cast<QWidget *>(watched);
        if (window != skipped_ && fitted_kind(window))
            fit_shown(window);
    } else if (event->type() == QEvent::Expose) {
        // The pointer serves only as a lookup key, so an object that was not noted is simply not
        // found.
        const auto waiting = awaiting_frame_.find(static_cast<QWindow *>(watched));
        if (waiting != awaiting_frame_.end()) {
            const QPointer<QWidget> window = waiting.value();
            // Removed before fitting, so each show gets one correction and an Expose that follows
            // from the move finds nothing.
            awaiting_frame_.erase(waiting);
            if (window && fitted_kind(window))
                fit_framed(window);
        }
    }
    return false;
}

void WindowFitter::fit_shown(QWidget *window)
{
    const QRect available = available_area(window);
    if (available.isEmpty())
        return;
    QMargins frame = frame_of(window);
    const bool framed = !frame.isNull();
    if (!framed && frame_estimate_)
        frame = frame_estimate_();
    const AppliedGeometry fitted =
        fitted_window(window->geometry(), frame, available, window->minimumSize());
    if (fitted.client_size != window->size())
        window->resize(fitted.client_size);
    // A dialog that was not placed is centred on its owner, within the screen, as it shows.
    const bool centred = qobject_cast<QDialog *>(window) && !window->testAttribute(Qt::WA_Moved);
    if (!centred && fitted.frame_position != window->pos())
        window->move(fitted.frame_position);
    if (QWindow *handle = window->windowHandle()) {
        // If the platform window goes before its Expose, its entry goes too; otherwise a stale
        // address could match a later window.
        if (!awaiting_frame_.contains(handle))
            connect(handle, &QObject::destroyed, this,
                [this, handle] { awaiting_frame_.remove(handle); });
        awaiting_frame_.insert(handle, window);
    }
}

void WindowFitter::fit_framed(QWidget *window)
{
    const QMargins frame = frame_of(window);
    const QRect available = available_area(window);
    if (frame.isNull() || available.isEmpty())
        return;
    // A window that fits stays where it is; one that stands out is fitted again with the real
    // frame, centred dialogs included.
    if (available.contains(window->frameGeometry()))
        return;
    const AppliedGeometry fitted =
        fitted_window(window->geometry(), frame, available, window->minimumSize());
    if (fitted.client_size != window->size())
        window->resize(fitted.client_size);
    if (fitted.frame_position != window->pos())
        window->move(fitted.frame_position);
}

} // namespace app
