// The visible grid: a table view over a TextGrid. The grid's title row is the view's column
// header, its number column the row header (its top-left title in the corner). Sizes, hidden
// rows and columns, colours, the cursor cell and the selection follow the grid, and what the
// user does (select, move, resize a column) goes back into it.
#pragma once

#include "core/text_grid.h"
#include "grid/text_grid_model.h"

#include <QTableView>

class QAbstractButton;

namespace grid {

class GridView : public QTableView
{
    Q_OBJECT
public:
    explicit GridView(QWidget *parent = nullptr);
    // A view over a model that was already following its grid (the view takes it over).
    GridView(TextGridModel *model, QWidget *parent);
    ~GridView() override;

    // Shows the grid (not owned; nullptr shows nothing).
    void set_grid(core::TextGrid *grid);
    core::TextGrid *grid() const { return model_->grid(); }
    TextGridModel *grid_model() const { return model_; }
    // Whether the owner shows the view. It shows while its owner shows it and its grid's visible
    // switch is on: commands switch the grid off and on around their work, which never shows a
    // view its owner hides.
    void set_shown(bool shown);
    // The view's cell of the grid's cursor (the nearest data cell when the cursor is on a
    // fixed one); invalid without cells.
    QModelIndex cursor_index() const;

Q_SIGNALS:
    // The view is about to go, with its viewport and what stands in it: widgets that only lodge
    // there are taken out now.
    void going();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void sync_from_grid();
    void sync_sizes();
    void sync_look();
    void sync_selection();
    void selection_to_grid();
    void column_resized(int section, int old_size, int new_size);
    void paint_corner();

    TextGridModel *model_ = nullptr;
    QAbstractButton *corner_ = nullptr;
    QString style_sheet_;
    bool syncing_ = false;
    bool shown_ = true;
};

} // namespace grid
