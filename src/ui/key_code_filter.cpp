#include "ui/key_code_filter.h"

#include "core/dialogs.h"
#include "model/field_text.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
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

void KeyCodeFilter::install_holding_pastes(
    QLineEdit *box, std::function<bool(int)> accepted, const QString &place)
{
    auto *filter = new KeyCodeFilter(std::move(accepted), box);
    filter->paste_place_ = place;
    box->installEventFilter(filter);
}

bool paste_held_to_rule(QLineEdit *box, const QKeyEvent &key,
    const std::function<bool(int)> &accepted, const QString &place)
{
    if (!box || !key.matches(QKeySequence::Paste) || box->isReadOnly())
        return false;
    const QClipboard *clipboard = QGuiApplication::clipboard();
    const QString given = clipboard ? clipboard->text() : QString();
    QString held;
    for (const QChar c : given) {
        if (accepted(c.unicode()) && model::is_field_text(QStringView(&c, 1)))
            held += c;
    }
    box->insert(held);
    if (held != given)
        core::dialogs().message(model::changed_texts_message({{place, given, held}}));
    return true;
}

bool KeyCodeFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        int code = -1;
        if (!paste_place_.isEmpty()
            && paste_held_to_rule(
                qobject_cast<QLineEdit *>(watched), *key, accepted_, paste_place_))
            return true;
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
