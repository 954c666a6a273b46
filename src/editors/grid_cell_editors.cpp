/*
 * Lets grid cells be edited in place and keeps the change marks and the edit bar in step. An event
 * filter on each view, its viewport and the shared edit boxes turns keys and clicks into calls: a
 * key on a grid writes a value or opens a box over the cursor cell, and keys in the box commit,
 * cancel or move on. The shared state is the current grid, the value at entry in that grid's tag,
 * the marks from before the edit and a pending message. begin_edit must run before an edit marks
 * anything, or Escape could not give the old marks back.
 */
#include "editors/grid_cell_editors.h"
#include "core/control_names.h"

#include "core/column_help.h"
#include "core/dialogs.h"
#include "core/grid_columns.h"
#include "core/grid_look.h"
#include "editors/cell_editing.h"
#include "grid/clipboard.h"
#include "grid/cursor.h"
#include "grid/fill_tools.h"
#include "grid/grid_access.h"
#include "grid/grid_view.h"
#include "grid/row_ops.h"
#include "grid/value_lists.h"
#include "model/field_rules.h"
#include "model/field_text.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <utility>

namespace editors {

namespace {

using core::indexed;

} // namespace

GridCellEditors::GridCellEditors(
    QWidget *owner, model::Workspace &ws, grid::GridContext *context, CellEditorHooks hooks)
    : QObject(owner)
    , ws_(ws)
    , ctx_(context)
    , hooks_(std::move(hooks))
    , owner_(owner)
{
    build_popup(owner);
}

// The editors are made with the first grid view: a window whose grids are never shown needs none.
void GridCellEditors::build_editors()
{
    if (text_editor_)
        return;
    QWidget *owner = owner_;
    text_editor_ = new QLineEdit(owner);
    text_editor_->setObjectName(QStringLiteral("txt_conv"));
    text_editor_->setFrame(false);
    list_editor_ = new QComboBox(owner);
    list_editor_->setObjectName(QStringLiteral("cmb_conv"));
    tone_editor_ = new QComboBox(owner);
    tone_editor_->setObjectName(QStringLiteral("ctc"));
    tone_editor_->setEditable(true);
    tone_editor_->setInsertPolicy(QComboBox::NoInsert);
    // Completion is done by combo_type_ahead in list_editor_key; Qt's own completer would work on
    // the same text a second time.
    tone_editor_->setCompleter(nullptr);
    for (QWidget *editor : {static_cast<QWidget *>(text_editor_),
             static_cast<QWidget *>(list_editor_), static_cast<QWidget *>(tone_editor_),
             static_cast<QWidget *>(tone_editor_->lineEdit())}) {
        editor->hide();
        editor->installEventFilter(this);
    }
    // The loop hid the inner line edit explicitly, and a child hidden that way stays hidden when
    // its parent shows, so it is shown again here.
    tone_editor_->lineEdit()->show();
    // textEdited comes from the user's typing, not from setText, so filling the box while it opens
    // writes nothing. Each edit is committed at once, which is why closing the box on lost focus
    // needs no further write.
    connect(text_editor_, &QLineEdit::textEdited, this, [this](const QString &text) {
        if (!current_ || !text_editor_->isVisible())
            return;
        // A value refused for want of room closes the editor: the cell keeps its text.
        if (!commit_value(current_, text, grid::CellFill::Current, true)) {
            restore_marks();
            return_to_grid();
        }
    });
    connect(text_editor_, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (hooks_.status)
            hooks_.status(1, QStringLiteral("#:") + QString::number(text.size()));
        if (hooks_.text_changed)
            hooks_.text_changed(text);
    });
    connect(list_editor_, &QComboBox::activated, this,
        [this](int index) { write_list_value(list_editor_->itemText(index)); });
    connect(tone_editor_, &QComboBox::activated, this,
        [this](int index) { write_list_value(tone_editor_->itemText(index)); });
}

