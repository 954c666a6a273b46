/*
 * Lets the user edit forty bank names in line edits and copies them to the workspace on Ok.
 * build_panel creates the boxes in two panels of twenty and records each in name_boxes_ by bank
 * number; show_bank_names, run_tool and box_texts go through that array, so both panels must exist
 * before they run. The tools change only the boxes: until ok() the workspace keeps its names and
 * its global flag, and Cancel drops the edits.
 */
#include "tools/bank_names_dialog.h"

#include "core/control_names.h"
#include "editors/cell_editing.h"
#include "model/workspace.h"
#include "ui/button_colour.h"
#include "ui/key_code_filter.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tools {

namespace {

// Integer division: 7730 twips at 15 to the pixel give 515.
constexpr int window_width_px = 7730 / 15;

// The tool frame's four rows of three, by `Command3` index; -1 is Ok (`Command1`).
constexpr int tool_rows[4][3] = {{8, 10, 2}, {6, 1, 7}, {4, 0, 9}, {3, 5, -1}};

} // namespace

BankNamesDialog::BankNamesDialog(model::Workspace &ws, QWidget *parent)
    : QDialog(parent)
    , ws_(ws)
    , width_(ws.constants().alpha_tag_length)
{
    setObjectName(QStringLiteral("frm_banknames"));
    setWindowTitle(QStringLiteral("Setup Banks: (software only!)"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(build_panel(0));
    // Banks 20..39 are kept and stored like the others, on a panel that is never shown.
    build_panel(20)->hide();

    global_names_check_ = new QCheckBox(QStringLiteral("Use Global Banknames"), this);
    global_names_check_->setObjectName(QStringLiteral("Check1"));
    layout->addWidget(global_names_check_);

    auto *bottom = new QHBoxLayout;
    // Fixed here because the note's width below subtracts it: 4020 / 15 = 268 pixels, less the
    // left margin, less 6.
    bottom->setSpacing(6);
    auto *length_note = new QLabel(QStringLiteral("Maximum 16 characters."), this);
    length_note->setObjectName(QStringLiteral("Label3"));
    // The tool frame stands at x = 4020 twips; the note fills the room left of it.
    length_note->setFixedWidth(4020 / 15 - layout->contentsMargins().left() - bottom->spacing());
    bottom->addWidget(length_note, 0, Qt::AlignLeft | Qt::AlignBottom);
    auto *frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto *tools = new QGridLayout(frame);
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 3; ++c) {
            // Row 0 holds 8, 10, 2: Copy All, Proper Case, Clear All.
            const int index = tool_rows[r][c];
            QPushButton *button;
            if (index < 0) {
                button = new QPushButton(QStringLiteral("Ok"), frame);
                button->setObjectName(QStringLiteral("Command1"));
                ui::colour_button(button, ui::light_green);
                connect(button, &QPushButton::clicked, this, &BankNamesDialog::ok);
            } else {
                const auto tool = BankNameTool(index);
                button = new QPushButton(bank_name_tool_caption(tool), frame);
                button->setObjectName(core::indexed("Command3", index));
                if (tool == BankNameTool::ClearAll)
                    ui::colour_button(button, ui::light_red);
                else if (tool == BankNameTool::Default)
                    ui::colour_button(button, ui::light_cyan);
                connect(button, &QPushButton::clicked, this, [this, tool] { run_tool(tool); });
            }
            // Push buttons in a dialog are auto-default unless told otherwise, and Enter in a name
            // box would click one.
            button->setAutoDefault(false);
            tools->addWidget(button, r, c);
        }
    }
    bottom->addWidget(frame, 1);
    layout->addLayout(bottom);
    // 7730 twips wide, or wider where the captions need it.
    setMinimumWidth(window_width_px);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    global_names_check_->setChecked(ws_.use_global_bank_names);
    show_bank_names();
}

