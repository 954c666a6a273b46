// The item model through which a view shows a TextGrid: the grid's data cells (rows and columns
// from 1) are the model's cells; its title row and number column are the model's headers.
#pragma once

#include "core/text_grid.h"

#include <QAbstractTableModel>

namespace grid {

class TextGridModel : public QAbstractTableModel, private core::TextGridObserver
{
    Q_OBJECT
public:
    explicit TextGridModel(QObject *parent = nullptr);
    ~TextGridModel() override;

    // Shows the grid (not owned; nullptr shows nothing). The model becomes the grid's observer.
    void set_grid(core::TextGrid *grid);
    core::TextGrid *grid() const { return grid_; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QVariant headerData(
        int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

Q_SIGNALS:
    // Sizes, cursor, selection, visibility or grid colours changed (also after every reset).
    void grid_state_changed();

private:
    void grid_cells_changed(int top, int left, int bottom, int right) override;
    void grid_reset() override;
    void grid_layout_changed() override;
    void grid_destroyed() override;

    core::TextGrid *grid_ = nullptr;
    // The size last reported to the views; the grid may already differ while its redraw is off.
    int rows_ = 0;
    int cols_ = 0;
};

} // namespace grid
