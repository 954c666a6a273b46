/*
 * Gives a window an Escape shortcut that closes it, through an action the window owns.
 */
#include "ui/close_action.h"

#include <QAction>
#include <QWidget>

namespace ui {

QAction *add_close_action(QWidget *window)
{
    auto *close_action = new QAction(QStringLiteral("Close"), window);
    close_action->setObjectName(QStringLiteral("close_window"));
    close_action->setShortcut(Qt::Key_Escape);
    close_action->setShortcutContext(Qt::WindowShortcut);
    QObject::connect(close_action, &QAction::triggered, window, &QWidget::close);
    // The shortcut works only once the action belongs to a widget.
    window->addAction(close_action);
    return close_action;
}

} // namespace ui
