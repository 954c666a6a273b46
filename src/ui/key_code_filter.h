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

// A character a name box holds: one its key rule takes (`accepted`), no control character (a
// TAB, a line feed, \x01: the rule passes their codes as editing keys, never as characters of a
// name) and nothing that breaks a record's field.
bool name_character_accepted(QChar c, const std::function<bool(int code)> &accepted);

// The paste key on a line edit whose characters a key rule holds: the clipboard's text goes in at
// the cursor with the characters name_character_accepted takes, as many as the box's length has
// room for, and a message names the box (`place`) and tells what it took of the text when that is
// not the text given. False for any other key, which the caller handles.
bool paste_held_to_rule(QLineEdit *box, const QKeyEvent &key,
    const std::function<bool(int code)> &accepted, const QString &place);

// Holds every other edit of a name box to the same characters and length: the context menu's
// Paste, a drop and an input method's text go in as the paste key's text does, and a message,
// shown once the edit is done, names the box and tells what it took of the text. A validator sees
// every other edit, whatever its road, and drops the characters name_character_accepted refuses.
// Text the program sets passes as it is: it is a name the data or the program gave.
void hold_name_edits(QLineEdit *box, std::function<bool(int code)> accepted, const QString &place);

class KeyCodeFilter : public QObject
{
public:
    KeyCodeFilter(std::function<bool(int code)> accepted, QObject *parent);
    // Installs a filter with the rule on the box.
    static void install(QWidget *box, std::function<bool(int code)> accepted);
    // The same on a name box, whose pastes and every other edit the rule holds too
    // (paste_held_to_rule, hold_name_edits).
    static void install_on_name_box(
        QLineEdit *box, std::function<bool(int code)> accepted, const QString &place);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::function<bool(int)> accepted_;
    QString paste_place_; // "" when pastes pass as they are
};

} // namespace ui