void GridCellEditors::build_popup(QWidget *owner)
{
    popup_ = new QMenu(owner);
    popup_->setObjectName(QStringLiteral("ppop(0)"));
    // The context, the grid and the mark are looked up when the item is triggered, not when the
    // menu is built, so a command acts on the grid current then and does nothing after
    // release_context.
    const auto on_grid = [this](auto op) {
        return [this, op] {
            if (current_ && ctx_)
                op(*ctx_, current_, mark());
        };
    };
    const auto with_context = [this](auto op) {
        return [this, op] {
            if (ctx_)
                op(*ctx_, current_);
        };
    };
    // The pop-up's case commands change the selected alpha tags only.
    const auto change_case = [this](grid::AlphaCase mode) {
        return [this, mode] {
            if (ctx_)
                grid::change_selection_case(*ctx_, current_, mode, mark());
        };
    };
    // The position in this list, separators included, numbers the action's object name, and
    // show_cell_info picks items by that number: 17 is "Lower Case", 21 "Copy To", 23 "Move To".
    // Adding or moving an entry means adjusting the ranges there. An entry with an empty function
    // is shown disabled.
    const std::vector<std::pair<const char *, std::function<void()>>> items = {
        {"Edit  (F2)", [this] { cycle_cell_value(current_); }},
        {"-", {}},
        {"Cut", on_grid(grid::cut_selection)},
        {"Copy", with_context(grid::copy_selection)},
        {"Paste", on_grid(grid::paste_selection)},
        {"-", {}},
        {"Paste Frequencies", {}},
        {"-", {}},
        {"Fill Down", on_grid(grid::fill_down)},
        {"Fill Series", on_grid(grid::fill_series)},
        {"-", {}},
        {"Cut Line", on_grid(grid::cut_line)},
        {"Copy Line", with_context(grid::copy_line)},
        {"Paste Line", on_grid(grid::paste_line)},
        {"-", {}},
        {"Insert Line", on_grid(grid::insert_empty_line)},
        {"-", {}},
        {"Lower Case", change_case(grid::AlphaCase::Lower)},
        {"Upper Case", change_case(grid::AlphaCase::Upper)},
        {"Special Case (Sample Text)", change_case(grid::AlphaCase::Proper)},
        {"-", {}},
        {"Copy To", on_grid(grid::copy_id_to_alpha_tag)},
        {"-", {}},
        {"Move To", {}},
        {"Convert Decimal", {}},
        {"Convert AFS", {}},
        {"Split Comments", {}},
        {"Search RR", {}},
    };
    int n = 0;
    for (const auto &[caption, run] : items) {
        QAction *action = nullptr;
        if (QLatin1String(caption) == QLatin1String("-")) {
            action = popup_->addSeparator();
        } else {
            action = popup_->addAction(QString::fromLatin1(caption));
            if (run)
                connect(action, &QAction::triggered, this, run);
            else
                action->setEnabled(false);
        }
        action->setObjectName(indexed("mnu_pop", n++));
    }
}

// Follows a grid that may have no view yet; attach fills the view in later. The check of
// model->grid() in both handlers drops signals that arrive once the model shows another grid or
// none.
void GridCellEditors::watch(grid::TextGridModel *model, core::TextGrid *grid)
{
    grids_.push_back({nullptr, nullptr, grid, {}, {}, false});
    // Rows are numbered from 1, as their records are, whatever sorted, grew or refilled them.
    grid::number_rows(*grid);
    // A grid that goes tells its model last: nothing of it is entered any more.
    connect(model, &grid::TextGridModel::grid_state_changed, this, [this, model, grid] {
        if (model->grid() != grid)
            return;
        grid::number_rows(*grid);
        grid_state_changed(grid);
    });
    // A command that writes cells (a fill, a paste, a check) may change the cursor cell without a
    // reset: the cell entered follows that too.
    connect(model, &QAbstractItemModel::dataChanged, this, [this, model, grid] {
        if (model->grid() == grid)
            grid_state_changed(grid);
    });
}

void GridCellEditors::attach(grid::GridView *view, core::TextGrid *grid)
{
    build_editors();
    if (!attached(grid))
        watch(view->grid_model(), grid);
    attached(grid)->view = view;
    attached(grid)->viewport = view->viewport();
    view->setTabKeyNavigation(false);
    view->installEventFilter(this);
    view->viewport()->installEventFilter(this);
    connect(view, &grid::GridView::going, this,
        [this, viewport = view->viewport()] { take_editors_back(viewport); });
    connect(view->horizontalHeader(), &QHeaderView::sectionDoubleClicked, this,
        [this, grid](int section) {
            // Sections count from 0 and grid columns from 1: a double click on section 2 sorts
            // column 3. The sort goes by the cursor's column, so the cursor moves there first,
            // keeping its row unless that is the title row.
            grid->set_cursor(std::max(1, grid->row()), section + 1);
            sort_by_column(grid);
        });
}

