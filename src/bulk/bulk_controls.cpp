#include "bulk/bulk_controls.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

namespace bulk {

KeyCodeFilter::KeyCodeFilter(std::function<bool(int)> accepted, QObject *parent)
    : QObject(parent)
    , accepted_(std::move(accepted))
{ }

void KeyCodeFilter::install(QWidget *box, std::function<bool(int)> accepted)
{
    box->installEventFilter(new KeyCodeFilter(std::move(accepted), box));
}

bool KeyCodeFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        int code = -1;
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            code = 13;
        else if (!key->text().isEmpty())
            code = key->text().at(0).unicode();
        if (code >= 0 && !accepted_(code))
            return true;
    }
    return QObject::eventFilter(watched, event);
}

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
