/*
 * Builds the justify and case dialog and turns its boxes into the arguments of justify_names. The
 * mode given at construction decides which of two groups of choices is shown and, later, which one
 * is read. Apply gathers the ticks and the chosen index and runs the pass through the workspace,
 * leaving the dialog open; Ok does the same, then beeps and closes.
 */
#include "tools/justify_window.h"

#include "core/control_names.h"
#include "core/dialogs.h"
#include "tools/dialog_colours.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tools {

JustifyWindow::JustifyWindow(model::Workspace &ws, JustifyMode mode, QWidget *parent)
    : QDialog(parent)
    , ws_(ws)
    , mode_(mode)
{
    setObjectName(QStringLiteral("frm_justify"));
    setWindowTitle(mode == JustifyMode::Align ? QStringLiteral("Justify Alpha Tags:")
                                              : QStringLiteral("Convert Alpha Tags:"));
    // No control box: the buttons close it.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
        | Qt::MSWindowsFixedSizeDialogHint);
    whiten(this);
    auto *layout = new QVBoxLayout(this);

    auto *select = new QGroupBox(QStringLiteral("Select"), this);
    select->setObjectName(QStringLiteral("Frame1"));
    auto *select_layout = new QVBoxLayout(select);
    // The captions must stay in the order of NameKind, since a box's index is used unchanged as
    // the index into NameKinds: box 3 stands for NameKind::Channel.
    const char *kind_captions[name_kind_count] = {
        "System Names", "Site Names", "Group Names", "Conv frequencies Names", "Talkgroup Names"};
    for (int i = 0; i < name_kind_count; ++i) {
        kinds_[size_t(i)] = new QCheckBox(QString::fromLatin1(kind_captions[i]), select);
        kinds_[size_t(i)]->setObjectName(core::indexed("Check2", i));
        select_layout->addWidget(kinds_[size_t(i)]);
    }
    layout->addWidget(select);

    auto *choices_panel = new QWidget(this);
    choices_panel->setObjectName(QStringLiteral("Picture1"));
    auto *choices_layout = new QVBoxLayout(choices_panel);
    choices_layout->setContentsMargins(0, 0, 0, 0);
    auto *alignment = new QGroupBox(QStringLiteral("Alignment:"), choices_panel);
    alignment->setObjectName(QStringLiteral("Frame2"));
    auto *alignment_layout = new QHBoxLayout(alignment);
    const char *alignment_captions[] = {"Left", "Center", "Right"};
    for (int i = 0; i < 3; ++i) {
        // Made without a parent, the button gets the group box as its parent when the layout takes
        // it. Buttons of one parent exclude each other, so the alignments and the cases each keep
        // a checked button of their own.
        alignments_[size_t(i)] = new QRadioButton(QString::fromLatin1(alignment_captions[i]));
        alignments_[size_t(i)]->setObjectName(core::indexed("Option1", i));
        alignment_layout->addWidget(alignments_[size_t(i)]);
    }
    alignments_[0]->setChecked(true);
    auto *letter_case = new QGroupBox(QStringLiteral("Convert To:"), choices_panel);
    letter_case->setObjectName(QStringLiteral("Frame3"));
    auto *case_layout = new QVBoxLayout(letter_case);
    const char *case_captions[] = {"lower case", "UPPER CASE", "Proper Case", "MiXeD CaSe"};
    for (int i = 0; i < 4; ++i) {
        cases_[size_t(i)] = new QRadioButton(QString::fromLatin1(case_captions[i]));
        cases_[size_t(i)]->setObjectName(core::indexed("Option2", i));
        case_layout->addWidget(cases_[size_t(i)]);
    }
    // Upper case is the starting choice here, index 1, while the alignments start at index 0,
    // Left.
    cases_[1]->setChecked(true);
    choices_layout->addWidget(alignment);
    choices_layout->addWidget(letter_case);
    // Both groups are built in either mode, so the arrays never hold null buttons; only the group
    // of the mode is seen.
    alignment->setVisible(mode == JustifyMode::Align);
    letter_case->setVisible(mode == JustifyMode::Case);
    layout->addWidget(choices_panel);

    auto *buttons_panel = new QWidget(this);
    buttons_panel->setObjectName(QStringLiteral("Picture2"));
    auto *buttons = new QHBoxLayout(buttons_panel);
    buttons->setContentsMargins(0, 0, 0, 0);
    auto *apply_button = new QPushButton(QStringLiteral("Apply"), buttons_panel);
    apply_button->setObjectName(QStringLiteral("Command3"));
    auto *cancel_button = new QPushButton(QStringLiteral("Cancel"), buttons_panel);
    cancel_button->setObjectName(QStringLiteral("Command2"));
    auto *ok_button = new QPushButton(QStringLiteral("Ok"), buttons_panel);
    ok_button->setObjectName(QStringLiteral("Command1"));
    colour_dialog_buttons(apply_button, cancel_button, ok_button, false);
    buttons->addWidget(apply_button);
    buttons->addWidget(cancel_button);
    buttons->addWidget(ok_button);
    layout->addWidget(buttons_panel);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(apply_button, &QPushButton::clicked, this, &JustifyWindow::apply);
    // Reject only closes the dialog; what an earlier Apply changed is not taken back here.
    connect(cancel_button, &QPushButton::clicked, this, &QDialog::reject);
    connect(ok_button, &QPushButton::clicked, this, &JustifyWindow::ok);
}

void JustifyWindow::apply()
{
    // With no box ticked every kind stays false, and justify_names then returns no edit.
    NameKinds kinds {};
    for (int i = 0; i < name_kind_count; ++i)
        kinds[size_t(i)] = kinds_[size_t(i)]->isChecked();
    int option = 0;
    if (mode_ == JustifyMode::Align) {
        // The search stops before the last button, which is taken when none before it is checked,
        // so the index stays in range. In case mode with Proper checked, 0 and 1 are passed over
        // and the option is 2, LetterCase::Proper.
        while (option < 2 && !alignments_[size_t(option)]->isChecked())
            ++option;
    } else {
        while (option < 3 && !cases_[size_t(option)]->isChecked())
            ++option;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The editors were committed before the dialog opened.
    ws_.apply([&] { return justify_names(ws_, kinds, mode_, option); }, model::EditCommit::None);
    // Override cursors are stacked, so the one set above needs exactly one restore.
    QApplication::restoreOverrideCursor();
}

void JustifyWindow::ok()
{
    // Ok runs the pass itself, so Apply need not be pressed first; the beep comes once the pass is
    // over.
    apply();
    core::dialogs().beep();
    accept();
}

} // namespace tools
