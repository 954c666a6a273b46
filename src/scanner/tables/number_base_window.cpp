/*
 * Shows two rows, each with an input box at index 0 and a result box at index 1, and converts
 * while the user types. A change in either box of a row recomputes that row's result from its
 * input, so the two rows never affect each other. The convert buttons and Enter go through
 * to_hex() and to_decimal(), which also put the result on the clipboard; the Copy buttons and a
 * double click copy without converting.
 */
#include "scanner/tables/number_base_window.h"

#include "scanner/tables/number_base.h"
#include "ui/wait.h"

#include <QApplication>
#include <QClipboard>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpressionValidator>

namespace scanner::tables {

namespace {
// An empty text is passed over, so what the clipboard held before is not wiped.
void copy_text(const QString &text)
{
    if (!text.isEmpty())
        QGuiApplication::clipboard()->setText(text);
}
} // namespace

NumberBaseWindow::NumberBaseWindow(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frm_calc"));
    setWindowTitle(QStringLiteral("DEC HEX converter"));
    setWindowFlags((windowFlags() | Qt::WindowStaysOnTopHint) & ~Qt::WindowMinMaxButtonsHint);
    // The window deletes itself when closed, so it has to be created with new, and pointers to it
    // are invalid afterwards.
    setAttribute(Qt::WA_DeleteOnClose);

    const auto *digits =
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this);
    const auto *hex =
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9A-Fa-f ]*")), this);
    // The event filter is set on all four boxes, which gives the result boxes the same Enter and
    // double-click handling as the inputs.
    const auto box = [this](const QString &name, int length, const QValidator *validator) {
        auto *b = new QLineEdit(this);
        b->setObjectName(name);
        b->setMaxLength(length);
        b->setValidator(validator);
        b->setStyleSheet(QStringLiteral("QLineEdit { color: #00ff00; background: black; }"));
        b->installEventFilter(this);
        return b;
    };
    decimal_row_[0] = box(QStringLiteral("Text1(0)"), decimal_input_length, digits);
    // A seven-digit input gives at most six hexadecimal digits (9999999 is 98967F), so 32
    // characters leave ample room for the result.
    decimal_row_[1] = box(QStringLiteral("Text1(1)"), 32, nullptr);
    hex_row_[0] = box(QStringLiteral("Text2(0)"), hex_input_length, hex);
    hex_row_[1] = box(QStringLiteral("Text2(1)"), 32, nullptr);
    // The result boxes recompute on their own change too, so what is typed there is replaced.
    for (QLineEdit *b : decimal_row_)
        connect(b, &QLineEdit::textChanged, this, &NumberBaseWindow::recompute_hex);
    for (QLineEdit *b : hex_row_)
        connect(b, &QLineEdit::textChanged, this, &NumberBaseWindow::recompute_decimal);

    const auto button = [this](const QString &name, const QString &caption) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(name);
        // Without this, Enter elsewhere in the dialog could press a button that merely happens to
        // be the default.
        b->setAutoDefault(false);
        return b;
    };
    QPushButton *to_hex_button = button(QStringLiteral("Command1"), QStringLiteral(">> HEX ="));
    QPushButton *to_decimal_button = button(QStringLiteral("Command2"), QStringLiteral(">> DEC ="));
    QPushButton *copy_decimal_button =
        button(QStringLiteral("Command3(0)"), QStringLiteral("Copy"));
    QPushButton *copy_hex_button = button(QStringLiteral("Command3(1)"), QStringLiteral("Copy"));
    QPushButton *close_b = button(QStringLiteral("Command4"), QStringLiteral("Close"));
    connect(to_hex_button, &QPushButton::clicked, this, &NumberBaseWindow::to_hex);
    connect(to_decimal_button, &QPushButton::clicked, this, &NumberBaseWindow::to_decimal);
    connect(copy_decimal_button, &QPushButton::clicked, this, [this] { copy_result(0); });
    connect(copy_hex_button, &QPushButton::clicked, this, [this] { copy_result(1); });
    connect(close_b, &QPushButton::clicked, this, &QDialog::close);

    auto *grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("Decimal:"), this), 0, 0);
    grid->addWidget(decimal_row_[0], 0, 1);
    grid->addWidget(to_hex_button, 0, 2);
    grid->addWidget(decimal_row_[1], 0, 3);
    grid->addWidget(copy_decimal_button, 0, 4);
    grid->addWidget(new QLabel(QStringLiteral("Hex:"), this), 1, 0);
    grid->addWidget(hex_row_[0], 1, 1);
    grid->addWidget(to_decimal_button, 1, 2);
    grid->addWidget(hex_row_[1], 1, 3);
    grid->addWidget(copy_hex_button, 1, 4);
    grid->addWidget(close_b, 2, 4);
    // The layout keeps the dialog at its preferred size, so the user cannot resize it.
    grid->setSizeConstraint(QLayout::SetFixedSize);
    ui::set_topmost(this, true);
}

// No value leaves the result box as it is, while an empty text clears it along with the input.
void NumberBaseWindow::recompute_hex()
{
    if (const std::optional<QString> result = decimal_to_hex(decimal_row_[0]->text())) {
        // The result box is itself connected to this slot, so writing to it unblocked would call
        // the slot again from within.
        const QSignalBlocker block(decimal_row_[1]);
        decimal_row_[1]->setText(*result);
    }
}

void NumberBaseWindow::recompute_decimal()
{
    if (const std::optional<QString> result = hex_to_decimal(hex_row_[0]->text())) {
        const QSignalBlocker block(hex_row_[1]);
        hex_row_[1]->setText(*result);
    }
}

// Recomputing first brings the result box up to date before it is copied. With an empty input it
// is cleared and the clipboard stays untouched.
void NumberBaseWindow::to_hex()
{
    recompute_hex();
    if (!decimal_row_[0]->text().isEmpty())
        copy_text(decimal_row_[1]->text());
}

void NumberBaseWindow::to_decimal()
{
    recompute_decimal();
    if (!hex_row_[0]->text().isEmpty())
        copy_text(hex_row_[1]->text());
}

void NumberBaseWindow::copy_result(int row)
{
    copy_text(row == 0 ? decimal_row_[1]->text() : hex_row_[1]->text());
}

bool NumberBaseWindow::eventFilter(QObject *watched, QEvent *event)
{
    // The cast gives null for anything but a line edit, and such events go straight to the base
    // class.
    auto *box = qobject_cast<QLineEdit *>(watched);
    if (box && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Enter converts the row the box belongs to, whether it was pressed in the input or in
            // the result.
            if (box == decimal_row_[0] || box == decimal_row_[1])
                to_hex();
            else
                to_decimal();
            return true;
        }
    }
    // The event ends here, so a double click copies the whole text and does not select a word as
    // usual.
    if (box && event->type() == QEvent::MouseButtonDblClick) {
        copy_text(box->text());
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void NumberBaseWindow::paintEvent(QPaintEvent *event)
{
    // A pale band from almost white at 30 % of the height up to a light cyan at the top.
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    // Whole-number arithmetic: a height of 200 gives a band of 60 pixels. It is painted over the
    // white, which remains visible below it.
    const int band = height() * 3 / 10;
    QLinearGradient gradient(0, band, 0, 0);
    gradient.setColorAt(0, QColor(254, 255, 255));
    gradient.setColorAt(1, QColor(217, 255, 255));
    painter.fillRect(0, 0, width(), band, gradient);
    QDialog::paintEvent(event);
}

} // namespace scanner::tables
