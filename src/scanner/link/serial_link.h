// The serial link to the scanner: the port opened at one speed "<speed>,n,8,1", and one
// command/answer exchange at a time. A command goes out with a CR; its answer is the next CR-ended
// line whose field 0 is the command's name. Everything is asynchronous: answers are gathered from
// readyRead, and a timer ends an exchange that gets no answer.
#pragma once

#include "core/port.h"
#include "scanner/link/line_buffer.h"

#include <QObject>
#include <QSerialPort>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <memory>
#include <vector>

namespace scanner {

// The device the settings name: the device path when one is set, else "COMn" on Windows and the
// n-th serial device elsewhere.
QString port_name(const core::PortSettings &settings);

// The five speeds, and the port settings text of a speed: "57600,n,8,1". A speed outside the five
// gives the text of 115200.
const std::vector<int> &link_speeds();
QString link_settings_text(int baud_rate);

// How the opening of the port went. The numbers are those the messages show.
struct OpenResult
{
    int error = 0; // 0 = open; 8002 no such port; 8005 the port is in use; other numbers above 8000
    bool ok() const { return error == 0; }
};

// The error number of a port error: 8002 for a missing device, 8005 for a busy or refused one,
// 8015 for a device that takes no serial settings, 8010 for any other.
int comm_error_number(QSerialPort::SerialPortError error);

// The answer to one command.
struct Reply
{
    enum class Status {
        Answered, // a line beginning with the command's name and a comma
        Refused, // "ERR" or "NG", bare or after the command's name
        NoAnswer, // nothing came within the time-out
        Garbled, // only text that was no answer to the command came
        LineLost, // the line failed or closed (the scanner unplugged): nothing more can come
    };
    Status status = Status::NoAnswer;
    QString command; // the command's name, field 0
    QString line; // the answer line without its CR
    QString received; // what came during the exchange, raw, up to the length of a long answer
    QString line_error; // LineLost: how the line failed, as the system tells it

    bool ok() const { return status == Status::Answered; }
    // Field i of the answer line; "" when it has none.
    QString field(int i) const;
    int field_count() const;
};

// What the scanner sent as a message shows it: at most `shown_answer_length` characters, cut with
// "..." where it was longer. A device that sends endless text gives a message one can still read.
constexpr int shown_answer_length = 100;
QString shown_answer(const QString &received);

// The name of a command: its text up to the first comma.
QString command_name(const QString &command);
// Judges one received line as the answer to the command named `name`.
Reply::Status judge_line(const QString &name, const QString &line, bool *is_answer);

class SerialLink : public QObject
{
    Q_OBJECT
public:
    using Done = std::function<void(const Reply &)>;
    using ChainDone = std::function<void(const std::vector<Reply> &replies, bool ok)>;

    // The most received bytes the port holds for the program. Nothing asked for may keep coming
    // while no exchange runs (a scanner streaming, a device that is no scanner): past this the
    // port takes no more until the program reads, so the waiting input never grows without end.
    // A window that reads what comes on its own (the band scope, the virtual control) reads far
    // more often than this fills.
    static constexpr qint64 read_buffer_limit = 64 * 1024;

    explicit SerialLink(QObject *parent = nullptr);
    ~SerialLink() override;

    // Opens the port named by the settings at their speed; an open port is closed first.
    OpenResult open(const core::PortSettings &settings);
    OpenResult open_device(const QString &device, int baud_rate);
    // Stops any exchange and closes the port.
    void close();
    bool is_open() const;
    // The speed the port is open at.
    int baud_rate() const;

    // How long an exchange waits for its answer, in milliseconds.
    void set_answer_timeout(int ms) { answer_timeout_ms_ = ms; }
    int answer_timeout() const { return answer_timeout_ms_; }

    // One command out, its answer back: the input left from earlier is dropped first, then the
    // command is sent and `done` runs once with the answer, or with NoAnswer after the time-out
    // (`timeout_ms` < 0: the link's). Lines that answer another command are dropped. `done` never
    // runs after cancel(), close() or the link's end. One exchange at a time: a second call
    // while one runs is refused (false), and so is one on a port that is not open.
    //
    // A line that fails while open (the device unplugged, the far end of a terminal closed) is
    // closed at once: the running exchange ends with LineLost, and every exchange after it gets
    // LineLost too, as soon as the event loop runs, until the port is opened again. Nothing is
    // then written and nothing waits for a time-out.
    bool exchange(const QString &command, Done done, int timeout_ms = -1);
    // Runs the commands one after the other and stops at the first answer that is not ok; `done`
    // gets the replies so far (the last one the failed one). A command whose answer is refused or
    // unreadable is sent again up to `retries` times before the chain stops; one without any
    // answer only while the scanner has not left two commands in a row unanswered, so a silent
    // scanner stops the chain within two time-outs; a lost line stops it at once.
    bool exchange_all(
        const QStringList &commands, ChainDone done, int timeout_ms = -1, int retries = 0);
    // Sends a command without waiting for its answer; the next exchange drops what it left.
    bool send(const QString &command);
    // Everything received since the last read, as it came; empties the input.
    QString take_input();
    // How many received bytes wait in the input (for take_input(), or for the next exchange,
    // which drops them).
    qint64 input_waiting() const { return port_.bytesAvailable() + line_buffer_.size(); }
    bool busy() const { return bool(done_); }
    // Ends the running exchange without calling its `done`.
    void cancel();
    // How the open line failed; "" while it holds, and again once the port is opened or closed.
    QString line_error() const { return line_error_; }
    // How many exchanges in a row have ended without a single byte from the scanner, since the
    // port was opened.
    int unanswered() const { return unanswered_; }

Q_SIGNALS:
    // A command went out (for the window's command box and the trace).
    void command_sent(const QString &command);
    // The open port failed (the device went away, say) and was closed; once per failure.
    void port_lost();

private:
    struct Chain
    {
        QStringList commands;
        int next = 0;
        std::vector<Reply> replies;
        ChainDone done;
        int timeout_ms = -1;
        int retries = 0;
        int failures = 0; // of the command at hand
    };
    void run_chain(const std::shared_ptr<Chain> &chain);
    void on_ready_read();
    void on_timeout();
    void finish(Reply reply);
    bool write_line(const QString &command);
    void on_port_error(QSerialPort::SerialPortError error);
    void drop_failed_line();
    // Answers the exchange just started with LineLost, once the event loop runs.
    void answer_lost_line();

    QSerialPort port_;
    QTimer timer_;
    int answer_timeout_ms_ = 2000;
    Done done_;
    Reply pending_;
    LineBuffer line_buffer_;
    bool garbled_ = false;
    bool closing_ = false;
    QString line_error_;
    bool line_failing_ = false; // the port failed; it is closed as soon as the event loop runs
    int unanswered_ = 0;
    unsigned exchange_number_ = 0; // which exchange a deferred answer belongs to
};

} // namespace scanner
