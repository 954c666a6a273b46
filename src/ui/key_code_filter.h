// A key filter for text boxes: a typed character whose code the rule refuses is dropped; keys
// without text pass.
#pragma once

#include <QObject>
#include <QString>
#include <functional>

class QKeyEvent;
class QLineEdit;
class QWidget;

namespace ui {

// The editing shortcuts (paste, copy, cut, undo, redo, select all) are no typed characters,
// whatever text a platform gives their key presses: the filters let them through.
bool is_editing_shortcut(const QKeyEvent &key);

// The paste key on a line edit whose characters a key rule holds: the clipboard's text goes in at
// the cursor without the characters the rule refuses, nor a comma, CR or LF (no field of a record
// holds one), and a message names the box (`place`) and tells what it took of the text. False
// for any other key, which the caller handles.
bool paste_held_to_rule(QLineEdit *box, const QKeyEvent &key,
    const std::function<bool(int code)> &accepted, const QString &place);

class KeyCodeFilter : public QObject
{
public:
    KeyCodeFilter(std::function<bool(int code)> accepted, QObject *parent);
    // Installs a filter with the rule on the box.
    static void install(QWidget *box, std::function<bool(int code)> accepted);
    // The same on a name box, whose pastes the rule holds too (paste_held_to_rule).
    static void install_holding_pastes(
        QLineEdit *box, std::function<bool(int code)> accepted, const QString &place);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::function<bool(int)> accepted_;
    QString paste_place_; // "" when pastes pass as they are
};

} // namespace ui
