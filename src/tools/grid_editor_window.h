// The table editor window, `frm_grideditor`: a small table edited in place through an edit box
// laid over the cell, with an Edit menu, its pop-up twin and a five-button toolbar. Ok repairs the
// table by its column rules; nothing of the table is stored anywhere.
#pragma once

#include "core/text_grid.h"
#include "grid/grid_context.h"
#include "model/workspace.h"
#include "tools/grid_editor.h"

#include <QDialog>
#include <QHash>

class QAction;
class QComboBox;
class QFrame;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;
class QTimer;
class QToolButton;

namespace grid {
class GridView;
}

namespace tools {

class GridEditorWindow : public QDialog
{
    Q_OBJECT
public:
    explicit GridEditorWindow(QWidget *parent = nullptr);

    core::TextGrid &table() { return table_; }
    grid::GridView *grid_view() const { return view_; }
    QLineEdit *edit_box() const { return edit_box_; }

    // bewaar: the table repaired by its column rules; kind 0 stores nothing.
    void store_repaired_table(int kind);
    // showie: the edit box over the current cell for the titles edited in it.
    void show_edit_box_for(int column, const QString &title);
    // Hides the edit boxes; Delete empties cells again.
    void hide_edit_boxes();
    // The Edit menu's and the pop-up's "Paste Frequencies".
    void paste_frequencies();
    // The hover frame's timer (Timer3); tests shorten it.
    QTimer *hover_timer() const { return hover_timer_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QMenuBar *build_menus();
    void add_toolbar_item(int row, int image, int left);
    void run_toolbar_button(const QString &key);
    void show_edit_box();
    void commit_typed(const QString &text);
    void close_edit_box();
    bool table_key_press(QKeyEvent *event);
    bool edit_box_key_press(QKeyEvent *event);
    void cell_entered(int row, int col);
    void ok();
    // Runs a grid operation on the table; the table belongs to no system, so nothing is marked.
    template<typename Op>
    void on_table(Op op);

    core::TextGrid table_;
    grid::GridContext ctx_;
    // The rules' marks go here: the table is no part of the data.
    model::Workspace scratch_;
    ToolbarState toolbar_;
    QHash<QString, QAction *> menu_items_;

    QWidget *client_ = nullptr;
    QFrame *table_panel_ = nullptr;
    QFrame *toolbar_panel_ = nullptr;
    QFrame *button_panel_ = nullptr;
    grid::GridView *view_ = nullptr;
    QLineEdit *edit_box_ = nullptr;
    QComboBox *cell_list_ = nullptr;
    QPushButton *ok_button_ = nullptr;
    QPushButton *cancel_button_ = nullptr;
    QFrame *hover_frame_ = nullptr;
    QTimer *hover_timer_ = nullptr;
    QMenu *popup_menu_ = nullptr;
};

} // namespace tools