// An edit box placed over a cell is a child of the viewport, and Qt deletes children with their
// parent. The shared boxes therefore go back to the owner before the view is gone, or the pointers
// here would dangle. The flag keeps eventFilter from reacting to the focus changes this causes.
void GridCellEditors::take_editors_back(QWidget *viewport)
{
    taking_editors_back_ = true;
    for (QWidget *editor : {static_cast<QWidget *>(text_editor_),
             static_cast<QWidget *>(list_editor_), static_cast<QWidget *>(tone_editor_)}) {
        if (editor && editor->parentWidget() == viewport) {
            editor->hide();
            editor->setParent(owner_);
        }
    }
    taking_editors_back_ = false;
}

// Notes the cursor cell as already entered, so the next grid_state_changed with the same cell and
// text does not announce it through show_cell_info.
void GridCellEditors::mark_entered(core::TextGrid *grid)
{
    Attached *a = attached(grid);
    if (!a)
        return;
    a->entered_cell = QPoint(grid->col(), grid->row());
    a->entered_text = grid->text(grid->row(), grid->col());
    a->entered = true;
    // The cell's value is the one Escape gives back, as when the cell is entered.
    if (!grid->cell_events_quiet() && grid->col() >= 1 && grid->row() >= 1)
        grid->set_tag(a->entered_text);
}

GridCellEditors::Attached *GridCellEditors::attached(const core::TextGrid *grid)
{
    for (Attached &a : grids_) {
        if (a.grid == grid)
            return &a;
    }
    return nullptr;
}

void GridCellEditors::release_context()
{
    if (ctx_ && ctx_->current_grid == current_)
        ctx_->current_grid = nullptr;
    ctx_ = nullptr;
}

grid::GridView *GridCellEditors::view_of(const core::TextGrid *grid) const
{
    for (const Attached &a : grids_) {
        if (a.grid == grid)
            return qobject_cast<grid::GridView *>(a.view.data());
    }
    return nullptr;
}

// --- marks ---

int GridCellEditors::system() const
{
    return hooks_.system ? hooks_.system() : 0;
}

grid::ChangeMark GridCellEditors::mark() const
{
    return grid::mark_system_changed(ws_, system());
}

void GridCellEditors::mark_changed()
{
    mark()();
}

// Esc in a cell editor gives back the changed state the system had before the editor opened.
void GridCellEditors::begin_edit()
{
    const int s = system();
    was_marked_ = s > 0 && s < model::Workspace::system_slots && ws_.system_changed(s);
    was_data_changed_ = ws_.data_changed();
}

// Clears a mark only if begin_edit found it unset; a system already changed by an earlier edit
// stays marked. A number outside 1 to system_slots - 1 is no system, so the state of the other
// data decides instead.
void GridCellEditors::restore_marks()
{
    const int s = system();
    if (s > 0 && s < model::Workspace::system_slots) {
        if (!was_marked_)
            ws_.clear_changed(s);
    } else if (!was_data_changed_) {
        ws_.clear_other_changes();
    }
}

// Row 0 holds the titles and column 0 the row numbers, so a cursor at row 0, column 3 goes to row
// 1, column 3. False means the grid has no data cell at all.
bool GridCellEditors::put_cursor_on_data_cell(core::TextGrid *grid)
{
    if (!grid || grid->rows() < 2 || grid->cols() < 2)
        return false;
    if (grid->row() < 1 || grid->col() < 1)
        grid->set_cursor(std::max(grid->row(), 1), std::max(grid->col(), 1));
    return true;
}

