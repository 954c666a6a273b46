// The left mouse button as a hand works it, for the tests that click the way a user does. Each
// event enters where the window system's do, so Qt finds the widget under the pointer, moves the
// focus, tells a double click from two clicks and keeps the events from a window a modal box
// blocks. A hand holds the button a while: after each event the program runs what it set going
// (posted events, queued calls, timers that are due) before the next one comes.
#pragma once

#include <QCoreApplication>
#include <QPoint>
#include <QTest>
#include <QTreeView>
#include <QWidget>
#include <QWindow>

namespace test {

class HandMouse
{
public:
    void press(QWidget *widget, QPoint at) { send(widget, at, QEvent::MouseButtonPress); }
    // The pointer moves to `at`, the button held or not.
    void move(QWidget *widget, QPoint at) { send(widget, at, QEvent::MouseMove); }
    void release(QWidget *widget, QPoint at) { send(widget, at, QEvent::MouseButtonRelease); }

    // A click whose release comes `drift` pixels away from the press, as a hand still moving
    // lets the button go.
    void click(QWidget *widget, QPoint at, QPoint drift = {})
    {
        move(widget, at);
        press(widget, at);
        if (!drift.isNull())
            move(widget, at + drift);
        release(widget, at + drift);
    }

    // Two clicks in a double click's time.
    void double_click(QWidget *widget, QPoint at)
    {
        click(widget, at);
        QTest::lastMouseTimestamp -= QTest::mouseDoubleClickInterval;
        click(widget, at);
    }

private:
    void send(QWidget *widget, QPoint at, QEvent::Type type)
    {
        const bool moving = type == QEvent::MouseMove;
        if (!moving)
            held_ = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
        QWindow *window = widget->window()->windowHandle();
        const QPoint global = widget->mapToGlobal(at);
        // The clock QTest keeps: its own clicks and these never make a double click by chance.
        QTest::lastMouseTimestamp += 1;
        qt_handleMouseEvent(window, window->mapFromGlobal(global), global, held_,
            moving ? Qt::NoButton : Qt::LeftButton, type, Qt::NoModifier,
            QTest::lastMouseTimestamp);
        if (type == QEvent::MouseButtonRelease)
            QTest::lastMouseTimestamp += QTest::mouseDoubleClickInterval;
        QCoreApplication::processEvents();
    }

    Qt::MouseButtons held_ = Qt::NoButton;
};

// A point of a tree view's row: on its top (edge -1), middle (0) or bottom (1) pixel line but one,
// where a hand drifting a few pixels comes to the next row.
inline QPoint row_point(const QTreeView &view, const QModelIndex &index, int edge = 0)
{
    const QRect r = view.visualRect(index);
    return {r.center().x(), edge < 0 ? r.top() + 1 : edge > 0 ? r.bottom() - 1 : r.center().y()};
}

// The middle of the row's branch arrow.
inline QPoint branch_arrow(const QTreeView &view, const QModelIndex &index)
{
    return {view.visualRect(index).left() - view.indentation() / 2, row_point(view, index).y()};
}

} // namespace test
