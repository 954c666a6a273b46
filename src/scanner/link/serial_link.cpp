#include "scanner/link/serial_link.h"

#include <QScopedValueRollback>

#include <algorithm>
#include <memory>

namespace scanner {

QString port_name(const core::PortSettings &settings)
{
    if (!settings.port_path.isEmpty())
        return settings.port_path;
#ifdef Q_OS_WIN
    return QStringLiteral("COM") + QString::number(settings.com_port);
#else
    return QStringLiteral("/dev/ttyS") + QString::number(std::max(settings.com_port - 1, 0));
#endif
}

const std::vector<int> &link_speeds()
{
    static const std::vector<int> speeds {9600, 19200, 38400, 57600, 115200};
    return speeds;
}

QString link_settings_text(int baud_rate)
{
    const auto &speeds = link_speeds();
    const int speed =
        std::find(speeds.begin(), speeds.end(), baud_rate) != speeds.end() ? baud_rate : 115200;
    return QString::number(speed) + QStringLiteral(",n,8,1");
}

int comm_error_number(QSerialPort::SerialPortError error)
{
    switch (error) {
    case QSerialPort::NoError:
        return 0;
    case QSerialPort::DeviceNotFoundError:
        return 8002;
    case QSerialPort::PermissionError:
    case QSerialPort::OpenError:
        return 8005;
    case QSerialPort::UnsupportedOperationError:
        return 8015;
    default:
        return 8010;
    }
}

QString Reply::field(int i) const
{
    const QStringList fields = line.split(QLatin1Char(','));
    return i >= 0 && i < fields.size() ? fields.at(i) : QString();
}

int Reply::field_count() const
{
    return line.isEmpty() ? 0 : int(line.count(QLatin1Char(',')) + 1);
}

QString shown_answer(const QString &received)
{
    if (received.size() <= shown_answer_length)
        return received;
    return received.left(shown_answer_length) + QStringLiteral("...");
}

QString command_name(const QString &command)
{
    return QStringView(command).left(command.indexOf(QLatin1Char(','))).trimmed().toString();
}

Reply::Status judge_line(const QString &name, const QString &line, bool *is_answer)
{
    const bool refusal_word = line == QLatin1String("ERR") || line == QLatin1String("NG");
    if (line.startsWith(name) && line.size() > name.size()
        && line.at(name.size()) == QLatin1Char(',')) {
        *is_answer = true;
        // Field 1, read in place: every answer of a read passes here.
        QStringView first = QStringView(line).sliced(name.size() + 1);
        const qsizetype comma = first.indexOf(QLatin1Char(','));
        if (comma >= 0)
            first.truncate(comma);
        return first == QLatin1String("ERR") || first == QLatin1String("NG")
            ? Reply::Status::Refused
            : Reply::Status::Answered;
    }
    *is_answer = refusal_word;
    return refusal_word ? Reply::Status::Refused : Reply::Status::Garbled;
}

SerialLink::SerialLink(QObject *parent)
    : QObject(parent)
{
    timer_.setSingleShot(true);
    port_.setReadBufferSize(read_buffer_limit);
    connect(&timer_, &QTimer::timeout, this, &SerialLink::on_timeout);
    connect(&port_, &QSerialPort::readyRead, this, &SerialLink::on_ready_read);
    connect(&port_, &QSerialPort::errorOccurred, this, &SerialLink::on_port_error);
}

void SerialLink::on_port_error(QSerialPort::SerialPortError error)
{
    // A device that went away also fails the flush of the close that follows: that is the same
    // loss, already being handled. A poll that finds nothing (TimeoutError) is no failure.
    if (line_failing_ || closing_ || !port_.isOpen())
        return;
    switch (error) {
    case QSerialPort::ResourceError:
    case QSerialPort::ReadError:
    case QSerialPort::WriteError:
    case QSerialPort::UnknownError:
        break;
    default:
        return;
    }
    // A failed line keeps failing every read and write the port tries: it is closed, not
    // tried again. The port is still inside the call that failed, so the close comes next.
    line_failing_ = true;
    line_error_ = port_.errorString();
    if (line_error_.isEmpty())
        line_error_ = QStringLiteral("the device went away");
    QMetaObject::invokeMethod(this, &SerialLink::drop_failed_line, Qt::QueuedConnection);
}

void SerialLink::drop_failed_line()
{
    if (!line_failing_)
        return; // closed or opened again meanwhile
    line_failing_ = false;
    timer_.stop();
    {
        const QScopedValueRollback closing(closing_, true);
        port_.close(); // no flush: nothing goes out on a failed line
    }
    line_buffer_.clear();
    if (done_) {
        pending_.status = Reply::Status::LineLost;
        pending_.line_error = line_error_;
        finish(pending_);
    }
    Q_EMIT port_lost();
}

void SerialLink::answer_lost_line()
{
    QTimer::singleShot(0, this, [this, number = exchange_number_] {
        if (!done_ || number != exchange_number_)
            return;
        pending_.status = Reply::Status::LineLost;
        pending_.line_error = line_error_;
        finish(pending_);
    });
}

SerialLink::~SerialLink()
{
    done_ = nullptr;
    if (port_.isOpen())
        port_.close();
}

OpenResult SerialLink::open(const core::PortSettings &settings)
{
    return open_device(port_name(settings), settings.baud_rate);
}

OpenResult SerialLink::open_device(const QString &device, int baud_rate)
{
    close();
    port_.setPortName(device);
    const auto &speeds = link_speeds();
    port_.setBaudRate(
        std::find(speeds.begin(), speeds.end(), baud_rate) != speeds.end() ? baud_rate : 115200);
    port_.setDataBits(QSerialPort::Data8);
    port_.setParity(QSerialPort::NoParity);
    port_.setStopBits(QSerialPort::OneStop);
    port_.setFlowControl(QSerialPort::NoFlowControl);
    if (!port_.open(QIODevice::ReadWrite)) {
        OpenResult result {comm_error_number(port_.error())};
        if (result.error == 0)
            result.error = 8010;
        port_.clearError();
        return result;
    }
    // What arrived before this open (at another speed, say) is no answer to anything sent now.
    port_.clear(QSerialPort::Input);
    unanswered_ = 0;
    return {};
}

void SerialLink::close()
{
    cancel();
    const QScopedValueRollback closing(closing_, true);
    if (port_.isOpen()) {
        if (!line_failing_)
            port_.flush(); // what was written goes out before the port closes
        port_.close();
    }
    line_buffer_.clear();
    line_failing_ = false;
    line_error_.clear();
}

bool SerialLink::is_open() const
{
    return port_.isOpen();
}

int SerialLink::baud_rate() const
{
    return port_.baudRate();
}

bool SerialLink::write_line(const QString &command)
{
    if (!port_.isOpen())
        return false;
    // The line is single-byte text; a character outside Latin-1 goes out as "?".
    QByteArray bytes;
    bytes.reserve(command.size() + 1);
    for (QChar c : command)
        bytes.append(c.unicode() < 256 ? char(c.unicode()) : '?');
    bytes.append('\r');
    if (port_.write(bytes) != bytes.size())
        return false;
    Q_EMIT command_sent(command);
    return true;
}

bool SerialLink::send(const QString &command)
{
    if (busy())
        return false;
    return write_line(command);
}

QString SerialLink::take_input()
{
    // Also what the system holds for the port but has not yet handed on (one poll, no wait).
    if (port_.isOpen() && !busy())
        port_.waitForReadyRead(0);
    QByteArray bytes = line_buffer_.rest() + (port_.isOpen() ? port_.readAll() : QByteArray());
    line_buffer_.clear();
    return QString::fromLatin1(bytes);
}

bool SerialLink::exchange(const QString &command, Done done, int timeout_ms)
{
    if (busy() || (!port_.isOpen() && line_error_.isEmpty()))
        return false;
    ++exchange_number_;
    garbled_ = false;
    pending_ = Reply {};
    pending_.command = command_name(command);
    done_ = std::move(done);
    if (!port_.isOpen() || line_failing_) {
        answer_lost_line(); // a failing line is closed meanwhile, and says so first
        return true;
    }
    // What is left from an earlier command (a late answer) is never taken for this one.
    port_.readAll();
    line_buffer_.clear();
    if (!write_line(command)) {
        pending_.status = Reply::Status::NoAnswer;
        QTimer::singleShot(0, this, [this, number = exchange_number_] {
            if (done_ && number == exchange_number_)
                finish(pending_);
        });
        return true;
    }
    timer_.start(timeout_ms < 0 ? answer_timeout_ms_ : timeout_ms);
    return true;
}

bool SerialLink::exchange_all(
    const QStringList &commands, ChainDone done, int timeout_ms, int retries)
{
    if (busy() || (!port_.isOpen() && line_error_.isEmpty()))
        return false;
    run_chain(std::make_shared<Chain>(
        Chain {commands, 0, {}, std::move(done), timeout_ms, std::max(retries, 0), 0}));
    return true;
}

void SerialLink::run_chain(const std::shared_ptr<Chain> &chain)
{
    if (chain->next >= chain->commands.size()) {
        chain->done(chain->replies, true);
        return;
    }
    const QString command = chain->commands.at(chain->next++);
    const bool sent = exchange(
        command,
        [this, chain](const Reply &reply) {
            // A key press may be refused while the scanner is in program mode already; the
            // command after it tells whether the scanner listens.
            const bool key_refused =
                reply.status == Reply::Status::Refused && reply.command == QLatin1String("KEY");
            // A scanner that has left two commands in a row without a word is not asked again,
            // nor is a line that failed.
            const bool gone = reply.status == Reply::Status::LineLost
                || (reply.status == Reply::Status::NoAnswer && unanswered_ >= 2);
            if (!reply.ok() && !key_refused && !gone && chain->failures < chain->retries) {
                ++chain->failures;
                --chain->next; // the same command once more
                run_chain(chain);
                return;
            }
            chain->failures = 0;
            chain->replies.push_back(reply);
            if (reply.ok() || key_refused)
                run_chain(chain);
            else
                chain->done(chain->replies, false);
        },
        chain->timeout_ms);
    if (!sent) {
        // The port was closed under the chain: it ends here, as a command without an answer.
        Reply closed;
        closed.command = command_name(command);
        chain->replies.push_back(closed);
        chain->done(chain->replies, false);
    }
}

void SerialLink::cancel()
{
    timer_.stop();
    done_ = nullptr;
}

void SerialLink::on_ready_read()
{
    if (!done_)
        return; // no exchange runs: the input waits for the next one, which drops it
    const QByteArray bytes = port_.readAll();
    // What came is kept for the messages up to the length of a long answer.
    const qsizetype room = LineBuffer::default_longest_line - pending_.received.size();
    if (room > 0)
        pending_.received += QString::fromLatin1(bytes.left(room));
    line_buffer_.add(bytes);
    if (line_buffer_.dropped_long_line())
        garbled_ = true;
    while (std::optional<QString> next = line_buffer_.next_line()) {
        const QString line = std::move(*next);
        if (line.isEmpty())
            continue;
        bool is_answer = false;
        const Reply::Status status = judge_line(pending_.command, line, &is_answer);
        if (!is_answer) {
            garbled_ = true; // an answer to another command, or noise: dropped
            continue;
        }
        pending_.status = status;
        pending_.line = line;
        finish(pending_);
        return;
    }
}

void SerialLink::on_timeout()
{
    if (!done_)
        return;
    // An answer the system already holds counts, however late this timer came to run.
    port_.waitForReadyRead(0);
    if (!done_)
        return;
    if (!line_buffer_.empty() || line_buffer_.dropped_long_line())
        garbled_ = true;
    pending_.status = garbled_ ? Reply::Status::Garbled : Reply::Status::NoAnswer;
    finish(pending_);
}

void SerialLink::finish(Reply reply)
{
    if (reply.status == Reply::Status::NoAnswer)
        ++unanswered_;
    else if (reply.status != Reply::Status::LineLost)
        unanswered_ = 0;
    timer_.stop();
    Done done = std::move(done_);
    done_ = nullptr;
    if (done)
        done(reply);
}

} // namespace scanner
