#include "app/window_placement.h"

#include "app/window_layout.h"

#include <algorithm>
#include <limits>

namespace app {

namespace {

// How much of the title bar must stay on a screen to take hold of it with the mouse.
constexpr int min_grab_width = 100;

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
    QRect best = screens.constFirst();
    qint64 best_area = -1;
    qint64 best_distance = std::numeric_limits<qint64>::max();
    for (const QRect &screen : screens) {
        const qint64 shared = area(screen.intersected(window));
        const qint64 distance = squared_distance(screen, window);
        if (shared > best_area || (shared == best_area && distance < best_distance)) {
            best = screen;
            best_area = shared;
            best_distance = distance;
        }
    }
    return best;
}

// True when the title bar and the menu bar lie wholly within the height of a screen with enough of
// their width on it.
bool bars_reachable(const QRect &bars, const QList<QRect> &screens)
{
    const int wanted = std::min(bars.width(), min_grab_width);
    for (const QRect &screen : screens) {
        const QRect shared = screen.intersected(bars);
        if (shared.height() == bars.height() && shared.width() >= wanted)
            return true;
    }
    return false;
}

int clamped(int value, int low, int high)
{
    return std::max(low, std::min(value, std::max(low, high)));
}

} // namespace

AppliedGeometry applied_geometry(const WindowPlacement &placement, QPoint frame_position,
    QSize client_size, const QMargins &frame, int menu_height, const QList<QRect> &screens)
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
        fitted =
            fitted.boundedTo(QSize(screen.right() + 1 - from.x(), screen.bottom() + 1 - from.y()));
    }
    outer.setSize(fitted);

    const QRect bars(
        outer.left(), outer.top(), outer.width(), frame.top() + std::max(menu_height, 1));
    if (!bars_reachable(bars, screens)) {
        outer.moveTopLeft(
            QPoint(clamped(outer.left(), screen.left(), screen.right() + 1 - outer.width()),
                clamped(outer.top(), screen.top(), screen.bottom() + 1 - outer.height())));
    }
    return {outer.topLeft(),
        QSize(std::max(1, outer.width() - frame_extra.width()),
            std::max(1, outer.height() - frame_extra.height()))};
}

} // namespace app
