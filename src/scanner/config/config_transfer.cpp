/*
 * Runs a read, a send or a reset as a list of steps, each a line for the scanner with its gap.
 * begin opens the port and clears the counters, the steps are filled in, and run_step sends the
 * one at step_; its reply goes to step_done, which picks a handler by stage and job and moves
 * step_ on. Once connected, a read or a send leaves through end, which swaps the list for the
 * closing "EPG", and finish then closes the port and tells the user. One job runs at a time,
 * guarded by running_.
 */
#include "scanner/config/config_transfer.h"

#include "core/dialogs.h"
#include "core/fields.h"
#include "core/port.h"
#include "scanner/config/config_values.h"
#include "scanner/config/send_check.h"
#include "scanner/config/send_tidy.h"
#include "scanner/config/settings_codecs.h"
#include "scanner/link/scanner_queries.h"

#include <QRegularExpression>

namespace scanner::config {

namespace {

const QString vc_refusal = QStringLiteral("Close Virtual Control before reading data to scanner");
const QString port_refusal = QStringLiteral("Error, comport not available");
const QString not_connected = QStringLiteral("Scanner not connected.");

} // namespace

ConfigTransfer::ConfigTransfer(ConfigValues &values, QObject *parent)
    : QObject(parent)
    , values_(values)
{ }

ConfigTransfer::~ConfigTransfer()
{
    // The callback handed to paced_ captures this object, so the exchange is dropped before the
    // port closes and the members go.
    paced_.cancel();
    link_.close();
}

void ConfigTransfer::set_port(const core::PortSettings *settings, const core::PortGuard *guard)
{
    settings_ = settings;
    guard_ = guard;
}

// False means no job has started, and the caller must return without filling steps. running_ is
// set after the port has opened, so a refused start sends no running_changed. The counters are
// cleared here and not in finish, as summary still reads them at the end of a job.
bool ConfigTransfer::begin(Job job)
{
    if (running_)
        return false;
    if (guard_ && guard_->held()) {
        core::dialogs().message(core::port_held_message(*guard_, vc_refusal), core::Buttons::Ok,
            core::Icon::Information);
        return false;
    }
    // Missing settings and a port that does not open give the same message; the null test has to
    // come first.
    if (!settings_ || !link_.open(*settings_).ok()) {
        core::dialogs().message(port_refusal, core::Buttons::Ok, core::Icon::Critical);
        return false;
    }
    job_ = job;
    running_ = true;
    answers_.clear();
    refused_.clear();
    backlight_refusal_.clear();
    lines_sent_ = 0;
    records_read_ = 0;
    settings_changed_ = 0;
    end_message_.clear();
    Q_EMIT running_changed(true);
    return true;
}

void ConfigTransfer::start_steps()
{
    step_ = 0;
    run_step();
}

// Sends the step at step_, or decides what follows when the list is used up: the closing steps and
// a reset go to finish, a read first applies its answers, and a read or a send then goes on to
// end, which fills the list anew.
void ConfigTransfer::run_step()
{
    if (step_ >= steps_.size()) {
        if (stage_ == Stage::End || job_ == Job::Reset) {
            finish();
            return;
        }
        if (job_ == Job::Read) {
            // Every answer is in: only now do the controls change. The settings that end with
            // another value are counted for the word of success; the model and firmware labels
            // are none.
            ConfigValues before;
            before.copy_controls(values_);
            // The index kept with an answer is its place in steps_, so the answers must be applied
            // before end clears that list. Places stay right during a read because its later steps
            // are appended at the back.
            for (const auto &[index, answer] : answers_) {
                const Step &step = steps_[index];
                if (const SettingsRecord *record = settings_record(step.record))
                    record->apply(values_, step.row, answer);
            }
            values_.keep_texts_as_filled();
            records_read_ = int(answers_.size());
            settings_changed_ = 0;
            for (const QString &name : values_.names()) {
                const ConfigValue *was = before.find(name);
                // Neither pointer is tested: this relies on applying a record adding no control,
                // so that each name in values_ is found in the copy too.
                const ConfigValue *now = values_.find(name);
                if (!name.startsWith(QLatin1String("Label"))
                    && (was->position != now->position || was->state != now->state
                        || was->text != now->text))
                    ++settings_changed_;
            }
        }
        // An empty message stands for success; finish tells the outcome by it.
        end(QString());
        return;
    }
    const Step &step = steps_[step_];
    show_step();
    // The next line goes out from step_done, after this one's reply has come, so one line at a
    // time is on its way.
    paced_.send(step.line, step.wait_ms, [this](const Reply &reply) {
        reply_ = reply;
        step_done();
    });
}

void ConfigTransfer::step_done()
{
    const Step &step = steps_[step_];
    // The replies to the closing "EPG" lines are not looked at: a scanner that no longer answers
    // must not keep the job from reaching finish.
    if (stage_ == Stage::End) {
        ++step_;
        run_step();
        return;
    }
    if (stage_ == Stage::Connect && step_ < connect_steps_) {
        handle_connect_reply();
        return;
    }
    // A reset has a single work step, "CLR". When it succeeds, run_step finds the list used up and
    // finishes without an "EPG".
    if (job_ == Job::Reset) {
        if (!reply_.ok()) {
            fail(answer_fault(step.line, reply_) + QStringLiteral(" The scanner was not reset."));
            return;
        }
        ++step_;
        run_step();
        return;
    }
    handle_work_reply();
}

void ConfigTransfer::handle_connect_reply()
{
    // Any text from the scanner counts as its presence; the last "PRG" tells whether it went into
    // program mode. One that stands in a menu refuses: then nothing more is sent, and the scanner,
    // out of program mode, needs no "EPG".
    if (reply_.status == Reply::Status::NoAnswer) {
        fail(not_connected);
        return;
    }
    // Each "PRG" reply overwrites the verdict of the one before: refused first and accepted second
    // leaves the text empty, and the job goes on.
    if (reply_.command == QLatin1String("PRG"))
        program_mode_refused_ =
            reply_.status == Reply::Status::Refused ? program_mode_fault(reply_) : QString();
    // After the last connect step, step_ equals connect_steps_, which is the index of the first
    // work step, so run_step below starts there.
    if (++step_ < connect_steps_) {
        run_step();
        return;
    }
    if (!program_mode_refused_.isEmpty()) {
        const char *stopped = job_ == Job::Read
            ? " Read From Scanner stopped; no setting was changed."
            : job_ == Job::Send ? " Send To Scanner stopped; nothing was sent."
                                : " The scanner was not reset.";
        fail(program_mode_refused_ + QLatin1String(stopped));
        return;
    }
    stage_ = Stage::Work;
    run_step();
}

void ConfigTransfer::handle_work_reply()
{
    // A copy, since the steps appended below can move the vector's storage and would leave a
    // reference dangling.
    const Step step = steps_[step_];
    if (job_ == Job::Read) {
        // One bad answer ends the whole read. end sets the End stage, so the answers collected so
        // far are never applied.
        if (!reply_.ok()) {
            end(answer_fault(step.line, reply_)
                + QStringLiteral(" Read From Scanner stopped; no setting was changed."));
            return;
        }
        if (!step.record.isEmpty())
            answers_.emplace_back(step_, reply_.line);
        // The rest of the read depends on the model, so it is added once the model is known. "MDL"
        // is the last step of the starting list, and the tail follows it directly.
        if (step.record == QLatin1String("MDL")) {
            QString line = reply_.line;
            const QString model = core::get_field_unquoted(line, 1, 1);
            for (Step &tail : read_tail(model))
                steps_.push_back(std::move(tail));
        }
        ++step_;
        run_step();
        return;
    }
    // Send: a refusal is listed; a line without an answer, or program mode refused, ends the
    // send.
    const bool program_mode_lost =
        reply_.status == Reply::Status::Refused && reply_.command == QLatin1String("PRG");
    // The send has a "PRG" among its own lines. A refusal of that one is no setting turned down
    // but the loss of program mode, so it must not land in the list of refusals.
    if (reply_.status == Reply::Status::Refused && !program_mode_lost) {
        refused_.append(
            step.line + QStringLiteral(" (") + shown_answer(reply_.line) + QLatin1Char(')'));
    } else if (!reply_.ok()) {
        // The message is built before end runs, as end clears steps_ and the total would be lost.
        // The connect steps are taken off: 80 steps with 3 to connect give "of 77 lines".
        end((program_mode_lost ? program_mode_fault(reply_) : answer_fault(step.line, reply_))
            + QStringLiteral(" Send To Scanner stopped after %1 of %2 lines; the lines before it "
                             "were written.")
                  .arg(lines_sent_)
                  .arg(steps_.size() - connect_steps_));
        return;
    }
    // A refused line is counted as well: lines_sent_ holds the lines that got an answer, and
    // refused_ tells which of them the scanner turned down.
    ++lines_sent_;
    ++step_;
    run_step();
}

void ConfigTransfer::show_step()
{
    if (stage_ == Stage::End || job_ == Job::Reset)
        return;
    // The read learns its last lines from the model's answer; until then it counts those of a
    // model without them.
    const size_t total = std::max(steps_.size(), job_ == Job::Read ? expected_read_steps_ : 0);
    // The bar shows the steps already done, the text the one on its way: at index 11 of 66 the bar
    // gets 1100 / 66 = 16 while the text says "12 of 66". The bar stays below 100 and goes away
    // with the -1 from finish.
    Q_EMIT progress(int(100 * step_ / std::max<size_t>(total, 1)));
    // The text shows the part before the first comma, so "KEY,H,P" appears as "KEY".
    const QString line = steps_[step_].line;
    Q_EMIT step_shown(
        QStringLiteral("%1 %2 of %3: %4")
            .arg(job_ == Job::Read ? QStringLiteral("Reading") : QStringLiteral("Sending"))
            .arg(step_ + 1)
            .arg(total)
            .arg(line.section(QLatin1Char(','), 0, 0)));
}

// Does nothing once the closing steps run, since the job is already on its way out. The pending
// exchange is dropped before end queues "EPG"; otherwise a late reply would be taken for the
// answer to a closing step. A reset passes an empty message to fail and so ends without a box.
void ConfigTransfer::cancel()
{
    if (!running_ || stage_ == Stage::End)
        return;
    // The answer on its way counts for nothing; the scanner still leaves program mode.
    paced_.cancel();
    if (job_ == Job::Read)
        end(QStringLiteral("Read From Scanner was cancelled; no setting was changed."));
    else if (job_ == Job::Send)
        end(QStringLiteral("Send To Scanner was cancelled after %1 of %2 lines; the lines "
                           "before it were written.")
                .arg(lines_sent_)
                .arg(steps_.size() - connect_steps_));
    else
        fail(QString());
}

// Leads a read or a send out through "EPG" and keeps the message for finish. Whatever is still
// needed from steps_ must be used before the call. The stage changes first, so that run_step
// finishes at the end of the new list instead of coming back here.
void ConfigTransfer::end(const QString &message)
{
    end_message_ = message;
    stage_ = Stage::End;
    steps_.clear();
    steps_.push_back({QStringLiteral("EPG"), job_ == Job::Send ? 500 : 0});
    if (job_ == Job::Send)
        steps_.push_back({QStringLiteral("EPG"), 100});
    start_steps();
}

// Ends the job without an "EPG", for a scanner that does not answer, one that refused program
// mode, and a reset.
void ConfigTransfer::fail(const QString &message)
{
    end_message_ = message;
    finish();
}

// Closes the port and clears running_ before the signals go out, so a slot that asks running()
// finds the transfer idle. The box comes last, when the state is settled.
void ConfigTransfer::finish()
{
    paced_.cancel();
    link_.close();
    running_ = false;
    Q_EMIT progress(-1);
    QString message = end_message_;
    // Taken before refusals can fill the message: a send with refused lines still went through, so
    // it gets its summary as well as the box.
    const bool done = message.isEmpty();
    if (job_ == Job::Send && message.isEmpty()) {
        // Each model knows one of the two backlight records and refuses the other: that refusal
        // is named with the reason, and alone it needs no box of its own.
        const bool bkl = refused_.filter(QRegularExpression(QStringLiteral("^BKL,"))).size() == 1;
        const bool blt = refused_.filter(QRegularExpression(QStringLiteral("^BLT,"))).size() == 1;
        backlight_refusal_.clear();
        // Exactly one of the two refused is the expected case. With both refused, neither can be
        // explained by the other, and they are listed like any other line.
        if (bkl != blt) {
            for (QString &line : refused_) {
                if (!line.startsWith(QLatin1String(bkl ? "BKL," : "BLT,")))
                    continue;
                // Cuts off the answer that handle_work_reply put in brackets, leaving the line as
                // it was sent.
                backlight_refusal_ = line.left(line.lastIndexOf(QStringLiteral(" (")));
                line += QStringLiteral(", as it takes its backlight by \"%1\"")
                            .arg(QLatin1String(bkl ? "BLT" : "BKL"));
            }
        }
        // The expected backlight refusal raises the limit by one: alone it gives 1 > 1 and no box,
        // with one more it gives 2 > 1 and both are listed. A single refusal of another kind gives
        // 1 > 0 and is shown.
        if (refused_.size() > (backlight_refusal_.isEmpty() ? 0 : 1))
            message = QStringLiteral("The scanner refused %1 of the lines sent; it keeps its own "
                                     "settings for them:\n%2")
                          .arg(refused_.size())
                          .arg(refused_.join(QLatin1Char('\n')));
    }
    Q_EMIT step_shown(done ? summary() : QString());
    Q_EMIT running_changed(false);
    if (!message.isEmpty())
        core::dialogs().message(message, core::Buttons::Ok, core::Icon::Warning);
}

QString ConfigTransfer::summary() const
{
    const auto count = [](int n, const char *one, const char *many) {
        return QStringLiteral("%1 %2").arg(n).arg(QLatin1String(n == 1 ? one : many));
    };
    switch (job_) {
    case Job::Read: {
        // With an empty label or "-" there is no model to name, and the sentence says "from the
        // scanner".
        const QString model = values_.text(QStringLiteral("Label4"));
        return QStringLiteral("Read %1 from the %2; %3.")
            .arg(count(records_read_, "settings record", "settings records"),
                model.isEmpty() || model == QLatin1String("-") ? QStringLiteral("scanner") : model,
                settings_changed_ == 0
                    ? QStringLiteral("no setting changed")
                    : count(settings_changed_, "setting changed", "settings changed"));
    }
    case Job::Send: {
        const QString sent = QStringLiteral("Sent %1 to the scanner")
                                 .arg(count(lines_sent_, "settings line", "settings lines"));
        // The box that follows lists the refusals; the expected one alone gets no box and is
        // named here.
        QString refusals = QStringLiteral(".");
        if (refused_.size() == 1 && !backlight_refusal_.isEmpty())
            refusals = QStringLiteral("; it refused %1, the backlight line of other models.")
                           .arg(backlight_refusal_);
        else if (!refused_.isEmpty())
            refusals = QStringLiteral("; it refused %1 of them.").arg(refused_.size());
        return sent + refusals + emptied_lines_note();
    }
    case Job::Reset:
        break;
    }
    return QString();
}

QString ConfigTransfer::emptied_lines_note() const
{
    if (emptied_opening_lines_.isEmpty())
        return {};
    QStringList numbers;
    for (int line : emptied_opening_lines_)
        numbers.append(QString::number(line));
    const QString last = numbers.takeLast();
    const bool one = numbers.isEmpty();
    return QStringLiteral(" %1 %2 of the opening message %3 emptied and went as \"_\", for the "
                          "scanner keeps its own text where a line is sent empty.")
        .arg(one ? QStringLiteral("Line") : QStringLiteral("Lines"),
            one ? last : numbers.join(QStringLiteral(", ")) + QStringLiteral(" and ") + last,
            one ? QStringLiteral("was") : QStringLiteral("were"));
}

// Unlike cancel, this sends no "EPG" and shows no message; the exchange is dropped and the port
// closed on the spot.
void ConfigTransfer::stop()
{
    if (!running_)
        return;
    paced_.cancel();
    link_.close();
    running_ = false;
    Q_EMIT progress(-1);
    Q_EMIT step_shown(QString());
    Q_EMIT running_changed(false);
}

namespace {

std::vector<QString> connect_lines()
{
    return {QStringLiteral("KEY,H,P"), QStringLiteral("PRG"), QStringLiteral("PRG")};
}

} // namespace

void ConfigTransfer::connect_step()
{
    // Command8: the scanner is put in program mode; "P2 models" want one "PRG" more.
    stage_ = Stage::Connect;
    program_mode_refused_.clear();
    steps_.clear();
    for (const QString &line : connect_lines())
        steps_.push_back({line, 200});
    // State 1 is ticked; a greyed box, state 2, does not add the line.
    if (values_.check_state(QStringLiteral("Check5")) == 1)
        steps_.push_back({QStringLiteral("PRG"), 100});
    // Must be taken before the work steps are appended, as it marks where they begin: 3, or 4 with
    // Check5 ticked.
    connect_steps_ = steps_.size();
}

void ConfigTransfer::read_from_scanner()
{
    if (!begin(Job::Read))
        return;
    connect_step();
    // "MDL" has to stay last, because its answer appends the steps that follow.
    for (const char *record : {"BSP", "GDO", "SCN", "CNT", "MDL"})
        steps_.push_back({QLatin1String(record), 200, QLatin1String(record), 0});
    expected_read_steps_ = steps_.size() + read_tail(QString()).size();
    start_steps();
}

// Lists the records asked for after "MDL". The first row differs by record: "SGP" and "CSP" count
// from 1, "TON", "SSP" and "BBS" from 0.
std::vector<ConfigTransfer::Step> ConfigTransfer::read_tail(const QString &model) const
{
    std::vector<Step> tail;
    const auto ask = [&tail](const QString &record, int row = 0) {
        tail.push_back({query_line(record, row), 200, record, row});
    };
    ask(QStringLiteral("VER"));
    for (int row = 0; row <= 9; ++row)
        ask(QStringLiteral("TON"), row);
    for (int group = 1; group <= 5; ++group)
        ask(QStringLiteral("SGP"), group);
    ask(QStringLiteral("WXS"));
    for (int row = 1; row <= 10; ++row)
        ask(QStringLiteral("CSP"), row);
    for (int row = 0; row <= 14; ++row) {
        // Rows run from 0 to 14 while the search numbers run from 1 to 15, hence the + 1;
        // send_steps must use the same shift.
        if (service_search_exists(row + 1, p2_model(model)))
            ask(QStringLiteral("SSP"), row);
    }
    ask(QStringLiteral("CLC"));
    ask(QStringLiteral("SHK"));
    for (int row = 0; row <= 9; ++row)
        ask(QStringLiteral("BBS"), row);
    ask(QStringLiteral("SCO"));
    ask(QStringLiteral("AGV"));
    for (const char *record : {"PRI", "OMS", "KBP", "BSV"})
        ask(QLatin1String(record));
    // A read stops at the first refusal, so it asks for one backlight record, chosen by model. A
    // send can write both, since a refusal there is merely listed.
    ask(bkl_model(model) ? QStringLiteral("BKL") : QStringLiteral("BLT"));
    return tail;
}

// The line is built before check_before_send goes over the controls, so it carries the values as
// they stood; the records that send_steps builds afterwards see the tidied ones. Swapping the two
// would change what is sent.
QString ConfigTransfer::send_close_call()
{
    const QString line = settings_record(QStringLiteral("CLC"))->line(values_, 0);
    check_before_send(values_, [] { core::dialogs().beep(); });
    return line;
}

std::vector<ConfigTransfer::Step> ConfigTransfer::send_steps()
{
    std::vector<Step> steps;
    // A record that gives an empty line is left out, so it counts neither as sent nor in the
    // total.
    const auto line = [&steps](const QString &text, int wait_ms) {
        if (!text.isEmpty())
            steps.push_back({text, wait_ms});
    };
    const auto record = [this, &line](const char *name, int wait_ms, int row = 0) {
        line(settings_record(QLatin1String(name))->line(values_, row), wait_ms);
    };
    // Worked out before the boxes are tidied and their texts kept as filled, because the filled
    // text is what shows that the user emptied a line. k runs from 0 to 3, the list holds 1 to 4.
    emptied_opening_lines_.clear();
    for (int k = 0; k < 4; ++k) {
        if (opening_line_emptied(values_, k))
            emptied_opening_lines_.append(k + 1);
    }
    line(send_close_call(), 100);
    // The scanner gets the boxes as they now stand: a line emptied later held this text.
    values_.keep_texts_as_filled();
    line(QStringLiteral("PRG"), 200);
    for (int wait : {200, 200, 500})
        record("OMS", wait);
    for (const char *name : {"BSP", "SCN", "GDO", "CNT", "BKL", "BSV"})
        record(name, 100);
    for (int group = 1; group <= 5; ++group)
        record("SGP", group < 5 ? 100 : 0, group);
    for (int row = 1; row <= 10; ++row)
        record("CSP", 200, row);
    // A send does not ask for the model: it goes by the tick or by the model text now in Label4,
    // and either is enough.
    const bool p2 = values_.check_state(QStringLiteral("Check5")) == 1
        || p2_model(values_.text(QStringLiteral("Label4")));
    for (int row = 0; row <= 14; ++row) {
        if (service_search_exists(row + 1, p2))
            record("SSP", 200, row);
    }
    record("SCO", 200);
    for (int row = 0; row <= 9; ++row)
        record("BBS", 200, row);
    record("WXS", 200);
    for (int row = 0; row <= 9; ++row)
        record("TON", 200, row);
    for (const char *name : {"SHK", "AGV", "BLT"})
        record(name, 100);
    record("KBP", 500);
    record("PRI", 500);
    return steps;
}

void ConfigTransfer::send_to_scanner()
{
    // begin tests this too, but the check of the values comes first and would show its box in the
    // middle of a running transfer.
    if (running_)
        return;
    // Before the port is opened: a value the send would leave out or change is the user's to
    // correct, and the scanner keeps all it has until then.
    if (const std::vector<RefusedValue> refused = refused_values(values_); !refused.empty()) {
        core::dialogs().message(
            refused_values_message(refused), core::Buttons::Ok, core::Icon::Warning);
        Q_EMIT value_refused(refused.front().box);
        return;
    }
    if (!begin(Job::Send))
        return;
    connect_step();
    // send_steps tidies the boxes, so it is called after begin has succeeded: when the port cannot
    // be opened, the controls stay as they are.
    for (Step &step : send_steps())
        steps_.push_back(std::move(step));
    start_steps();
}

void ConfigTransfer::reset_scanner(const QString &typed)
{
    // The word must match exactly, capitals included; anything else returns without a message.
    if (running_ || typed != QLatin1String("RESET"))
        return;
    if (core::dialogs().message(
            QStringLiteral("This will erase all data in your scanner, Select YES to continue."),
            core::Buttons::YesNo, core::Icon::Critical, QStringLiteral("Warning"))
        != core::Answer::Yes)
        return;
    if (!begin(Job::Reset))
        return;
    // The scanner takes "CLR" in program mode only.
    stage_ = Stage::Connect;
    program_mode_refused_.clear();
    steps_.clear();
    steps_.push_back({QStringLiteral("KEY,H,P"), 200});
    steps_.push_back({QStringLiteral("PRG"), 200});
    // The boundary is 2 here, with a single "PRG" whose reply decides alone whether "CLR" at index
    // 2 is sent.
    connect_steps_ = steps_.size();
    steps_.push_back({QStringLiteral("CLR"), 100});
    start_steps();
}

} // namespace scanner::config
