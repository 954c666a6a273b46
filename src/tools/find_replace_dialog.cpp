/*
 * Builds the find and replace window and hands its fields to the page functions. The grids on show
 * and the page range are read anew for each action, so the window follows the pages while it stays
 * open. Both actions report through the status hook; a find may also turn the page, and a replace
 * lists the cells it refused. Closing the window repaints the grids.
 */
#include "tools/find_replace_dialog.h"

#include "core/dialogs.h"
#include "core/grid_look.h"
#include "grid/grid_changes.h"
#include "tools/find_window_look.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

namespace tools {

namespace {

// Places a control by its left, top, width and height in twips.
template<typename Control>
Control *place(Control *control, const char *name, int left, int top, int width, int height)
{
    control->setObjectName(QLatin1String(name));
    // A caption wider than its place in the design (another font) keeps its whole text.
    control->setGeometry(core::twips_to_pixels(left), core::twips_to_pixels(top),
        std::max(core::twips_to_pixels(width), control->sizeHint().width()),
        core::twips_to_pixels(height));
    // The control comes back as its own type, so that making, placing and storing it are one
    // expression.
    return control;
}

} // namespace

// The pages and the grid context may be null: the window still opens, and each action tests for
// them before it uses them.
FindReplaceDialog::FindReplaceDialog(model::Workspace &ws, core::EditingState &state,
    core::GroupPages *pages, grid::GridContext *grid_context, QWidget *parent)
    : QDialog(parent)
    , ws_(ws)
    , state_(state)
    , pages_(pages)
    , grid_ctx_(grid_context)
{
    setObjectName(QStringLiteral("frm_find"));
    setWindowTitle(QStringLiteral("Find/Replace Data"));
    set_find_window_look(this, 4515, 2115);

    place(new QLabel(QStringLiteral("Find:"), this), "Label1(0)", 180, 240, 915, 195);
    find_box_ = place(new QLineEdit(this), "Text1", 1260, 180, 1995, 285);
    auto *find_button =
        place(new QPushButton(QStringLiteral("Find >"), this), "Command1", 3420, 180, 975, 315);
    place(new QLabel(QStringLiteral("Replace By:"), this), "Label1(1)", 180, 660, 915, 195);
    replace_box_ = place(new QLineEdit(this), "Text2", 1260, 600, 1995, 285);
    auto *replace_button =
        place(new QPushButton(QStringLiteral("Replace >"), this), "Command2", 3420, 600, 975, 315);
    place(new QLabel(QStringLiteral("In:"), this), "Label1(2)", 180, 1200, 915, 195);
    column_list_ = place(new QComboBox(this), "Combo1", 1260, 1140, 1995, 315);
    place(new QLabel(QStringLiteral("column."), this), "Label1(3)", 3420, 1200, 915, 195);
    auto *frame = place(new QGroupBox(this), "Frame3D1", 180, 1560, 3255, 495);
    QFont frame_font(QStringLiteral("MS Sans Serif"));
    frame_font.setPointSizeF(8.25);
    // Set before the radio buttons are made: they take their font from the frame, and place()
    // reads their size hint to find the width.
    frame->setFont(frame_font);
    // Both options are children of the frame, so their positions count from its corner, and Qt
    // lets only one of them be checked at a time.
    current_bank_ = place(new QRadioButton(QStringLiteral("Current Bank"), frame), "Option3D1(0)",
        300, 180, 1275, 255);
    all_banks_ = place(
        new QRadioButton(QStringLiteral("All Banks"), frame), "Option3D1(1)", 1740, 180, 1035, 255);
    current_bank_->setChecked(true);
    // Kept from the design, never shown or read.
    place(new QCheckBox(QStringLiteral("All Bansk"), this), "Check1", 1980, 1500, 1035, 195)
        ->hide();

    // Enter in either text box finds; it types nothing.
    for (QPushButton *button : {find_button, replace_button})
        button->setAutoDefault(false);
    connect(find_button, &QPushButton::clicked, this, &FindReplaceDialog::find_in_column);
    connect(replace_button, &QPushButton::clicked, this, &FindReplaceDialog::replace_in_column);
    connect(find_box_, &QLineEdit::returnPressed, this, &FindReplaceDialog::find_in_column);
    connect(replace_box_, &QLineEdit::returnPressed, this, &FindReplaceDialog::find_in_column);

    hold_all_controls(this, 120);
    place_find_window(this);
    column_list_->clear();
    fill_column_list();
}

void FindReplaceDialog::fill_column_list()
{
    // A filled list is left alone, so a later call does not undo the user's choice. To fit the
    // list to another kind of page it must be cleared first.
    if (column_list_->count() > 0)
        return;
    const QStringList choices = column_choices(pages_on_show());
    // With no grid on show the list stays empty, and a later call can still fill it.
    if (choices.isEmpty())
        return;
    column_list_->addItems(choices);
    column_list_->setCurrentIndex(0);
}

PagesOnShow FindReplaceDialog::pages_on_show() const
{
    PagesOnShow show;
    show.freq_grid_index = state_.freq_grid_index;
    show.tg_grid_index = state_.tg_grid_index;
    show.group_count = ws_.constants().group_count;
    show.trunking_available = ws_.constants().trunking_available;
    return show;
}

FindScope FindReplaceDialog::scope() const
{
    // Only this button is asked; anything but "All Banks" means the page on show.
    return all_banks_->isChecked() ? FindScope::AllBanks : FindScope::CurrentBank;
}

void FindReplaceDialog::find_in_column()
{
    if (pages_ && grid_ctx_) {
        const FindOutcome outcome = find_in_pages(*pages_, *grid_ctx_, pages_on_show(), scope(),
            column_list_->currentText(), find_box_->text());
        // The page is turned only after all grids are marked, and only when the page on show has
        // no match.
        if (outcome.page_to_show >= 0)
            pages_->show_page(outcome.page_to_show);
        if (status_hook_)
            status_hook_(find_outcome_text(outcome));
    }
    activateWindow();
}

void FindReplaceDialog::replace_in_column()
{
    if (!pages_ || !grid_ctx_)
        return;
    // The change mark is made for the system the pages hold at this moment, as another may have
    // been loaded since the window opened.
    const ReplaceOutcome outcome = replace_in_pages(*pages_, *grid_ctx_, pages_on_show(), scope(),
        column_list_->currentText(), find_box_->text(), replace_box_->text(),
        grid::mark_system_changed(ws_, pages_->loaded_system()));
    if (status_hook_)
        status_hook_(replace_outcome_text(outcome));
    // The refused cells are told apart from the status line, which counts only the replaced ones.
    if (!outcome.refused.isEmpty())
        core::dialogs().message(refused_cells_message(outcome.refused, column_list_->currentText()),
            core::Buttons::Ok, core::Icon::Information);
    activateWindow();
}

void FindReplaceDialog::closeEvent(QCloseEvent *event)
{
    // Done before the base class handles the event, with the page then on show.
    if (pages_)
        repaint_pages(*pages_, pages_on_show());
    QDialog::closeEvent(event);
}

} // namespace tools
