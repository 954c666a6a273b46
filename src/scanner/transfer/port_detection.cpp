/*
 * Searches for a scanner by trying each free port at each detection speed. next_try() opens the
 * port and sends the first query; the single-shot timer then drives on_pause(), which sends a
 * second query and, one pause later, judges what came in. A match or the end of the list leads to
 * end(), which reports the result, while cancel() stops silently. port_ and speed_ hold the place
 * in the search, and both endings write the collected report.
 */
#include "scanner/transfer/port_detection.h"

#include "core/text_files.h"
#include "scanner/link/scanner_models.h"

#include <QFile>
#include <QSerialPortInfo>

namespace scanner {

namespace {
const QByteArray crlf("\r\n");
}

std::vector<PortCandidate> machine_ports()
{
    std::vector<PortCandidate> ports;
#ifdef Q_OS_WIN
    // Lists all 99 names whether or not they exist; probe_ports() finds out which open.
    for (int n = 1; n <= 99; ++n)
        ports.push_back({n, QStringLiteral("COM") + QString::number(n)});
#else
    for (const QSerialPortInfo &info : QSerialPortInfo::availablePorts())
        ports.push_back({0, info.systemLocation()});
#endif
    return ports;
}

std::vector<bool> probe_ports(const std::vector<PortCandidate> &ports)
{
    std::vector<bool> free;
    SerialLink link;
    for (const PortCandidate &port : ports) {
        // Each port is closed again before the next, so probing leaves none occupied.
        free.push_back(link.open_device(port.device, 57600).ok());
        link.close();
    }
    return free;
}

const std::vector<int> &detection_speeds()
{
    static const std::vector<int> speeds {115200, 57600, 9600, 19200, 38400};
    return speeds;
}

PortDetection::PortDetection(std::vector<PortCandidate> ports, std::vector<bool> port_free,
    QString report_path, QObject *parent)
    : QObject(parent)
    , ports_(std::move(ports))
    , port_free_(std::move(port_free))
    , report_path_(std::move(report_path))
{
    // Missing flags count as not free, which keeps indexing by port within bounds.
    port_free_.resize(ports_.size(), false);
    pause_.setSingleShot(true);
    connect(&pause_, &QTimer::timeout, this, &PortDetection::on_pause);
}

void PortDetection::start()
{
    report_.clear();
    for (size_t i = 0; i < ports_.size(); ++i) {
        report_ += "comport#" + ports_[i].label().toLatin1()
            + (port_free_[i] ? " Status: Available" : " Status: Not Available") + crlf;
    }
    result_ = DetectionResult {};
    running_ = true;
    port_ = 0;
    speed_ = 0;
    port_started_ = false;
    next_try();
}

void PortDetection::next_try()
{
    while (port_ < ports_.size() && !port_free_[port_])
        ++port_;
    // Reached before last_received is cleared, so a failed search still reports what its last try
    // received.
    if (port_ >= ports_.size()) {
        end();
        return;
    }
    if (!port_started_) {
        report_ += "comport: " + ports_[port_].label().toLatin1() + crlf + crlf;
        port_started_ = true;
    }
    result_.last_received.clear();
    // Errors of the open are not looked at: a port that does not open yields nothing.
    link_.open_device(ports_[port_].device, detection_speeds()[speed_]);
    link_.send(QStringLiteral("MDL"));
    step_ = Step::FirstQuery;
    pause_.start(pause_ms_);
}

void PortDetection::on_pause()
{
    if (!running_)
        return;
    // The input is read only after the second query, so a try lasts two pauses: at 200 ms that is
    // 0.4 s, or 2 s for the five speeds of a port.
    if (step_ == Step::FirstQuery) {
        link_.send(QStringLiteral("MDL"));
        step_ = Step::SecondQuery;
        pause_.start(pause_ms_);
        return;
    }
    const int speed = detection_speeds()[speed_];
    result_.last_received = link_.take_input();
    if (names_detectable_model(result_.last_received)) {
        result_.found = true;
        result_.port = ports_[port_];
        result_.baud_rate = speed;
        end();
        return;
    }
    report_ += QByteArray::number(speed) + ": " + result_.last_received.toLatin1() + crlf + crlf;
    link_.close();
    // After the last speed the search returns to the first one on the next port, whose heading is
    // then due in the report.
    if (++speed_ >= detection_speeds().size()) {
        speed_ = 0;
        ++port_;
        port_started_ = false;
    }
    next_try();
}

void PortDetection::end()
{
    pause_.stop();
    // The port is released before the signal, so the receiver can open it at once.
    link_.close();
    running_ = false;
    write_report();
    Q_EMIT finished(result_);
}

void PortDetection::cancel()
{
    if (!running_)
        return;
    // Stopping the timer keeps on_pause() from running for a search that is over.
    pause_.stop();
    link_.close();
    running_ = false;
    write_report();
}

void PortDetection::write_report()
{
    // A report that cannot be written leaves the search itself unaffected.
    QFile file(report_path_);
    if (!core::open_for_writing(file, QIODevice::Truncate))
        file.write(report_);
}

} // namespace scanner
