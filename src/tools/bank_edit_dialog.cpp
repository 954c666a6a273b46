/*
 * Builds the bank editing dialog and turns its widgets into one BankChoice for
 * apply_bank_operation, which does the work on the group pages and bank names. A user's pick in a
 * list or of an operation sets changes_pending_ and enables Apply; apply() lowers the flag first
 * and disables the button once the operation is done, and ok() applies only while something is
 * pending. The lists hold one item per bank in bank order, so a list index is a bank number.
 * Closing through done() stores the four ticks, which the constructor reads back.
 */
#include "tools/bank_edit_dialog.h"

#include "core/control_names.h"
#include "model/workspace.h"
#include "ui/button_colour.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tools {

BankEditDialog::BankEditDialog(
    model::Workspace &ws, core::GroupPages &pages, grid::RecordRoom room, QWidget *parent)
    : QDialog(parent)
    , ws_(ws)
    , pages_(pages)
    , room_(std::move(room))
{
    setObjectName(QStringLiteral("frm_bankedit"));
    setWindowTitle(QStringLiteral("Edit Memory Banks"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
        | Qt::WindowCloseButtonHint);
    QFont tahoma(QStringLiteral("Tahoma"));
    tahoma.setPointSizeF(8.25);
    setFont(tahoma);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    auto *layout = new QVBoxLayout(this);
    // The designed client area is the least; captions in a wider font widen it.
    setMinimumSize(4560 / 15, 3900 / 15);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    auto *lists = new QGridLayout;
    // Designed sizes are twips at 15 to the pixel: (1020 - 120) / 15 is 60 pixels.
    lists->setColumnMinimumWidth(0, (1020 - 120) / 15);
    const char *list_captions[] = {"&Load Bank:", "&Save Bank:"};
    for (int i = 0; i < 2; ++i) {
        auto *label = new QLabel(QLatin1String(list_captions[i]), this);
        label->setObjectName(core::indexed("Label1", i));
        auto *list = new QComboBox(this);
        list->setObjectName(core::indexed("Combo1", i));
        list->setMinimumWidth(3375 / 15);
        label->setBuddy(list);
        // activated comes from a user's pick only, so the setCurrentIndex calls in the constructor
        // and in apply() leave the pending flag alone.
        connect(list, &QComboBox::activated, this, &BankEditDialog::choose);
        lists->addWidget(label, i, 0);
        lists->addWidget(list, i, 1);
        bank_labels_[size_t(i)] = label;
        bank_lists_[size_t(i)] = list;
    }
    tag_check_ = new QCheckBox(QStringLiteral("Include Bank Tag"), this);
    tag_check_->setObjectName(QStringLiteral("check3d1"));
    lists->addWidget(tag_check_, 2, 1);
    layout->addLayout(lists);

    const auto frame = [this, layout](const char *name, const char *caption) {
        auto *box = new QGroupBox(QLatin1String(caption), this);
        box->setObjectName(QLatin1String(name));
        // Without its own fill the box would let the colour band from paintEvent show through
        // where they overlap.
        box->setAutoFillBackground(true);
        layout->addWidget(box);
        return new QHBoxLayout(box);
    };
    QHBoxLayout *data = frame("frame3d3", "Data:");
    const char *data_captions[] = {"Frequencies", "Talkgroups", "Trunk Settings"};
    for (int i = 0; i < 3; ++i) {
        auto *box = new QCheckBox(QLatin1String(data_captions[i]), this);
        box->setObjectName(core::indexed("check3d2", i));
        data->addWidget(box);
        data_checks_[size_t(i)] = box;
    }
    QHBoxLayout *options = frame("frame3d2", "Option:");
    const char *option_captions[] = {"Copy", "Move", "Swap", "Insert"};
    for (int i = 0; i < 4; ++i) {
        auto *option = new QRadioButton(QLatin1String(option_captions[i]), this);
        option->setObjectName(core::indexed("option3d1", i));
        connect(option, &QRadioButton::clicked, this, [this, i] { choose_operation(i); });
        // The button moves to the group box when the layout takes it; as siblings there, the four
        // exclude one another.
        options->addWidget(option);
        operation_options_[size_t(i)] = option;
    }
    // setChecked emits no clicked signal, so Copy starts selected without enabling Apply.
    operation_options_[0]->setChecked(true);

    QHBoxLayout *commands = frame("frame3d1", "Commands:");
    apply_button_ = new QPushButton(QStringLiteral("&Apply"), this);
    apply_button_->setObjectName(QStringLiteral("Command1"));
    ui::colour_button(apply_button_, ui::light_cyan);
    connect(apply_button_, &QPushButton::clicked, this, &BankEditDialog::apply);
    auto *cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("Command2"));
    ui::colour_button(cancel, ui::light_red);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto *ok_button = new QPushButton(QStringLiteral("Ok"), this);
    ok_button->setObjectName(QStringLiteral("command3"));
    ui::colour_button(ok_button, ui::light_green);
    connect(ok_button, &QPushButton::clicked, this, &BankEditDialog::ok);
    commands->addWidget(apply_button_);
    commands->addStretch();
    commands->addWidget(cancel);
    commands->addStretch();
    commands->addWidget(ok_button);

    fill_bank_lists();
    for (QComboBox *list : bank_lists_)
        list->setCurrentIndex(0);
    apply_button_->setEnabled(false);
    changes_pending_ = false;
    const BankEditTicks ticks = load_bank_edit_ticks();
    data_checks_[0]->setChecked(ticks.frequencies);
    data_checks_[1]->setChecked(ticks.talkgroups);
    data_checks_[2]->setChecked(ticks.trunk_settings);
    tag_check_->setChecked(ticks.tag);
}

