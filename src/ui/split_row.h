// A row of controls in two parts: side by side where the row is wide enough for both, else the
// second part under the first, so that neither is cut or hidden on a small screen.
#pragma once

#include <QWidget>

class QGridLayout;

namespace ui {

class SplitRow : public QWidget
{
public:
    // Which part takes the width the two leave over while they stand side by side.
    enum class Spare { First, Second };

    explicit SplitRow(Spare spare, QWidget *parent = nullptr);

    // Sets a part; a part set before goes out of the row (it is not deleted).
    void set_first(QWidget *part);
    void set_second(QWidget *part);
    // True while both parts stand in one row.
    bool one_row() const { return one_row_; }
    // The row needs no more width than its wider part: narrower than both side by side, it puts
    // them one under the other.
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void arrange(bool one_row);
    int one_row_width() const;

    Spare spare_;
    QGridLayout *grid_;
    QWidget *first_ = nullptr;
    QWidget *second_ = nullptr;
    bool one_row_ = true;
};

} // namespace ui
