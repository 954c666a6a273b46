// The priority settings of a DV1 receiver `frm_pri`: its own port (the "USB:" list, 1..99) at
// 115200 baud, lines ended by CR LF. A read asks "PO", "PP" and "TI", a write sets them; both end
// with "EX". Each line waits its documented gap on a timer.
#pragma once

#include "scanner/tables/dv1_priority.h"

#include <QDialog>
#include <QSerialPort>
#include <QTimer>
#include <functional>

class QCheckBox;
class QComboBox;
class QPushButton;

namespace scanner::tables {

class Dv1PriorityWindow : public QDialog
{
    Q_OBJECT
public:
    // `device_of` names the device of port number 1..99.
    explicit Dv1PriorityWindow(
        std::function<QString(int port)> device_of, QWidget *parent = nullptr);

    // Turns a documented gap (ms) into the time the timer waits.
    void set_pacer(std::function<int(int)> pacer) { pacer_ = std::move(pacer); }
    bool running() const { return !lines_.isEmpty() || gap_.isActive(); }

    Dv1Priority shown() const;
    void show_priority(const Dv1Priority &p);
    QComboBox *port_list() const { return port_list_; }

    // Timer1: the port list, once.
    void fill_port_list();
    // Command1(0), Command1(1).
    void read_from_dv1();
    void write_to_dv1();

public Q_SLOTS:
    void reject() override;

private:
    bool open_port();
    void run(const QStringList &lines, const QList<int> &gaps, bool read);
    void next_line();
    void finish();
    void set_busy(bool busy);

    std::function<QString(int)> device_of_;
    std::function<int(int)> pacer_;
    QSerialPort port_;
    QTimer port_list_timer_;
    QTimer gap_;
    QStringList lines_;
    QList<int> gaps_;
    QByteArray received_;
    bool reading_ = false;
    bool parsed_ = false;
    QCheckBox *enabled_box_ = nullptr;
    QComboBox *bank_list_ = nullptr;
    QComboBox *channel_list_ = nullptr;
    QComboBox *interval_list_ = nullptr;
    QComboBox *port_list_ = nullptr;
    std::vector<QWidget *> controls_;
};

} // namespace scanner::tables