// Writes a typed text through grid::commit_cell_value into the cursor cell or the selection and
// gathers what the user must be told. False means the value was refused, and the callers then
// close the editor or do not open it. True also covers a cursor on a title, where nothing is
// written, and a text that was put back with a beep.
bool GridCellEditors::commit_value(
    core::TextGrid *grid, const QString &typed, grid::CellFill fill, bool to_tag)
{
    const bool selection = fill == grid::CellFill::Selection;
    const int top = selection ? grid->sel_top() : grid->row();
    const int bottom = selection ? grid->sel_bottom() : grid->row();
    const int left = selection ? grid->sel_left() : grid->col();
    const int right = selection ? grid->sel_right() : grid->col();
    // The titles and the row numbers are never a typed value's place.
    if (top < 1 || left < 1)
        return true;
    // The old texts are kept row by row: for rows 2 to 3 and columns 4 to 5 the order is (2,4),
    // (2,5), (3,4), (3,5). The loop that puts them back must run in the same order, as it counts
    // through them with one index.
    std::vector<QString> before;
    for (int r = top; r <= bottom; ++r) {
        for (int c = left; c <= right; ++c)
            before.push_back(grid->text(r, c));
    }
    QString value = typed;
    const grid::CellCommit commit = grid::commit_cell_value(
        grid, value, ws_, system(), fill, ctx_ ? ctx_->record_room : grid::RecordRoom {});
    if (!commit.written)
        return false;
    // Replaced at each commit, hence at each keystroke: a message about a half-typed number
    // disappears when the next commit is in order. tell_kept_value shows what is left after the
    // editor closes.
    kept_message_ = commit.kept == core::NumberFault::None
        ? QString()
        : grid::kept_frequency_message(top, bottom, typed, commit.kept);
    if (commit.changed) {
        const QString place = top == bottom
            ? grid::cell_place(*grid, top, left)
            : QStringLiteral("Rows %1 to %2, %3").arg(top).arg(bottom).arg(grid->title(left));
        const QString changed =
            model::changed_texts_message({{place, typed, *commit.changed, true, commit.takes}});
        kept_message_ =
            kept_message_.isEmpty() ? changed : changed + QStringLiteral("\n\n") + kept_message_;
    }
    // A blank entry, or a cursor cell that holds some text, is finished here. What remains is a
    // non-blank entry that left the cursor cell empty; then the old texts come back.
    if (typed.trimmed().isEmpty() || !grid->text(grid->row(), grid->col()).isEmpty())
        return true;
    size_t i = 0;
    for (int r = top; r <= bottom; ++r) {
        for (int c = left; c <= right; ++c)
            grid->set_text(r, c, before[i++]);
    }
    // While the user types, the old text is that of the previous keystroke. The tag holds the
    // value from when the cell was entered, and the cursor cell goes back to that one.
    if (to_tag)
        grid->set_text(grid->row(), grid->col(), grid->tag());
    for (int r = top; r <= bottom; ++r) {
        for (int c = left; c <= right; ++c)
            grid::mark_frequency_cell(*grid, r, c);
    }
    core::dialogs().beep();
    return true;
}

void GridCellEditors::tell_kept_value()
{
    if (kept_message_.isEmpty())
        return;
    // Emptied before the dialog opens, because a call queued by the focus change in eventFilter
    // may still run and must find nothing left to tell.
    const QString message = std::exchange(kept_message_, QString());
    core::dialogs().message(message, core::Buttons::Ok, core::Icon::Warning);
}

// --- grid events ---

void GridCellEditors::grid_got_focus(core::TextGrid *grid)
{
    current_ = grid;
    if (ctx_)
        ctx_->current_grid = grid;
    cell_edit_done_ = false;
    if (hooks_.got_focus)
        hooks_.got_focus(grid);
}

// Tells three cases apart: with the same cell and text there is nothing more to do; the same cell
// with another text is entered anew unless an editor wrote it; for another cell the open boxes
// close and the new cell is announced, or only noted while the cell events are held.
void GridCellEditors::grid_state_changed(core::TextGrid *grid)
{
    Attached *a = attached(grid);
    if (!a)
        return;
    if (grid == current_ && hooks_.selection_changed)
        hooks_.selection_changed(grid);
    const QPoint cell(grid->col(), grid->row());
    const QString text = grid->text(grid->row(), grid->col());
    const bool data_cell = grid->col() >= 1 && grid->row() >= 1;
    if (a->entered && cell == a->entered_cell) {
        // A sort, a paste, an inserted or emptied row, a fill or a check put another value under
        // the cursor: the cell is entered again, so that the edit bar shows what it holds and
        // Escape gives that back. What an in-cell editor writes there is its own. The grid's
        // colours come back at the end of such a change with the cell events held, the cursor
        // where it was: that is the change's last word.
        if (text == a->entered_text || editing_cell())
            return;
        a->entered_text = text;
        if (data_cell)
            show_cell_info(grid);
        return;
    }
    a->entered_cell = cell;
    a->entered_text = text;
    a->entered = true;
    hide_edit_boxes();
    if (data_cell && !grid->cell_events_quiet())
        show_cell_info(grid);
}

