// The communication set-up window "USB/RS232C setup:": the port and speed every scanner window
// opens, which ports can be opened, and the automatic search for a connected scanner. Ok writes
// "com246.ini"; a successful search sets the port and speed at once, even if the window is then
// cancelled.
#pragma once

#include "core/port.h"
#include "scanner/transfer/port_detection.h"

#include <QDialog>
#include <array>
#include <vector>

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace scanner {

// The communication set-up (frm_comsetup).
class CommunicationSetupDialog : public QDialog
{
    Q_OBJECT
public:
    // `ports`: the ports the window probes and the search tries (machine_ports() in the program).
    CommunicationSetupDialog(
        core::PortSettings &settings, std::vector<PortCandidate> ports, QWidget *parent = nullptr);
    ~CommunicationSetupDialog() override;

    // Probes every port, colours the buttons com1..com8 and rebuilds `port_free`.
    void probe_and_colour_ports();
    const std::vector<bool> &port_free() const { return port_free_; }

    // The pause of each try of the search (0.2 s).
    void set_detection_pause(int ms) { detection_pause_ms_ = ms; }
    bool detecting() const { return detection_ != nullptr; }

    // Ok: stores the choice in the settings and in "com246.ini", and closes.
    void store_and_close();
    // "AutoDetect Scanner".
    void detect_scanner();

    // The text of "com246.ini" for a port text and a speed.
    static QByteArray link_settings_file(const QString &port_text, int baud_rate);
    // The numeric value at the start of a text ("7.5x" is 7.5; no number is 0).
    static double leading_number(const QString &text);

    void reject() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void build();
    void show_current();
    void on_detection_finished(const DetectionResult &result);
    void set_busy(bool busy);

    core::PortSettings &settings_;
    std::vector<PortCandidate> ports_;
    std::vector<bool> port_free_;
    int detection_pause_ms_ = 200;
    PortDetection *detection_ = nullptr;

    std::array<QRadioButton *, 9> port_choices_ {};
    QLineEdit *other_port_box_ = nullptr;
    QComboBox *speed_list_ = nullptr;
    QComboBox *device_ = nullptr; // where ports are device paths
    QPushButton *ok_button_ = nullptr;
    QPushButton *cancel_button_ = nullptr;
    QPushButton *detect_button_ = nullptr;
    QPushButton *device_manager_button_ = nullptr;
};

} // namespace scanner
