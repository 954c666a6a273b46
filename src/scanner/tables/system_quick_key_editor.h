// The system quick-key editor `frm_sysqkeys`: 100 boxes in keypad order, a pair of On/Off buttons
// per row, the users of the key pointed at, and the read and send of the states with "QSL".
#pragma once

#include "scanner/tables/quick_key_table.h"
#include "scanner/tables/table_exchange.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;
class QTimer;

namespace core {
struct PortSettings;
}
namespace model {
class Workspace;
}

namespace scanner::tables {

class SystemQuickKeyEditor : public QDialog
{
    Q_OBJECT
public:
    SystemQuickKeyEditor(
        model::Workspace &ws, const core::PortSettings &port, QWidget *parent = nullptr);

    // How a box looks: white, green (a system or site uses the key), light green (off after a
    // read).
    enum class Mark { White, Used, ReadOff };

    TableExchange &exchange() { return exchange_; }
    QCheckBox *box(int k) const { return boxes_[size_t(k)]; }
    Mark mark(int k) const { return marks_[size_t(k)]; }
    std::array<bool, quick_key_count> ticks() const;

    // Command1, Command2: the read and the send.
    void read_from_scanner();
    void send_to_scanner();
    // sCommand1(r), sCommand2(r), Command7, Command6.
    void set_row(int row, bool on);
    void all_on();
    void auto_enable();
    // Ok: maak_string into the flags (a change marks the profile changed), then close.
    void ok();
    // The users of a key listed in List2 (the timer's work).
    void list_users(int key);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void set_mark(int k, Mark mark);
    void show_flags(const QString &flags, bool after_read);
    void set_busy(bool busy);

    model::Workspace &ws_;
    TableExchange exchange_;
    std::array<QCheckBox *, quick_key_count> boxes_ {};
    std::array<Mark, quick_key_count> marks_ {};
    QListWidget *users_list_ = nullptr;
    QLabel *key_label_ = nullptr;
    QTimer *users_timer_ = nullptr;
    std::vector<QPushButton *> buttons_;
    int last_hovered_key_ = -1;
    int listed_key_ = -1;
    QString read_flags_;
};

} // namespace scanner::tables
