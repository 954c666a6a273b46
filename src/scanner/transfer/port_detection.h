// Finding a connected scanner by itself: every free port of a list is tried at five speeds with
// the model query "MDL", until a supported model answers. The course of the search goes into the
// report "comdetect.txt". Runs on timers; the ports to try are given, so nothing else is opened.
#pragma once

#include "scanner/link/serial_link.h"

#include <QObject>
#include <QString>
#include <QTimer>
#include <vector>

namespace scanner {

// A port the set-up window knows: a numbered port (1..99, "COMn" on Windows) or a device path.
struct PortCandidate
{
    int number = 0; // 1..99; 0 for a device known only by its path
    QString device; // what is opened
    // How the report names it: the number, or the path of a device without one.
    QString label() const { return number > 0 ? QString::number(number) : device; }
};

// The ports of this machine the set-up window offers: "COM1".."COM99" on Windows, elsewhere the
// serial devices the system lists.
std::vector<PortCandidate> machine_ports();
// Which of the ports can be opened now (each is opened and closed again).
std::vector<bool> probe_ports(const std::vector<PortCandidate> &ports);

// The speeds in the order the detection tries them at each port.
const std::vector<int> &detection_speeds();

struct DetectionResult
{
    bool found = false;
    PortCandidate port; // where the scanner answered
    int baud_rate = 0;
    QString last_received; // what the last try received, raw
};

class PortDetection : public QObject
{
    Q_OBJECT
public:
    // The report goes to `report_path`; `port_free` is the result of probe_ports for `ports`.
    PortDetection(std::vector<PortCandidate> ports, std::vector<bool> port_free,
        QString report_path, QObject *parent = nullptr);

    // The pause after each of the two "MDL" of a try (0.2 s).
    void set_pause(int ms) { pause_ms_ = ms; }
    void start();
    // Stops the search, closes the port and writes the report so far; `finished` is not sent.
    void cancel();
    bool running() const { return running_; }

Q_SIGNALS:
    void finished(const scanner::DetectionResult &result);

private:
    enum class Step { FirstQuery, SecondQuery, Read };
    void next_try();
    void on_pause();
    void end();
    void write_report();

    std::vector<PortCandidate> ports_;
    std::vector<bool> port_free_;
    QString report_path_;
    int pause_ms_ = 200;
    SerialLink link_;
    QTimer pause_;
    QByteArray report_;
    size_t port_ = 0; // the port being tried
    size_t speed_ = 0; // the speed being tried at it
    bool port_started_ = false;
    Step step_ = Step::FirstQuery;
    DetectionResult result_;
    bool running_ = false;
};

} // namespace scanner
