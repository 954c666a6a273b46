// The number-base converter `frm_calc`: decimal to hexadecimal and back as the user types, with
// copies to the clipboard. One non-modal window at a time, above the others.
#pragma once

#include <QDialog>

class QLineEdit;

namespace scanner::tables {

class NumberBaseWindow : public QDialog
{
    Q_OBJECT
public:
    explicit NumberBaseWindow(QWidget *parent = nullptr);

    QLineEdit *decimal_box(int i) const { return decimal_row_[i]; }
    QLineEdit *hex_box(int i) const { return hex_row_[i]; }

    // ">> HEX =" and ">> DEC =": recompute, and copy the result when there was an input.
    void to_hex();
    void to_decimal();
    // "Copy" of the decimal row (0) or the hexadecimal row (1).
    void copy_result(int row);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void recompute_hex();
    void recompute_decimal();

    QLineEdit *decimal_row_[2] = {};
    QLineEdit *hex_row_[2] = {};
};

} // namespace scanner::tables