bool GridCellEditors::editing_cell() const
{
    if (opening_editor_)
        return true;
    for (const QWidget *editor : {static_cast<QWidget *>(text_editor_),
             static_cast<QWidget *>(list_editor_), static_cast<QWidget *>(tone_editor_)}) {
        if (editor && !editor->isHidden())
            return true;
    }
    return false;
}

void GridCellEditors::set_info_label(QLabel *label)
{
    info_ = label;
    if (info_ && cell_entered_)
        info_->setText(QStringLiteral("-"));
}

void GridCellEditors::show_cell_info(core::TextGrid *grid)
{
    cell_entered_ = true;
    if (info_)
        info_->setText(QStringLiteral("-"));
    const QString value = grid->text(grid->row(), grid->col());
    // Escape in an edit box writes the tag back, so it must be set on entry, before anything is
    // typed.
    grid->set_tag(value);
    const QString title = grid->title(grid->col());
    if (title.isEmpty())
        return;
    // The case items serve the alpha tags only; the conversions have no column here.
    for (QAction *a : popup_->actions()) {
        const QString name = a->objectName();
        const int n = name.mid(8, name.size() - 9).toInt();
        // Numbers 16 to 21 are the case items and "Copy To" with their separators; 23 to 25 are
        // "Move To", "Convert Decimal" and "Convert AFS". They follow the order of the list in
        // build_popup.
        if (n >= 16 && n <= 21)
            a->setEnabled(title == core::alpha_tag_header || title == QLatin1String("Alpha Tag"));
        if (n >= 23 && n <= 25)
            a->setVisible(false);
    }
    if (hooks_.status)
        hooks_.status(5, core::column_help_text(title));
    if (hooks_.cell_entered)
        hooks_.cell_entered(grid);
}

// Tries a key in a fixed order: Tab, F2, deletion, the value keys of grid_keydown, then the first
// character of a new text. True keeps the event from the view; false lets the view navigate with
// keys such as the arrows.
bool GridCellEditors::grid_key(core::TextGrid *grid, QKeyEvent *event)
{
    put_cursor_on_data_cell(grid);
    const int key = virtual_key(*event);
    if (key == vk::tab) {
        move_next_cell(
            grid, !(event->modifiers() & Qt::ShiftModifier) && event->key() != Qt::Key_Backtab);
        return true;
    }
    if (key == vk::f2) {
        cycle_cell_value(grid);
        return true;
    }
    // The value keys first, then the first character of a new value.
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    const bool alt = event->modifiers() & Qt::AltModifier;
    // Delete empties the selected cells, as the Edit menu's "Delete" does where it is offered.
    const bool clears = key == vk::del
        || (key == vk::backspace && hooks_.backspace_clears
            && !takes_backspace(grid->title(grid->col())));
    if (clears && !ctrl && !alt) {
        if (ctx_)
            grid::delete_selection(*ctx_, grid, mark());
        return true;
    }
    if (key != 0 && ctx_)
        grid_keydown(*ctx_, grid, key, ctrl, alt, mark());
    if (ctrl || alt)
        return key != 0;
    const int ch = character_code(*event);
    if (ch == 0)
        return key == vk::space;
    const GridKeyResult result = grid_keypress(*grid, ch);
    switch (result.action) {
    case GridKeyAction::MoveDown:
        if (ctx_)
            grid::move_cursor_down(*ctx_, grid);
        return true;
    case GridKeyAction::Cancel:
        return true;
    case GridKeyAction::OpenEditor: {
        begin_edit();
        // While this is true, the write below counts as the editor's own in grid_state_changed, so
        // the tag keeps the old value. In a column that takes digits, typing 4 on a cell with
        // 155.5 commits "4", opens the box and leaves "155.5" for Escape.
        const QScopedValueRollback opening(opening_editor_, true);
        // A new value the data tree has no room for opens no editor.
        if (!commit_value(grid, result.editor_text, grid::CellFill::Current, true))
            return true;
        open_cell_editor(grid);
        // open_cell_editor filled the box with the cell's text, which the commit may have changed;
        // the box goes back to what was typed, with the caret at its end for the next key.
        text_editor_->setText(result.editor_text);
        text_editor_->end(false);
        return true;
    }
    case GridKeyAction::Pass:
        break;
    }
    // Keys of the navigation stay with the view; characters never edit the grid itself.
    return !event->text().isEmpty();
}

