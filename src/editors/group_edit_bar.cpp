// The group editor's edit bar: option buttons, a list or a text box for the column of the cell
// entered, each writing its choice into the selected cells.
#include "editors/group_editor.h"

#include "core/control_names.h"
#include "core/grid_look.h"
#include "editors/cell_editing.h"
#include "editors/grid_cell_editors.h"
#include "grid/grid_view.h"
#include "grid/value_lists.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace editors {

namespace {

using core::indexed;

// Must not fall below the 10 entries that load_column_choices still shows as buttons: an entry for
// which no button is left gets none.
constexpr int option_buttons = 10;

} // namespace

// The panels nest: panel 0 is the bar itself, panel 4 lies in it and holds panels 1 to 3 for the
// buttons, the list and the text box. Hiding panel 4 therefore hides whichever of the three is in
// use.
void GroupEditorWindow::build_edit_bar(QWidget *bar)
{
    bar_panels_[0] = bar;
    auto *bar_layout = new QHBoxLayout(bar);
    bar_layout->setContentsMargins(0, 0, 0, 0);
    bar_panels_[4] = new QWidget(bar);
    bar_layout->addWidget(bar_panels_[4]);
    bar_layout->addStretch(1);
    auto *inner = new QHBoxLayout(bar_panels_[4]);
    inner->setContentsMargins(0, 0, 0, 0);
    for (int i = 1; i <= 3; ++i) {
        bar_panels_[size_t(i)] = new QWidget(bar_panels_[4]);
        inner->addWidget(bar_panels_[size_t(i)]);
        // An explicit hide keeps the panel out of sight when its parent is shown;
        // load_column_choices later shows the one that fits the column.
        bar_panels_[size_t(i)]->hide();
    }
    for (int i = 0; i <= 4; ++i)
        bar_panels_[size_t(i)]->setObjectName(indexed("editpic", i));
    inner->addStretch(1);
    bar->setMinimumHeight(core::twips_to_pixels(400));
}

// The bar's controls show only once a cell of a grid is entered: they are made with the first
// grid view.
void GroupEditorWindow::build_bar_controls()
{
    // edit_text_ doubles as the mark that the controls exist, so a second call adds nothing.
    if (edit_text_)
        return;
    auto *options = new QHBoxLayout(bar_panels_[1]);
    options->setContentsMargins(core::twips_to_pixels(760), 0, 0, 0);
    options->setSpacing(0);
    auto *group = new QButtonGroup(bar_panels_[1]);
    for (int k = 0; k < option_buttons; ++k) {
        auto *button = new QRadioButton(bar_panels_[1]);
        button->setObjectName(indexed("opt_setbar", k));
        button->setFixedWidth(core::twips_to_pixels(1000));
        button->hide();
        group->addButton(button);
        options->addWidget(button);
        bar_options_.push_back(button);
        // The signal pressed comes from the user's press and not from setChecked, so
        // load_column_choices can tick a button without writing into the grid.
        connect(
            button, &QRadioButton::pressed, this, [this, button] { bar_write(button->text()); });
    }
    options->addStretch(1);

    auto *list = new QHBoxLayout(bar_panels_[2]);
    list->setContentsMargins(0, 0, 0, 0);
    bar_list_ = new QComboBox(bar_panels_[2]);
    bar_list_->setObjectName(QStringLiteral("cmb_setbar"));
    list->addWidget(bar_list_, 1);
    // The signal activated is sent for a user's choice only, so clearing and refilling the list
    // writes nothing into the cells.
    connect(bar_list_, &QComboBox::activated, this, [this](int index) {
        if (!cells_->current())
            return;
        if (grid::GridView *view = cells_->view_of(cells_->current()))
            view->setFocus();
        bar_write(bar_list_->itemText(index));
    });

    auto *text = new QHBoxLayout(bar_panels_[3]);
    text->setContentsMargins(0, 0, 0, 0);
    edit_text_ = new QLineEdit(bar_panels_[3]);
    edit_text_->setObjectName(QStringLiteral("edit_text"));
    edit_text_->setFixedWidth(core::twips_to_pixels(1935));
    edit_text_->setMaxLength(20);
    edit_text_->installEventFilter(this);
    text_length_label_ = new QLabel(QStringLiteral("-"), bar_panels_[3]);
    text_length_label_->setObjectName(QStringLiteral("Label3"));
    text->addWidget(edit_text_);
    text->addSpacing(core::twips_to_pixels(100));
    text->addWidget(text_length_label_);
    connect(edit_text_, &QLineEdit::textChanged, this, [this](const QString &t) {
        // An empty box shows no number rather than 0; the "-" stands only until the first change.
        text_length_label_->setText(t.isEmpty() ? QString() : QString::number(t.size()));
    });
}

