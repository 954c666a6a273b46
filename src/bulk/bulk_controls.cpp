/*
 * Moves a window when a watched area of it is dragged, by filtering that area's mouse events. A
 * press first offers the move to the platform; if that fails, the grab point is kept and later
 * moves follow it until release.
 */
#include "bulk/bulk_controls.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

namespace bulk {

WindowDrag::WindowDrag(QWidget *window)
    : QObject(window)
    , window_(window)
{ }

void WindowDrag::watch(QWidget *area)
{
    area->installEventFilter(this);
}

bool WindowDrag::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->buttons() != Qt::LeftButton)
            break;
        QWindow *handle = window_->windowHandle();
        if (system_move_ && handle && handle->startSystemMove())
            return true;
        dragging_ = true;
        // A press at (110, 60) on a window at (100, 50) gives (10, 10), which each move subtracts
        // from the pointer.
        grab_ = mouse->globalPosition().toPoint() - window_->pos();
        return true;
    }
    case QEvent::MouseMove: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (dragging_ && mouse->buttons() == Qt::LeftButton) {
            window_->move(mouse->globalPosition().toPoint() - grab_);
            return true;
        }
        break;
    }
    case QEvent::MouseButtonRelease:
        dragging_ = false;
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace bulk