void GridCellEditors::sort_by_column(core::TextGrid *grid)
{
    if (!grid || !ctx_)
        return;
    // A sort marks the system changed whatever it moved: the steps need not watch the texts.
    mark_changed();
    grid::sort_by_cursor_column(*ctx_, *grid, work_grid_, grid::ChangeMark {});
}

// Serves F2, a double click and the pop-up's "Edit", which may pass a null grid that the first
// check turns away. An On/Off cell changes at once without an editor; the other editable columns
// get their box.
void GridCellEditors::cycle_cell_value(core::TextGrid *grid)
{
    if (!put_cursor_on_data_cell(grid))
        return;
    begin_edit();
    mark_changed();
    const QString title = grid->title(grid->col());
    switch (cell_editor(title)) {
    case CellEditor::OnOff:
        grid->set_text(
            grid->row(), grid->col(), cycled_on_off(grid->text(grid->row(), grid->col())));
        break;
    case CellEditor::Text:
    case CellEditor::List:
    case CellEditor::Tone:
        open_cell_editor(grid);
        break;
    case CellEditor::None:
        core::dialogs().message(QStringLiteral("not defined:") + title);
        break;
    }
}

void GridCellEditors::place_over_cell(QWidget *editor, core::TextGrid *grid, int min_width)
{
    grid::GridView *view = view_of(grid);
    if (!view)
        return;
    const QModelIndex index = view->grid_model()->index(grid->row() - 1, grid->col() - 1);
    // Scrolling comes first, because visualRect gives the place in the viewport as it is scrolled
    // now. The box becomes a child of the viewport to share those coordinates, and setParent hides
    // it, hence the later show.
    view->scrollTo(index);
    const QRect cell = view->visualRect(index);
    editor->setParent(view->viewport());
    editor->setGeometry(cell.x(), cell.y(), std::max(cell.width(), min_width), cell.height());
    editor->show();
    editor->raise();
    editor->setFocus();
}

void GridCellEditors::open_cell_editor(core::TextGrid *grid)
{
    build_editors();
    const QString title = grid->title(grid->col());
    const QString text = grid->text(grid->row(), grid->col());
    switch (cell_editor(title)) {
    case CellEditor::Text:
        if (hooks_.status)
            hooks_.status(1, QStringLiteral("# ") + QString::number(text_editor_->text().size()));
        if (hooks_.set_delete_enabled)
            hooks_.set_delete_enabled(false);
        // The limit is set before the text, since a smaller limit left from another column would
        // cut the text being filled in.
        text_editor_->setMaxLength(text_editor_limit(title));
        text_editor_->setToolTip(QString());
        text_editor_->setText(text);
        place_over_cell(text_editor_, grid, 0);
        text_editor_->end(false);
        break;
    case CellEditor::List:
        grid::define_combo(list_editor_, title);
        list_editor_->setCurrentIndex(list_editor_->findText(text));
        place_over_cell(list_editor_, grid, core::twips_to_pixels(1000));
        break;
    case CellEditor::Tone:
        tone_editor_->clear();
        tone_editor_->addItems(tone_list_items());
        // Set after the items, because filling an empty combo box selects its first item and would
        // show that instead.
        tone_editor_->setEditText(text);
        place_over_cell(tone_editor_, grid, 0);
        tone_editor_->lineEdit()->end(false);
        break;
    default:
        break;
    }
}

void GridCellEditors::hide_edit_boxes()
{
    for (QWidget *w : {static_cast<QWidget *>(text_editor_), static_cast<QWidget *>(list_editor_),
             static_cast<QWidget *>(tone_editor_)}) {
        if (w)
            w->hide();
    }
    if (list_editor_)
        list_editor_->setCurrentIndex(-1);
    if (tone_editor_)
        tone_editor_->setCurrentIndex(-1);
    if (hooks_.status)
        hooks_.status(1, QString());
    if (hooks_.set_delete_enabled)
        hooks_.set_delete_enabled(true);
}

