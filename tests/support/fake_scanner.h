// A scanner on a pseudo-terminal: the program opens the terminal's device with QSerialPort, and
// the far end, run from the test's event loop, answers each CR-ended command from a small memory
// model (fake_scanner_memory.h). Tests script single commands to answer otherwise (a text such as
// "ERR" or "NG", nothing, garbage, late, or cut in two), read the log of every line received, and
// read the speed the port was opened at. Later tests add commands through `commands`.
#pragma once

#include "support/fake_scanner_memory.h"

#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <vector>

class QSocketNotifier;

namespace test {

// How the scanner answers one command instead of its normal answer.
struct Scripted
{
    enum class Kind { Text, Silence, Garbage, Late, Split, Held, SplitHeld };
    Kind kind = Kind::Text;
    QString text; // Kind::Text: the answer line without CR
    int delay_ms = 0; // Late: the wait before the answer; Split: the pause between the halves

    static Scripted reply(const QString &line) { return {Kind::Text, line, 0}; }
    static Scripted silence() { return {Kind::Silence, {}, 0}; }
    static Scripted garbage() { return {Kind::Garbage, {}, 0}; }
    static Scripted late(int ms) { return {Kind::Late, {}, ms}; }
    static Scripted split(int ms) { return {Kind::Split, {}, ms}; }
    // The answer when the test calls release_held(), as late as the test needs it.
    static Scripted held() { return {Kind::Held, {}, 0}; }
    // The first half at once, the second when the test calls release_held().
    static Scripted split_held() { return {Kind::SplitHeld, {}, 0}; }
};

// The memory (systems and all they hold, memory use) and the model whose forms it keeps are the
// FakeMemory the scanner is.
class FakeScanner : public QObject, public FakeMemory
{
    Q_OBJECT
public:
    explicit FakeScanner(QObject *parent = nullptr);
    ~FakeScanner() override;

    // The device path the program opens ("/dev/pts/7"); "" when no terminal could be made.
    QString device() const { return device_; }
    bool ok() const { return master_ >= 0; }

    QString version = QStringLiteral("Version 1.02.03");
    bool program_mode = false;
    // A scanner that stands in one of its menus refuses program mode: "PRG" gets "PRG,NG", and
    // every command that needs program mode its "NG" after it.
    bool in_menu = false;
    // Every n-th command is answered with garbage instead (0: none), as on a noisy line.
    int garble_every = 0;
    // Answers only while the port is opened at this speed; at another one it sends noise, as a
    // scanner set to another speed does. 0 = any speed.
    int speed = 0;

    // The command table by command name: each gets the command's fields and gives the answer
    // line (without CR); an empty text answers nothing. Prefilled with the commands above.
    QHash<QString, std::function<QString(const QStringList &fields)>> commands;

    // The next `times` commands with this name get the scripted answer instead of their own.
    void script(const QString &name, const Scripted &answer, int times = 1);
    // Every command with this name gets it, until cleared.
    void script_always(const QString &name, const Scripted &answer);
    void clear_scripts();
    // Sends what held() and split_held() answers keep back, in the order it was kept.
    void release_held();

    // Every line received, in order, with the milliseconds since the fake started.
    struct Received
    {
        qint64 ms = 0;
        QString line;
    };
    const std::vector<Received> &log() const { return log_; }
    QStringList lines() const;
    void clear_log() { log_.clear(); }
    // Waits until every line the program has written so far has arrived here: a marker goes into
    // the terminal from the program's side behind them and is waited for. A test then sees all
    // the program sent, or that it sent nothing, without waiting any fixed time. False when the
    // marker never came.
    bool catch_up();
    // What the fake sends for each command while the port is at another speed than its own.
    // Writes text the scanner sends on its own (a stream), as it is.
    void send_unasked(const QByteArray &bytes) { write_text(bytes); }
    // How many bytes the fake has sent so far: answers and what it sent on its own.
    qint64 bytes_written() const { return bytes_written_; }
    static QByteArray noise() { return QByteArray("\xf8\x80\x1e\xfe\x86\r"); }
    // The speed the terminal is set to now (that of the program's last open).
    int port_speed() const;
    // Closes the terminal's far end, as a scanner that is unplugged or switched off: the
    // program's side of the line fails, and the fake hears and answers nothing more.
    void hang_up();
    bool hung_up() const { return master_ < 0; }

Q_SIGNALS:
    void line_received(const QString &line);

private:
    void on_readable();
    void handle(const QString &line);
    void write_text(const QByteArray &bytes);
    QString normal_answer(const QString &line);

    int master_ = -1;
    int slave_ = -1;
    QString device_;
    QSocketNotifier *notifier_ = nullptr;
    QByteArray input_;
    QElapsedTimer clock_;
    std::vector<Received> log_;
    qint64 bytes_written_ = 0;
    int markers_sent_ = 0;
    int markers_seen_ = 0;
    QHash<QString, std::deque<Scripted>> scripts_;
    QHash<QString, Scripted> always_;
    QByteArray held_;
    int commands_handled_ = 0;
};

} // namespace test
