// The Motorola custom band plan dialog `frm_motplan`: six rows of lower, upper, step and offset
// taken from the site editor, presets, the worked-out uppers, and Ok that writes them back.
#pragma once

#include "bulk/band_plan_rows.h"
#include "core/band_plan_target.h"

#include <QDialog>
#include <array>

class QComboBox;
class QLineEdit;

namespace bulk {

class MotorolaBandPlanDialog : public QDialog
{
    Q_OBJECT
public:
    // Fills the rows from the target, which Ok writes into.
    explicit MotorolaBandPlanDialog(core::BandPlanTarget &target, QWidget *parent = nullptr);

    // The rows as the boxes show them.
    BandPlanRows rows() const;
    void show_rows(const BandPlanRows &rows);

    void load_preset(BandPlanPreset preset); // Command3(0..2)
    void calculate_upper(); // Command4
    void clear_rows(); // Command5
    void ok(); // Command1(0)

private:
    QLineEdit *box_of(int row, BandPlanColumn column) const;

    core::BandPlanTarget &target_;
    std::array<QLineEdit *, 6> lower_ {};
    std::array<QLineEdit *, 6> upper_ {};
    std::array<QComboBox *, 6> step_ {};
    std::array<QLineEdit *, 7> offset_ {};
};

} // namespace bulk
