// The window manager's request to close a window (its close button, the task bar's Close), read
// from the window's native events. While a modal box keeps a window from input, Qt lets such a
// request go unseen; a window that must still honour it (a close asked during a load, whose box
// comes up before the request is read) looks at its native events for it.
#pragma once

#include <QByteArray>
#include <QtGlobal>

namespace ui {

class WindowManagerClose
{
public:
    // True when the native event, as QWidget::nativeEvent receives it, asks its window to close.
    // Known on X11 and Windows; elsewhere never true.
    bool asks_to_close(const QByteArray &event_type, const void *message);

private:
    // The X11 names of the request, asked of the display at the first message that may be one.
    quint32 protocols_atom_ = 0;
    quint32 delete_window_atom_ = 0;
    bool atoms_asked_ = false;
};

} // namespace ui
