/*
 * Translates between a TextGrid and Qt's item views in both directions. Views read and write cells
 * through the model, which shifts their indexes by one to step over the title row and the number
 * column. The grid reports back through the observer calls, which become Qt signals. The reported
 * size is kept apart from the grid's own and is renewed only by a reset, so views never get an
 * index beyond what they were told.
 */
#include "grid/text_grid_model.h"

namespace grid {

TextGridModel::TextGridModel(QObject *parent)
    : QAbstractTableModel(parent)
{ }

TextGridModel::~TextGridModel()
{
    // Another observer may have taken the grid over since; it must stay attached.
    if (grid_ && grid_->observer() == this)
        grid_->set_observer(nullptr);
}

void TextGridModel::set_grid(core::TextGrid *grid)
{
    if (grid_ == grid)
        return;
    if (grid_ && grid_->observer() == this)
        grid_->set_observer(nullptr);
    grid_ = grid;
    if (grid_)
        grid_->set_observer(this);
    grid_reset();
}

int TextGridModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : rows_;
}

int TextGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : cols_;
}

QVariant TextGridModel::data(const QModelIndex &index, int role) const
{
    if (!grid_ || !index.isValid())
        return {};
    const int r = index.row() + 1;
    const int c = index.column() + 1;
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return grid_->text(r, c);
    case Qt::BackgroundRole: {
        // A cell without a colour of its own gives an invalid one and takes the grid's.
        const QColor own = grid_->cell_back_color(r, c);
        return own.isValid() ? own : grid_->colors().back;
    }
    case Qt::ForegroundRole: {
        const QColor own = grid_->cell_fore_color(r, c);
        return own.isValid() ? own : grid_->colors().fore;
    }
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
    default:
        return {};
    }
}

bool TextGridModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!grid_ || !index.isValid() || role != Qt::EditRole)
        return false;
    // No dataChanged is emitted here: views hear of the new text only through grid_cells_changed.
    grid_->set_text(index.row() + 1, index.column() + 1, value.toString());
    return true;
}

QVariant TextGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (!grid_)
        return {};
    const bool across = orientation == Qt::Horizontal;
    switch (role) {
    case Qt::DisplayRole:
        return across ? grid_->title(section + 1) : grid_->text(section + 1, 0);
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(across ? Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter)
                                          : Qt::Alignment(Qt::AlignCenter));
    default:
        return {};
    }
}

Qt::ItemFlags TextGridModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

void TextGridModel::grid_cells_changed(int top, int left, int bottom, int right)
{
    // Model coordinates, limited to what the views were last told.
    const int t = std::max(top - 1, 0);
    const int l = std::max(left - 1, 0);
    // With 5 rows and 4 columns reported, a change of grid cells (0, 0) to (3, 2) gives rows 0..2
    // and columns 0..1, and both headers are reported too. A change in the title row alone gives b
    // = -1, so no dataChanged goes out.
    const int b = std::min(bottom - 1, rows_ - 1);
    const int r = std::min(right - 1, cols_ - 1);
    if (top == 0 && r >= l)
        Q_EMIT headerDataChanged(Qt::Horizontal, l, r);
    if (left == 0 && b >= t)
        Q_EMIT headerDataChanged(Qt::Vertical, t, b);
    if (b >= t && r >= l)
        Q_EMIT dataChanged(index(t, l), index(b, r));
}

void TextGridModel::grid_reset()
{
    beginResetModel();
    // The size may change only between the begin and end calls, as Qt requires; the title row and
    // number column are not counted.
    rows_ = grid_ ? std::max(grid_->rows() - 1, 0) : 0;
    cols_ = grid_ ? std::max(grid_->cols() - 1, 0) : 0;
    endResetModel();
    Q_EMIT grid_state_changed();
}

void TextGridModel::grid_layout_changed()
{
    Q_EMIT grid_state_changed();
}

void TextGridModel::grid_destroyed()
{
    // Cleared first, so that the reset reports an empty model without reaching into the grid that
    // is going.
    grid_ = nullptr;
    grid_reset();
}

} // namespace grid
