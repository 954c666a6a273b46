#include "ui/column_tool_bar.h"

#include <QImage>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionToolBar>
#include <QToolButton>

namespace ui {

namespace {

// The button that unfolds what a narrow bar hides: the bar's own child of the extension type,
// whatever it is named.
const QToolButton *fold_button(const QToolBar &bar)
{
    for (const QToolButton *button :
        bar.findChildren<const QToolButton *>(Qt::FindDirectChildrenOnly)) {
        if (button->inherits("QToolBarExtension"))
            return button;
    }
    return nullptr;
}

} // namespace

void ColumnToolBar::paintEvent(QPaintEvent *event)
{
    // Only a bar laid across a window, at one device pixel to a pixel, with no handle and with
    // nothing of it folded away (its unfolding paints more), is the same in every column; any
    // other is drawn as the style has it. So is a bar under a style sheet, whose rules may draw
    // borders, gradients and images across it.
    const QToolButton *fold = fold_button(*this);
    if (testAttribute(Qt::WA_StyleSheet) || orientation() != Qt::Horizontal || isWindow()
        || isMovable() || devicePixelRatio() != 1 || height() <= 0 || (fold && fold->isVisible())) {
        QToolBar::paintEvent(event);
        return;
    }
    QStyleOptionToolBar option;
    initStyleOption(&option);
    option.rect = QRect(0, 0, 1, height());
    QImage column(1, height(), QImage::Format_ARGB32_Premultiplied);
    column.fill(Qt::transparent);
    {
        QPainter painter(&column);
        style()->drawControl(QStyle::CE_ToolBar, &option, &painter, this);
    }
    QPainter painter(this);
    painter.drawImage(rect(), column);
}

} // namespace ui
