#include "ui/key_code_filter.h"

#include <QKeyEvent>
#include <QKeySequence>
#include <QWidget>

namespace ui {

KeyCodeFilter::KeyCodeFilter(std::function<bool(int)> accepted, QObject *parent)
    : QObject(parent)
    , accepted_(std::move(accepted))
{ }

void KeyCodeFilter::install(QWidget *box, std::function<bool(int)> accepted)
{
    box->installEventFilter(new KeyCodeFilter(std::move(accepted), box));
}

bool is_editing_shortcut(const QKeyEvent &key)
{
    for (const auto shortcut : {QKeySequence::Paste, QKeySequence::Copy, QKeySequence::Cut,
             QKeySequence::Undo, QKeySequence::Redo, QKeySequence::SelectAll}) {
        if (key.matches(shortcut))
            return true;
    }
    return false;
}

bool KeyCodeFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        int code = -1;
        if (is_editing_shortcut(*key))
            return QObject::eventFilter(watched, event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            code = 13;
        else if (!key->text().isEmpty())
            code = key->text().at(0).unicode();
        if (code >= 0 && !accepted_(code))
            return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace ui
