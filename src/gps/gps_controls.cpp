/*
 * Filters typing in number boxes: digits, point and minus reach the box, while Enter and other
 * printable characters are swallowed by returning true.
 */
#include "gps/gps_controls.h"
#include "core/control_names.h"
#include "ui/key_code_filter.h"

#include <QEvent>
#include <QKeyEvent>

namespace gps {

bool number_key_dropped(int code)
{
    return code == 13 || (code >= 25 && code <= 44) || code == '/' || code > '9';
}

bool NumberKeyFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
        return true;
    // Shortcuts pass before the character test, which could otherwise drop them.
    if (ui::is_editing_shortcut(*key))
        return false;
    const QString text = key->text();
    // Keys without a character (arrows, Delete) and control codes other than Enter pass.
    if (text.size() != 1 || text.at(0).unicode() < 32)
        return false;
    // A comma, 44, is dropped; a minus, 45, passes.
    return number_key_dropped(text.at(0).unicode());
}

} // namespace gps