void GridCellEditors::return_to_grid()
{
    cell_edit_done_ = true;
    // The boxes must be hidden before grid_state_changed runs, or editing_cell would take the new
    // text for an edit in progress and the tag would stay at the old value.
    hide_edit_boxes();
    // What the editor wrote is the cell's value from now on, for the edit bar and for Escape.
    if (current_)
        grid_state_changed(current_);
    if (grid::GridView *view = view_of(current_)) {
        if (view->isEnabled())
            view->setFocus();
    }
}

// True swallows the key, false leaves it to the line edit. Up, Down, Tab and Enter commit the text
// once more, and a refused value closes the box without moving the cursor.
bool GridCellEditors::text_editor_key(QKeyEvent *event)
{
    core::TextGrid *grid = current_;
    if (!grid)
        return true;
    const int key = virtual_key(*event);
    QString text = text_editor_->text();
    if (key == vk::escape) {
        QString restored = grid->tag();
        if (grid->col() == 2)
            restored = restored.left(16);
        grid->set_text(grid->row(), grid->col(), restored);
        grid::mark_frequency_cell(*grid, grid->row(), grid->col());
        kept_message_.clear();
        text_editor_->setText(restored);
        restore_marks();
        return_to_grid();
        return true;
    }
    if (key == vk::up || key == vk::down) {
        if (!commit_value(grid, text, grid::CellFill::Current, true)) {
            return_to_grid();
            return true;
        }
        // The box closes while the cursor is still on the edited cell, so the written text is
        // noted for that cell. The cursor moves next, and the message comes last, as its dialog
        // takes the focus.
        return_to_grid();
        if (ctx_) {
            if (key == vk::up)
                grid::move_cursor_up(*ctx_, grid);
            else
                grid::move_cursor_down(*ctx_, grid);
        }
        tell_kept_value();
        return true;
    }
    if (key == vk::tab || key == vk::enter) {
        if (!commit_value(grid, text, grid::CellFill::Current, true)) {
            return_to_grid();
            return true;
        }
        grid::apply_row_defaults(grid, 0, grid->row());
        return_to_grid();
        if (ctx_) {
            // The two moves below take no grid and work on the context's current one.
            ctx_->current_grid = grid;
            if (key == vk::tab)
                grid::move_cursor_right(*ctx_);
            else
                grid::move_cursor_next_cell(*ctx_);
        }
        mark_changed();
        tell_kept_value();
        return true;
    }
    // A key without text, such as Home or Left, has code 0 and goes to the line edit unfiltered; a
    // character the column refuses is swallowed.
    const int ch = character_code(*event);
    if (ch != 0 && !key_filter_by_column(grid->title(grid->col()), ch))
        return true;
    return false;
}

void GridCellEditors::write_list_value(const QString &text)
{
    if (!current_)
        return;
    // A list's own items pass as they are; a text pasted into the tone list's box is held to the
    // column's characters.
    const int row = current_->row();
    const int col = current_->col();
    const grid::ColumnText value = grid::column_text(current_->title(col), text);
    current_->set_text(row, col, value.text);
    mark_changed();
    if (value.changed)
        core::dialogs().message(
            model::changed_texts_message({{grid::cell_place(*current_, row, col), text, value.text,
                true, model::rule_takes_text(model::column_rule(current_->title(col)))}}));
}

// Serves both combo boxes; in the plain list, keys not handled here stay with the combo box.
// Delete empties only the box, and the cell follows at the next write, for example on Enter.
bool GridCellEditors::list_editor_key(QComboBox *box, QKeyEvent *event)
{
    core::TextGrid *grid = current_;
    const int key = virtual_key(*event);
    if (!grid)
        return false;
    if (key == vk::del) {
        box->setCurrentIndex(-1);
        box->setEditText(QString());
        return true;
    }
    if (key == vk::enter || key == vk::tab) {
        write_list_value(box->currentText());
        return_to_grid();
        return true;
    }
    if (key == vk::escape) {
        grid->set_text(grid->row(), grid->col(), grid->tag());
        restore_marks();
        return_to_grid();
        return true;
    }
    if (box != tone_editor_)
        return false;
    const int ch = character_code(*event);
    if (ch == 0)
        return false;
    QLineEdit *line = tone_editor_->lineEdit();
    ComboText state {line->text(),
        line->hasSelectedText() ? line->selectionStart() : line->cursorPosition(),
        int(line->selectedText().size())};
    QStringList items;
    for (int i = 0; i < tone_editor_->count(); ++i)
        items << tone_editor_->itemText(i);
    combo_type_ahead(state, items, ch);
    line->setText(state.text);
    // The negative length selects backwards and leaves the cursor at the caret: caret 4 and
    // selection 1 in "CC 10" call setSelection(5, -1), which marks "0" with the cursor before it.
    line->setSelection(state.caret + state.selection, -state.selection);
    if (state.selection == 0)
        line->setCursorPosition(state.caret);
    write_list_value(state.text);
    return true;
}

