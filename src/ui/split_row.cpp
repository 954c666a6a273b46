/*
 * Keeps two widgets in a two-column grid and moves the second between the first row and a row of
 * its own. Each resize compares the new width with one_row_width(), and arrange() acts only when
 * the answer changes.
 */
#include "ui/split_row.h"

#include <QGridLayout>
#include <QResizeEvent>

namespace ui {

SplitRow::SplitRow(Spare spare, QWidget *parent)
    : QWidget(parent)
    , spare_(spare)
{
    grid_ = new QGridLayout(this);
    grid_->setContentsMargins(0, 0, 0, 0);
    grid_->setSpacing(0);
    // Matches the initial one_row_ of true, since arrange() does nothing until that changes.
    grid_->setColumnStretch(spare_ == Spare::First ? 0 : 1, 1);
}

void SplitRow::set_first(QWidget *part)
{
    if (first_ && first_ != part)
        grid_->removeWidget(first_);
    first_ = part;
    if (part)
        grid_->addWidget(part, 0, 0);
}

void SplitRow::set_second(QWidget *part)
{
    if (second_ && second_ != part)
        grid_->removeWidget(second_);
    second_ = part;
    if (!part)
        return;
    if (part->parentWidget() != this)
        part->setParent(this);
    // arrange() passes the part already held, which must leave its old cell first.
    grid_->removeWidget(part);
    if (one_row_)
        grid_->addWidget(part, 0, 1);
    else
        grid_->addWidget(part, 1, 0, 1, 2);
    // setParent() hides a widget, so it is shown again here.
    part->show();
}

QSize SplitRow::minimumSizeHint() const
{
    QSize least = QWidget::minimumSizeHint();
    int width = 0;
    for (const QWidget *part : {first_, second_}) {
        if (part)
            width = std::max(width, part->minimumSizeHint().width());
    }
    // The grid would ask for both parts side by side, and the row could not shrink far enough to
    // stack them.
    least.setWidth(width);
    return least;
}

int SplitRow::one_row_width() const
{
    // Depends on the parts alone, not on the current arrangement: with 300 and 200, a width of 500
    // gives one row and 499 stacks.
    const int first = first_ ? first_->sizeHint().width() : 0;
    const int second = second_ ? second_->minimumSizeHint().width() : 0;
    return first + second;
}

void SplitRow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    arrange(event->size().width() >= one_row_width());
}

void SplitRow::arrange(bool one_row)
{
    if (one_row == one_row_)
        return;
    // Set before set_second(), which picks the cell from it.
    one_row_ = one_row;
    // Side by side, the part that takes the spare width stretches; one above the other, both
    // stand on the left.
    grid_->setColumnStretch(0, one_row && spare_ == Spare::Second ? 0 : 1);
    grid_->setColumnStretch(1, one_row && spare_ == Spare::Second ? 1 : 0);
    set_second(second_);
    // The row's height changed with its arrangement: the layout around it asks again.
    updateGeometry();
}

} // namespace ui
