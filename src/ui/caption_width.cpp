/*
 * Adds up a push button's width from its caption, margins and icon, with the size hint as the
 * upper limit; other buttons give their size hint.
 */
#include "ui/caption_width.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QStyle>
#include <algorithm>

namespace ui {

int caption_width(const QAbstractButton *button)
{
    if (!qobject_cast<const QPushButton *>(button))
        return button->sizeHint().width();
    QString text = button->text();
    // The mnemonic mark is not drawn as a character: "&Apply" is measured as "Apply".
    text.remove(QLatin1Char('&'));
    const QStyle *style = button->style();
    int width = button->fontMetrics().horizontalAdvance(text)
        + style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button)
        + 2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
    if (!button->icon().isNull())
        width += button->iconSize().width() + 4;
    return std::min(width, button->sizeHint().width());
}

} // namespace ui
