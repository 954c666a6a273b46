// Pieces the bulk windows share: a key filter that drops the characters a rule refuses, and the
// move of a window by dragging one of its areas with the left button.
#pragma once

#include "ui/key_code_filter.h"

#include <QObject>
#include <QPoint>
#include <functional>

class QWidget;

namespace bulk {

// The key filter of the boxes, shared with the other windows.
using KeyCodeFilter = ui::KeyCodeFilter;

// The left button pressed alone on a watched area moves its window: through the platform's own
// move where it offers one, else by following the pointer until the button is released.
class WindowDrag : public QObject
{
public:
    explicit WindowDrag(QWidget *window);
    void watch(QWidget *area);
    // Tests follow the pointer themselves.
    void set_system_move(bool on) { system_move_ = on; }
    bool dragging() const { return dragging_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *window_;
    bool system_move_ = true;
    bool dragging_ = false;
    QPoint grab_; // the pointer's place within the window's frame
};

} // namespace bulk
