// The band plan editor `frm_bandplan`: a step and a mode for each of the scanner's 31 bands, read
// and written with "DBC", and the five built-in plans.
#pragma once

#include "scanner/tables/band_plan.h"
#include "scanner/tables/table_exchange.h"

#include <QDialog>
#include <array>

class QComboBox;
class QPushButton;

namespace core {
struct PortSettings;
class PortGuard;
} // namespace core

namespace scanner::tables {

class BandPlanEditor : public QDialog
{
    Q_OBJECT
public:
    // The guard refuses the scanner work while the virtual control or the band scope holds the
    // port.
    BandPlanEditor(
        const core::PortSettings &port, const core::PortGuard &guard, QWidget *parent = nullptr);

    TableExchange &exchange() { return exchange_; }
    // The table the lists show.
    BandTable table() const;
    void show_table(const BandTable &table);
    QComboBox *step_list(int row) const { return steps_[size_t(row)]; }
    QComboBox *mode_list(int row) const { return modes_[size_t(row)]; }

    void clear_all();
    // Command1, Command3: the read and the write of all 31 bands.
    void read_from_scanner();
    void send_to_scanner();
    void load_preset(BandPreset preset);
    // A double-click on a "Mode:" heading.
    void all_modes_am();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool refused_by_guard() const;
    void set_busy(bool busy);

    const core::PortGuard &guard_;
    TableExchange exchange_;
    std::array<QComboBox *, band_count> steps_ {};
    std::array<QComboBox *, band_count> modes_ {};
    std::vector<QWidget *> controls_;
    std::vector<QWidget *> mode_headings_;
    BandTable read_ {};
    int refused_ = 0;
};

} // namespace scanner::tables
