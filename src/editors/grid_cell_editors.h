// The in-cell editing of an editor window's grids: the text editor `txt_conv`, the list editor
// `cmb_conv` and the tone editor `ctc` laid over the current cell, the grids' keys, double-clicks
// and Tab/Shift+Tab moves, the grid pop-up `ppop(0)` and closing the editors (`hide_editboxes`).
// One set serves every grid of its window; the rules come from cell_editing.h.
#pragma once

#include "core/text_grid.h"
#include "grid/cell_rules.h"
#include "grid/grid_changes.h"
#include "grid/grid_context.h"
#include "model/workspace.h"

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <functional>
#include <vector>

class QComboBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QMenu;
class QWidget;

namespace grid {
class GridView;
class TextGridModel;
} // namespace grid

namespace editors {

// What the window adds to the shared handling; an unset hook does nothing.
struct CellEditorHooks
{
    // The system the grids belong to: the marks go to it.
    std::function<int()> system;
    // A panel of the main window's status bar shows the text (1 the character count, 5 help).
    std::function<void(int panel, const QString &text)> status;
    // The main window's Edit item "Delete" is enabled or not.
    std::function<void(bool)> set_delete_enabled;
    // The window's own steps when a grid gets the focus, when a cell is entered (after the shared
    // steps), when the selection changes and when the text editor's text changes.
    std::function<void(core::TextGrid *)> got_focus;
    std::function<void(core::TextGrid *)> cell_entered;
    std::function<void(core::TextGrid *)> selection_changed;
    std::function<void(const QString &)> text_changed;
    // Backspace on a cell whose column takes it as no edit empties the selected cells, as Delete
    // does (the site-frequency grid); elsewhere such a Backspace is refused.
    bool backspace_clears = false;
};

// The status and Delete-item calls go to the window's own hooks as they are at the time of the
// call (the window may set or drop them later).
template<typename WindowHooks>
void forward_to_main_window(CellEditorHooks &hooks, const WindowHooks &window)
{
    hooks.status = [&window](int panel, const QString &text) {
        if (window.status)
            window.status(panel, text);
    };
    hooks.set_delete_enabled = [&window](bool on) {
        if (window.set_delete_enabled)
            window.set_delete_enabled(on);
    };
}

class GridCellEditors : public QObject
{
    Q_OBJECT
public:
    // The editors are children of `owner`; `context` is the one the Edit menu shares.
    GridCellEditors(
        QWidget *owner, model::Workspace &ws, grid::GridContext *context, CellEditorHooks hooks);

    // The grid's changes reach the shared handling through `model` before the grid has a view.
    void watch(grid::TextGridModel *model, core::TextGrid *grid);
    // The grid's events go to the shared handling from now on (its changes too, unless watched).
    void attach(grid::GridView *view, core::TextGrid *grid);
    // The grid's cursor cell counts as entered, its value kept for Escape: a view made late
    // starts as one that had watched the grid all along.
    void mark_entered(core::TextGrid *grid);
    // The owner of the context goes first: the editors then no longer touch it.
    void release_context();
    grid::GridContext *context() const { return ctx_; }
    // The label that marks a cell entered; one given late shows what it would have.
    void set_info_label(QLabel *label);

    // Closes the in-cell editors (hide_editboxes).
    void hide_edit_boxes();
    // F2, a double-click or "Edit  (F2)": the column's editor opens or the value is switched.
    void cycle_cell_value(core::TextGrid *grid);
    // A double-click on the title row: the grid is sorted by the current column.
    void sort_by_column(core::TextGrid *grid);
    // Writes a typed value by the column's rules into the cursor cell or the selection; a value
    // the rules refuse leaves the cells as they were, with a beep. A frequency that is no number
    // stays as typed, marked, and is told when the user leaves the cell (tell_kept_value). A
    // value that would make records past the data tree's limit writes nothing, after a message:
    // false then.
    bool commit_value(core::TextGrid *grid, const QString &typed, grid::CellFill fill, bool to_tag);
    // Tells the user of the frequency the last commit left as typed, once; nothing when the last
    // commit took its value.
    void tell_kept_value();
    grid::ChangeMark mark() const;
    // A cursor left on the title row or the number column (a fresh grid's) stands for the cell
    // the view frames for it: it is put there before a key, an editor or the edit bar acts, so
    // nothing typed ever lands in the titles. False for a grid without data cells.
    bool put_cursor_on_data_cell(core::TextGrid *grid);