// clear() drops the selection of both lists, so the constructor and apply() set the indexes again
// afterwards.
void BankEditDialog::fill_bank_lists()
{
    const QStringList items =
        bank_list_items(pages_, ws_.bank_names, ws_.constants().group_count - 1);
    for (QComboBox *list : bank_lists_) {
        list->clear();
        list->addItems(items);
    }
}

void BankEditDialog::choose()
{
    changes_pending_ = true;
    apply_button_->setEnabled(true);
}

// Hides the target list, its label and the tag box for Insert and brings them back for the other
// three. A hidden widget keeps its value, and choice() still reads it.
void BankEditDialog::choose_operation(int index)
{
    choose();
    // Insert works on the source bank alone.
    const bool target_row = BankOperation(index) != BankOperation::Insert;
    bank_labels_[1]->setVisible(target_row);
    bank_lists_[1]->setVisible(target_row);
    tag_check_->setVisible(target_row);
}

BankChoice BankEditDialog::choice() const
{
    BankChoice c;
    c.source = bank_lists_[0]->currentIndex();
    c.target = bank_lists_[1]->currentIndex();
    for (int i = 0; i < 4; ++i) {
        if (operation_options_[size_t(i)]->isChecked())
            c.operation = BankOperation(i);
    }
    c.frequencies = data_checks_[0]->isChecked();
    c.talkgroups = data_checks_[1]->isChecked();
    c.trunk_settings = data_checks_[2]->isChecked();
    c.tag = tag_check_->isChecked();
    return c;
}

// The pending flag goes down before the operation runs. When the result is not Done, the lists and
// the enabled Apply button stay as they are, yet a following Ok closes without trying the same
// operation again.
void BankEditDialog::apply()
{
    changes_pending_ = false;
    // Read before the lists are refilled below: the same c puts both selections back.
    const BankChoice c = choice();
    const BankApplyOutcome outcome = apply_bank_operation(pages_, ws_.bank_names, c,
        ws_.constants().group_count, room_, bank_record_lines(ws_.tv_data, pages_));
    if (outcome.result != BankApplyResult::Done)
        return;
    // The grids reach the data tree at the group editor's next commit; the system they belong
    // to has unsaved changes from now on.
    if (outcome.grids_changed) {
        const int system = pages_.loaded_system();
        ws_.apply(
            [system]() -> std::optional<model::Edit> {
                model::Edit edit;
                edit.systems.push_back(system);
                edit.refresh = model::EditRefresh::None;
                return edit;
            },
            model::EditCommit::None);
    }
    // Names and empty marks may have changed with the operation, so the item texts are rebuilt.
    fill_bank_lists();
    bank_lists_[0]->setCurrentIndex(c.source);
    bank_lists_[1]->setCurrentIndex(c.target);
    changes_pending_ = false;
    apply_button_->setEnabled(false);
}

// After a completed Apply nothing is pending, so Ok only closes; running a Swap a second time
// would exchange the banks back.
void BankEditDialog::ok()
{
    if (changes_pending_)
        apply();
    accept();
}

// accept(), reject() and the window's close button all end here, so the ticks are stored after a
// Cancel as well.
void BankEditDialog::done(int result)
{
    save_bank_edit_ticks({data_checks_[0]->isChecked(), data_checks_[1]->isChecked(),
        data_checks_[2]->isChecked(), tag_check_->isChecked()});
    QDialog::done(result);
}

// The band goes on after the dialog's own painting and before Qt paints the child widgets, which
// therefore lie on top of it.
void BankEditDialog::paintEvent(QPaintEvent *event)
{
    QDialog::paintEvent(event);
    QPainter painter(this);
    paint_bank_edit_gradient(painter, width(), height());
}

} // namespace tools