// Tab and Shift+Tab: the next shown cell of the row, and past the last shown one (the first going
// back) the first (last) shown cell of the next (previous) row; in the grid's last cell the
// cursor stays.
void GridCellEditors::move_next_cell(core::TextGrid *grid, bool forward)
{
    if (!grid || cell_edit_done_)
        return;
    const int last_col = grid->cols() - 1;
    const int step = forward ? 1 : -1;
    // The next shown column after `from` in the direction of the move, 0 when none is left.
    const auto next_shown = [&](int from) {
        for (int c = from + step; c >= 1 && c <= last_col; c += step) {
            if (!grid->col_hidden(c))
                return c;
        }
        return 0;
    };
    const int row = grid->row();
    if (const int col = next_shown(grid->col()); col > 0) {
        grid->set_cursor(row, col);
        return;
    }
    const int next_row = row + step;
    // Starting one place outside the columns makes next_shown begin at the edge: with cols() 6 the
    // last column is 5, so forward starts from 0 and tries 1 first, backward from 6 and tries 5
    // first.
    const int col = next_shown(forward ? 0 : last_col + 1);
    if (next_row >= 1 && next_row < grid->rows() && col > 0)
        grid->set_cursor(next_row, col);
}

bool GridCellEditors::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (!popup_ || taking_editors_back_) // still building, or editors on their way out
        return QObject::eventFilter(watched, event);
    if (watched == text_editor_) {
        if (type == QEvent::KeyPress)
            return text_editor_key(static_cast<QKeyEvent *>(event));
        // hide_edit_boxes may already have hidden the box, and a FocusOut that follows must not be
        // handled as a second closing; hence the test of isVisible.
        if (type == QEvent::FocusOut && text_editor_->isVisible()) {
            cell_edit_done_ = true;
            text_editor_->hide();
            if (hooks_.set_delete_enabled)
                hooks_.set_delete_enabled(true);
            // Told once the focus has come to rest, not while it moves.
            if (!kept_message_.isEmpty())
                QMetaObject::invokeMethod(
                    this, &GridCellEditors::tell_kept_value, Qt::QueuedConnection);
        }
        return false;
    }
    if (tone_editor_
        && (watched == list_editor_ || watched == tone_editor_
            || watched == tone_editor_->lineEdit())) {
        QComboBox *box = watched == list_editor_ ? list_editor_ : tone_editor_;
        if (type == QEvent::KeyPress)
            return list_editor_key(box, static_cast<QKeyEvent *>(event));
        // Opening the drop-down takes the focus from the box. The list's visibility and the popup
        // reason tell that apart from the user leaving, which alone closes the box.
        if (type == QEvent::FocusOut && box->isVisible() && !box->view()->isVisible()
            && static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason) {
            cell_edit_done_ = true;
            hide_edit_boxes();
        }
        return false;
    }
    for (const Attached &a : grids_) {
        if (a.view && watched == a.view.data()) {
            if (type == QEvent::FocusIn)
                grid_got_focus(a.grid);
            if (type == QEvent::KeyPress) {
                grid_got_focus(a.grid);
                return grid_key(a.grid, static_cast<QKeyEvent *>(event));
            }
            return false;
        }
        if (a.viewport && watched == a.viewport) {
            if (type == QEvent::MouseButtonDblClick) {
                grid_got_focus(a.grid);
                cycle_cell_value(a.grid);
                return true;
            }
            if (type == QEvent::MouseButtonPress) {
                // Every button makes the grid the one the commands act on.
                grid_got_focus(a.grid);
                const auto *mouse = static_cast<QMouseEvent *>(event);
                // The right press stops here and does not reach the view, so the click does not
                // change the selection the pop-up's commands work on.
                if (mouse->button() == Qt::RightButton) {
                    popup_->popup(mouse->globalPosition().toPoint());
                    return true;
                }
            }
            return false;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace editors
