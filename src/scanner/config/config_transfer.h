// Moves the configuration editor's settings to and from the scanner: the connect step, "Read From
// Scanner", "Send To Scanner" and "Reset Scanner", as one state machine over the serial link.
// Each line waits for its answer (up to the link's time-out) and for its documented gap; a read
// applies its answers only once all have come, so a failure leaves every control as it was.
#pragma once

#include "scanner/link/paced_exchange.h"
#include "scanner/link/serial_link.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace core {
struct PortSettings;
class PortGuard;
} // namespace core

namespace scanner::config {

class ConfigValues;

class ConfigTransfer : public QObject
{
    Q_OBJECT
public:
    explicit ConfigTransfer(ConfigValues &values, QObject *parent = nullptr);
    ~ConfigTransfer() override;

    // The port to open and the guard of the windows that hold it; neither owned.
    void set_port(const core::PortSettings *settings, const core::PortGuard *guard);
    // Turns a documented gap (ms) into the time the timer waits; tests record and shorten it.
    void set_pacer(std::function<int(int documented_ms)> pacer)
    {
        paced_.set_pacer(std::move(pacer));
    }
    SerialLink &link() { return link_; }

    bool running() const { return running_; }

    // Command7: asks the scanner for every setting and fills the controls.
    void read_from_scanner();
    // Command3: tidies the boxes, then writes every setting into the scanner. A value that cannot
    // be sent as its box shows it is refused first, with a message naming it: nothing is sent and
    // no box changes.
    void send_to_scanner();
    // Command10: after the typed word "RESET" and a Yes, erases the scanner's memory.
    void reset_scanner(const QString &typed);
    // send_close_call: builds the close-call line and tidies the boxes; writes nothing.
    QString send_close_call();
    // Ends a running transfer at once: nothing more is written and nothing fires afterwards.
    void stop();
    // Cancel: the transfer ends after the line on its way, the scanner leaves program mode and
    // the user is told what was done; a read changes no control.
    void cancel();

Q_SIGNALS:
    // The progress 0..100 of a read or a send; -1 hides the bar.
    void progress(int value);
    // The line on its way, as the user follows it: "Reading 12 of 66: TON,3"; at the end of a
    // read or a send that went through, what it did ("Read 66 settings records from the
    // BCD996XT; 12 settings changed."), and nothing after a failure, which its message tells.
    void step_shown(const QString &text);
    void running_changed(bool running);
    // A send refused values; the first of them is in this box, for the user to correct.
    void value_refused(const QString &box);

private:
    enum class Job { Read, Send, Reset };
    struct Step
    {
        QString line;
        int wait_ms = 0;
        QString record; // the settings record whose answer a read applies
        int row = 0;
    };
    enum class Stage { Connect, Work, End };

    bool begin(Job job);
    void connect_step();
    void start_steps();
    void run_step();
    void step_done();
    void handle_connect_reply();
    void handle_work_reply();
    void show_step();
    void end(const QString &message);
    void finish();
    void fail(const QString &message);
    std::vector<Step> read_tail(const QString &model) const;
    QString summary() const;
    // What the send's word of success says of the opening message lines the user emptied.
    QString emptied_lines_note() const;
    std::vector<Step> send_steps();

    ConfigValues &values_;
    SerialLink link_;
    PacedExchange paced_ {link_};
    const core::PortSettings *settings_ = nullptr;
    const core::PortGuard *guard_ = nullptr;

    bool running_ = false;
    Job job_ = Job::Read;
    Stage stage_ = Stage::Connect;
    std::vector<Step> steps_;
    size_t step_ = 0;
    size_t connect_steps_ = 0;
    QString program_mode_refused_; // what the last "PRG" of the connect step was told
    Reply reply_;
    std::vector<std::pair<size_t, QString>> answers_; // step, answer line
    QStringList refused_; // each refused line with the scanner's answer
    // The refused backlight line (as sent) of the record the model does not know, when the other
    // went in.
    QString backlight_refusal_;
    int lines_sent_ = 0;
    QList<int> emptied_opening_lines_; // 1..4
    int records_read_ = 0;
    int settings_changed_ = 0;
    size_t expected_read_steps_ = 0;
    QString end_message_;
};

} // namespace scanner::config