    // The grid the keys and the pop-up act on (current_grid), nullptr before one had the focus.
    core::TextGrid *current() const { return current_; }
    grid::GridView *view_of(const core::TextGrid *grid) const;
    // The in-cell editors, made with the first grid view or when first asked for.
    QLineEdit *text_editor()
    {
        build_editors();
        return text_editor_;
    }
    QComboBox *list_editor()
    {
        build_editors();
        return list_editor_;
    }
    QComboBox *tone_editor()
    {
        build_editors();
        return tone_editor_;
    }
    QMenu *popup() const { return popup_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Attached
    {
        // Null while the grid is only watched, or once its view has gone. The viewport is kept
        // beside it, so events that reach the filter while the view is being taken down ask
        // nothing of the view. The view is held as a plain widget: a view half taken down is no
        // longer a grid view, and is only compared, never used.
        QPointer<QWidget> view;
        QPointer<QWidget> viewport;
        core::TextGrid *grid;
        // The cell last entered and the text it held then: a change that leaves the cursor
        // there enters it again only when it changed what the cell holds.
        QPoint entered_cell;
        QString entered_text;
        bool entered = false;
    };
    Attached *attached(const core::TextGrid *grid);

    void build_editors();
    // The editors that stand in `viewport` go back to the owner, hidden, before it goes.
    void take_editors_back(QWidget *viewport);
    void build_popup(QWidget *owner);
    int system() const;
    void mark_changed();
    void begin_edit();
    void restore_marks();
    void grid_got_focus(core::TextGrid *grid);
    // Every change of a grid comes here: its cursor, its selection, its rows and its texts.
    void grid_state_changed(core::TextGrid *grid);
    // True while an in-cell editor works on the cursor cell, whose text it writes itself.
    bool editing_cell() const;
    void show_cell_info(core::TextGrid *grid);
    bool grid_key(core::TextGrid *grid, QKeyEvent *event);
    void open_cell_editor(core::TextGrid *grid);
    void place_over_cell(QWidget *editor, core::TextGrid *grid, int min_width);
    void return_to_grid();
    bool text_editor_key(QKeyEvent *event);
    bool list_editor_key(QComboBox *box, QKeyEvent *event);
    void write_list_value(const QString &text);
    void move_next_cell(core::TextGrid *grid, bool forward);

    model::Workspace &ws_;
    grid::GridContext *ctx_;
    CellEditorHooks hooks_;
    std::vector<Attached> grids_;
    core::TextGrid *current_ = nullptr;
    core::TextGrid work_grid_;
    bool cell_edit_done_ = false;
    // True while a typed character goes into the cell before its editor opens.
    bool opening_editor_ = false;
    // True while the editors are taken out of a viewport that goes: their events are not acted on.
    bool taking_editors_back_ = false;
    // Whether the system was marked changed before the cell editor opened (Esc restores it).
    bool was_marked_ = false;
    bool was_data_changed_ = false;
    QLineEdit *text_editor_ = nullptr;
    QComboBox *list_editor_ = nullptr;
    QComboBox *tone_editor_ = nullptr;
    QWidget *owner_;
    QLabel *info_ = nullptr;
    bool cell_entered_ = false;
    QMenu *popup_ = nullptr;
    // What the user is told of a frequency the last commit left as typed; "" when there is none.
    QString kept_message_;
};

} // namespace editors
