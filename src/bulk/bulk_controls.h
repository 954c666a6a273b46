// Pieces the bulk windows share: a key filter that drops the characters a rule refuses, and the
// move of a window by dragging one of its areas with the left button.
#pragma once

#include <QObject>
#include <QPoint>
#include <functional>

class QWidget;

namespace bulk {

// Drops a typed character whose code the rule refuses; keys without text pass.
class KeyCodeFilter : public QObject
{
public:
    KeyCodeFilter(std::function<bool(int code)> accepted, QObject *parent);
    // Installs a filter with the rule on the box.
    static void install(QWidget *box, std::function<bool(int code)> accepted);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::function<bool(int)> accepted_;
};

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
