/*
 * Lays out the rebanding dialog: three number boxes with their units, a choice of scope, and
 * Cancel and Apply. The values and the scope are not read back, as Apply is connected to a method
 * that does nothing and leaves the window open. Enter and Escape are swallowed, so the dialog
 * closes by Cancel or its title bar.
 */
#include "tools/reband_window.h"

#include "bulk/bulk_controls.h"
#include "core/control_names.h"
#include "core/settings.h"
#include "editors/cell_editing.h"
#include "tools/dialog_colours.h"

#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tools {

RebandWindow::RebandWindow(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frm_reband"));
    setWindowTitle(QStringLiteral("Rebanding:"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
        | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    whiten(this);
    auto *layout = new QVBoxLayout(this);

    auto *boxes = new QGridLayout;
    const char *captions[] = {"Start Frequency:", "Stop Frequency:", "Shift:"};
    // Only the start frequency comes from the settings; the stop and the shift begin with the same
    // text each time the window is made.
    const QString values[] = {
        core::get_setting(QStringLiteral("rebandstart"), QStringLiteral("866x"), QString()),
        QStringLiteral("869"), QStringLiteral("-15")};
    for (int i = 0; i < 3; ++i) {
        auto *label = new QLabel(QString::fromLatin1(captions[i]), this);
        label->setObjectName(core::indexed("Label1", i));
        auto *box = new QLineEdit(values[i], this);
        box->setObjectName(i < 2 ? core::indexed("Text1", i) : QStringLiteral("Text2"));
        bulk::KeyCodeFilter::install(box, editors::key_filter_number);
        auto *unit = new QLabel(QStringLiteral("MHz"), this);
        // The unit labels carry on the numbering of the captions: row 1 has Label1 indexes 1 and
        // 4. Captions take 0 to 2 and units 3 to 5, which leaves 6 for "Apply To:" below.
        unit->setObjectName(core::indexed("Label1", i + 3));
        boxes->addWidget(label, i, 0);
        boxes->addWidget(box, i, 1);
        boxes->addWidget(unit, i, 2);
    }
    layout->addLayout(boxes);

    // Each call makes a new rule, since one widget can't stand at two places in the layout.
    const auto line = [this] {
        auto *rule = new QFrame(this);
        rule->setFrameShape(QFrame::HLine);
        return rule;
    };
    layout->addWidget(line());
    auto *apply_to = new QLabel(QStringLiteral("Apply To:"), this);
    apply_to->setObjectName(core::indexed("Label1", 6));
    layout->addWidget(apply_to);
    const char *scopes[] = {"Current System", "All System"};
    for (int i = 0; i < 2; ++i) {
        auto *option = new QRadioButton(QString::fromLatin1(scopes[i]), this);
        option->setObjectName(core::indexed("Option1", i));
        // The two options share the dialog as parent and so exclude each other; the current system
        // is chosen at first.
        option->setChecked(i == 0);
        layout->addWidget(option);
    }
    layout->addWidget(line());

    auto *buttons = new QHBoxLayout;
    auto *cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("Command2"));
    auto *apply_button = new QPushButton(QStringLiteral("Apply"), this);
    apply_button->setObjectName(QStringLiteral("Command1"));
    for (QPushButton *button : {cancel, apply_button}) {
        // Push buttons in a dialog are auto-default unless told otherwise, and Enter could then
        // press one.
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(apply_button, &QPushButton::clicked, this, &RebandWindow::apply);
}

void RebandWindow::apply()
{
    // For this scanner family the calculator shifts nothing: no box, grid or record changes.
}

void RebandWindow::keyPressEvent(QKeyEvent *event)
{
    // QDialog would close on Escape and press a default button on Enter. Accepting the event here
    // keeps it from the base class and from the parent widget.
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return
        || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace tools
