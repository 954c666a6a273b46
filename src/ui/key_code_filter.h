// A key filter for text boxes: a typed character whose code the rule refuses is dropped; keys
// without text pass.
#pragma once

#include <QObject>
#include <functional>

class QKeyEvent;
class QWidget;

namespace ui {

// The editing shortcuts (paste, copy, cut, undo, redo, select all) are no typed characters,
// whatever text a platform gives their key presses: the filters let them through.
bool is_editing_shortcut(const QKeyEvent &key);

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

} // namespace ui
