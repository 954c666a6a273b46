// The lockout frequency list editor `frm_lo_editor`: a working list of frequencies with ticks,
// read from the scanner's lockout list ("GLF" until "-1"), added to it ("LOF") or removed from it
// ("ULF"), and kept in ".lls" files. The scanner stays in program mode between operations and
// returns to normal operation ("EPG", "KEY,S,P") when the window closes.
#pragma once

#include "scanner/tables/lockout_list.h"
#include "scanner/tables/table_exchange.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace core {
struct PortSettings;
class ProgramOptions;
} // namespace core

namespace scanner::tables {

class LockoutListWindow : public QDialog
{
    Q_OBJECT
public:
    LockoutListWindow(const core::PortSettings &port, const core::ProgramOptions &options,
        QWidget *parent = nullptr);

    TableExchange &exchange() { return exchange_; }
    const LockoutList &list() const { return list_; }
    QTreeWidget *list_view() const { return view_; }

    // Command1 / Enter in Text1: the typed frequency becomes a ticked row.
    void add_typed();
    // Command2: the scanner's list replaces the working list once it was read in full.
    void read_from_scanner();
    // Command5 / Command4: "LOF" / "ULF" for each ticked row.
    void add_selected();
    void remove_selected();
    // Command6, Command7, Command9.
    void select_all(bool on);
    void clear_list();
    // Command8(0) / Command8(1) and the File menu.
    void open_file();
    void save_file();

public Q_SLOTS:
    // Closing: "EPG" and "KEY,S,P" first when the scanner was put into program mode.
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void refill();
    void send_each(const QString &command, int gap_ms);
    void set_busy(bool busy);

    const core::ProgramOptions &options_;
    TableExchange exchange_;
    LockoutList list_;
    std::vector<LockoutRow> read_rows_;
    QLineEdit *frequency_box_ = nullptr;
    QTreeWidget *view_ = nullptr;
    std::vector<QWidget *> controls_;
    bool filling_ = false;
    bool in_program_mode_ = false;
    bool closing_ = false;
    int refused_ = 0;
};

} // namespace scanner::tables