// The edit bar follows the cell entered: option buttons for a short list, a list for a long one,
// a text box for a column without one.
void GroupEditorWindow::load_column_choices(const QString &title, const QString &value)
{
    build_bar_controls();
    QComboBox *column_list = cells_->list_editor();
    // The choices are read out of the in-cell list editor, which is refilled here for the column's
    // title, so the bar and the cell offer the same entries.
    grid::define_combo(column_list, title);
    for (int i = 1; i <= 3; ++i)
        bar_panels_[size_t(i)]->hide();
    for (QRadioButton *b : bar_options_) {
        b->setAutoExclusive(false);
        b->setChecked(false);
        b->setAutoExclusive(true);
        b->hide();
    }
    bar_list_->clear();
    const int entries = column_list->count();
    if (entries > 0 && entries <= 10) {
        int k = -1;
        for (int i = 0; i < entries; ++i) {
            const QString entry = column_list->itemText(i);
            // Empty entries get no button and leave no gap: from "", "On", "Off", k becomes 0 for
            // "On" and 1 for "Off".
            if (entry.isEmpty() || k + 1 >= int(bar_options_.size()))
                continue;
            QRadioButton *b = bar_options_[size_t(++k)];
            b->setText(entry);
            b->show();
            if (!value.isEmpty() && value == entry)
                b->setChecked(true);
        }
    }
    for (int i = 0; i < entries; ++i)
        bar_list_->addItem(column_list->itemText(i));
    // Ten entries give buttons, eleven give the list, none gives the text box. The count includes
    // empty entries, though they get no button.
    if (entries > 10) {
        bar_panels_[2]->setFixedWidth(
            core::twips_to_pixels(title == QLatin1String("Alert Tone") ? 9000 : 2500));
        bar_panels_[2]->show();
    } else if (entries > 0) {
        bar_panels_[1]->show();
    } else {
        bar_panels_[3]->show();
    }
}

// True means the key is used up and does not reach the box. That holds for Enter and for a
// character the current column refuses; a key whose code is 0 passes.
bool GroupEditorWindow::edit_text_key(QKeyEvent *event)
{
    core::TextGrid *grid = cells_->current();
    if (!grid)
        return false;
    const int ch = character_code(*event);
    if (ch == vk::enter) {
        cells_->put_cursor_on_data_cell(grid);
        // A value refused for want of room stays in the box, to be written into fewer rows.
        if (cells_->commit_value(grid, edit_text_->text(), grid::CellFill::Selection, false))
            edit_text_->clear();
        cells_->tell_kept_value();
        return true;
    }
    return ch != 0 && !key_filter_by_column(grid->title(grid->col()), ch);
}

// Writes the text as it stands into the selection, without going through commit_value, then marks
// the system changed. For a grid without data cells nothing is written or marked.
void GroupEditorWindow::bar_write(const QString &text)
{
    if (core::TextGrid *grid = cells_->current(); cells_->put_cursor_on_data_cell(grid)) {
        grid->fill_selection(text);
        mark_changed();
    }
}

} // namespace editors
