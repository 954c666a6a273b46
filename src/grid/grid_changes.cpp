#include "grid/grid_changes.h"

#include "model/workspace.h"

namespace grid {

ChangeMark mark_system_changed(model::Workspace &workspace, int system)
{
    return [&workspace, system] { workspace.mark_edited(system); };
}

ChangeWatch::ChangeWatch(const TextGrid *grid, const ChangeMark &mark)
    : grid_(grid)
    , mark_(mark)
{
    // Without a mark to set there is nothing to compare.
    if (grid_ && mark_) {
        rows_ = grid_->rows();
        cols_ = grid_->cols();
        data_ = data_of(*grid_);
    }
}

ChangeWatch::~ChangeWatch()
{
    if (!grid_ || !mark_)
        return;
    if (grid_->rows() != rows_ || grid_->cols() != cols_) {
        mark_();
        return;
    }
    // The texts are compared in place, in the order they were taken.
    qsizetype i = 0;
    for (int r = 1; r < rows_; ++r) {
        for (int c = 1; c < cols_; ++c) {
            if (grid_->text(r, c) != data_[i++]) {
                mark_();
                return;
            }
        }
    }
}

QStringList ChangeWatch::data_of(const TextGrid &grid)
{
    QStringList data;
    data.reserve(std::max(grid.rows() - 1, 0) * std::max(grid.cols() - 1, 0));
    for (int r = 1; r < grid.rows(); ++r) {
        for (int c = 1; c < grid.cols(); ++c)
            data << grid.text(r, c);
    }
    return data;
}

} // namespace grid