// Lays twenty boxes out as two blocks of ten rows, each block three grid columns wide for label,
// box and length. For first_box 20 and k = 13 the box is bank 33 in row 3, with its label, box and
// length in columns 3, 4 and 5.
QWidget *BankNamesDialog::build_panel(int first_box)
{
    auto *panel = new QWidget(this);
    panel->setObjectName(first_box == 0 ? QStringLiteral("Picture1") : QStringLiteral("Picture2"));
    auto *grid = new QGridLayout(panel);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setVerticalSpacing(2);
    QFont fixed(QStringLiteral("Courier New"));
    fixed.setStyleHint(QFont::Monospace);
    for (int k = 0; k < 20; ++k) {
        const int i = first_box + k;
        const int row = k % 10;
        const int col = (k / 10) * 3;
        auto *label =
            new QLabel(QStringLiteral("Bank ") + QString::number(i) + QStringLiteral(" :"), panel);
        label->setObjectName(core::indexed("Label1", i));
        auto *box = new QLineEdit(panel);
        box->setObjectName(core::indexed("Text1", i));
        box->setMaxLength(width_);
        box->setFont(fixed);
        // Ten rows to a block and an even first_box put odd banks on odd rows, so the shading runs
        // in stripes across both blocks.
        if (i % 2 == 1) {
            QPalette palette = box->palette();
            palette.setColor(QPalette::Base, ui::light_cyan);
            box->setPalette(palette);
        }
        ui::KeyCodeFilter::install_on_name_box(
            box, editors::key_filter_name, QStringLiteral("Bank name %1").arg(i));
        auto *count = new QLabel(QStringLiteral("0"), panel);
        count->setObjectName(core::indexed("Label2", i));
        count->setFixedWidth(20);
        // textChanged also fires for setText, so the count follows loading and the tools; a box
        // that stays empty keeps the initial 0.
        connect(box, &QLineEdit::textChanged, count,
            [count](const QString &text) { count->setText(QString::number(text.size())); });
        grid->addWidget(label, row, col);
        grid->addWidget(box, row, col + 1);
        grid->addWidget(count, row, col + 2);
        name_boxes_[size_t(i)] = box;
    }
    return panel;
}

// The limit is set before the text because QLineEdit cuts text to its maxLength: at width 16 a
// name of 20 characters raises the limit to 20, a name of 5 leaves it at 16.
void BankNamesDialog::show_bank_names()
{
    for (int i = 0; i < bank_name_boxes; ++i) {
        // A longer name from a system file shows whole; Ok cuts it.
        name_boxes_[size_t(i)]->setMaxLength(std::max(width_, int(ws_.bank_names.value(i).size())));
        name_boxes_[size_t(i)]->setText(ws_.bank_names.value(i));
    }
}

QStringList BankNamesDialog::box_texts() const
{
    QStringList texts;
    for (const QLineEdit *box : name_boxes_)
        texts << box->text();
    return texts;
}

void BankNamesDialog::run_tool(BankNameTool tool)
{
    if (tool == BankNameTool::Cancel) {
        reject();
        return;
    }
    if (tool == BankNameTool::CopyAll) {
        QApplication::clipboard()->setText(bank_names_clipboard_text(box_texts()));
        return;
    }
    for (int i = 0; i < bank_name_boxes; ++i) {
        QLineEdit *box = name_boxes_[size_t(i)];
        const QString text = bank_name_tool_text(tool, box->text(), i, width_);
        // Upper-casing can lengthen a text ("ß" becomes "SS"), so the limit is raised first or
        // setText would cut it. It never comes down here.
        box->setMaxLength(std::max(box->maxLength(), int(text.size())));
        box->setText(text);
    }
}

void BankNamesDialog::ok()
{
    // A working copy: store_bank_names turns its empty entries into blanks, while ws_.bank_names
    // is changed in place.
    QStringList boxes = box_texts();
    store_bank_names(boxes, global_names_check_->isChecked(), ws_.bank_names, width_);
    ws_.use_global_bank_names = global_names_check_->isChecked();
    // The names live in memory only, yet the set-up counts as an unsaved change.
    ws_.mark_changed();
    accept();
}

} // namespace tools
