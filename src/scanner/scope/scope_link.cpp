#include "scanner/scope/scope_link.h"

#include "core/dialogs.h"
#include "scanner/link/scanner_queries.h"
#include "scanner/scope/sweep_values.h"

namespace scanner::scope {

Q_LOGGING_CATEGORY(scope_trace, "zor.bandscope")

namespace {

// A line of the level stream: "CSC" and three numbers. Such a line is never an answer.
bool stream_line(const QString &line)
{
    const QStringList f = line.split(QLatin1Char(','));
    return f.size() == 4 && f[0] == QLatin1String("CSC") && f[1] != QLatin1String("OK")
        && f[1] != QLatin1String("NG") && f[1] != QLatin1String("ERR");
}

} // namespace

ScopeLink::ScopeLink(QObject *parent)
    : QObject(parent)
    , link_(this)
{
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &ScopeLink::after_wait);
}

ScopeLink::~ScopeLink()
{
    timer_.stop();
    close_port();
}

bool ScopeLink::open_port(const core::PortSettings &port)
{
    last_port_ = port;
    have_port_ = true;
    if (guard_ && !guard_->acquire(core::PortOwner::BandScope)) {
        // Another window of the program holds the port: it is named, so the user knows what to
        // close.
        core::dialogs().message(core::port_held_message(*guard_));
        return false;
    }
    int error = 0;
    if (const OpenResult opened = link_.open(port); !opened.ok())
        error = opened.error;
    if (error == 0)
        return true;
    if (guard_)
        guard_->release(core::PortOwner::BandScope);
    core::dialogs().message(QStringLiteral("Error#: ") + QString::number(error)
        + QStringLiteral(", comport not available or busy, please try again."));
    return false;
}

void ScopeLink::close_port()
{
    link_.close();
    if (guard_)
        guard_->release(core::PortOwner::BandScope);
}

void ScopeLink::start(
    const core::PortSettings &port, const QString &search_line, const QString &group_line)
{
    timer_.stop();
    steps_.clear();
    if (!open_port(port)) {
        Q_EMIT start_failed();
        return;
    }
    const auto step = [](const char *line, Check check = Check::None) {
        return Step {QString::fromLatin1(line), 200, check};
    };
    run({step("MDL"), step("MDL"), step("VER"), step("VER", Check::Model), step("CSC,OFF"),
        step("KEY,H,P"), step("PRG", Check::ProgramMode), step("CLC,0,,,,,,,,,,,,"),
        Step {search_line, 200, Check::Programming}, Step {group_line, 200}, step("EPG"),
        step("SQL"), step("SQL", Check::Drain), step("CSC,ON"), step("KEY,>,P", Check::Started)});
}

void ScopeLink::stop()
{
    timer_.stop();
    steps_.clear();
    if (!link_.is_open() && (!have_port_ || !open_port(last_port_))) {
        Q_EMIT running_changed(false);
        Q_EMIT stopped();
        return;
    }
    run({Step {QStringLiteral("CSC,OFF"), 100},
        Step {QStringLiteral("KEY,H,P"), 100, Check::Stopped}});
}

void ScopeLink::resume()
{
    timer_.stop();
    run({Step {QStringLiteral("CSC,ON"), 200},
        Step {QStringLiteral("KEY,>,P"), 200, Check::Started}});
}

bool ScopeLink::tune(const QString &tune_line)
{
    if (!link_.is_open() || running())
        return false;
    return link_.send(tune_line);
}

QByteArray ScopeLink::take_stream()
{
    return link_.take_input().toLatin1();
}

void ScopeLink::shut()
{
    timer_.stop();
    const bool was_running = running();
    steps_.clear();
    close_port();
    if (was_running)
        Q_EMIT running_changed(false);
}

void ScopeLink::run(std::vector<Step> steps)
{
    steps_ = std::move(steps);
    step_ = 0;
    sent_.clear();
    answers_.clear();
    partial_.clear();
    // What came before the sequence (stream lines, late answers) is no answer to it.
    if (link_.is_open())
        link_.take_input();
    Q_EMIT running_changed(true);
    next();
}

void ScopeLink::next()
{
    if (step_ >= steps_.size()) {
        finish();
        return;
    }
    collect();
    const Step &step = steps_[step_];
    if (!step.line.isEmpty()) {
        link_.send(step.line); // a send to a closed port fails; the sequence goes on
        sent_ << command_name(step.line);
    }
    timer_.start(pacer_ ? pacer_(step.wait_ms) : step.wait_ms);
}

void ScopeLink::collect()
{
    if (!link_.is_open())
        return;
    partial_.add(link_.take_input());
    while (const std::optional<QString> next = partial_.next_line()) {
        const QString &line = *next;
        if (line.isEmpty() || stream_line(line))
            continue;
        // An answer begins with its command's name; a bare refusal answers the last command.
        if (sent_.contains(command_name(line)) || line == QLatin1String("ERR")
            || line == QLatin1String("NG"))
            answers_ << line;
    }
}

void ScopeLink::after_wait()
{
    if (step_ >= steps_.size())
        return;
    collect();
    const Check check = steps_[step_].check;
    const auto end_phase = [this] {
        sent_.clear();
        answers_.clear();
        partial_.clear();
    };
    const auto fail = [this] {
        steps_.clear();
        Q_EMIT running_changed(false);
        Q_EMIT start_failed();
    };
    switch (check) {
    case Check::None:
        break;
    case Check::Model: {
        bool found = false;
        for (const QString &answer : answers_)
            if (command_name(answer) == QLatin1String("MDL") && names_scope_model(answer))
                found = true;
        end_phase();
        if (!found) {
            fail(); // silently; the port stays open
            return;
        }
        break;
    }
    case Check::ProgramMode:
        // A scanner that stands in a menu refuses program mode: nothing is programmed then. The
        // answers stay for the programming's trace.
        for (const QString &answer : answers_) {
            bool is_answer = false;
            Reply reply;
            reply.command = QStringLiteral("PRG");
            reply.line = answer;
            reply.status = judge_line(reply.command, answer, &is_answer);
            if (is_answer && reply.status == Reply::Status::Refused
                && command_name(answer) == reply.command) {
                end_phase();
                core::dialogs().message(program_mode_fault(reply));
                fail();
                return;
            }
        }
        break;
    case Check::Programming: {
        // Each answer as a message can show it, and no more of them than a box holds.
        constexpr int shown_answers = 10;
        QStringList shown;
        for (const QString &answer : answers_.mid(0, shown_answers))
            shown << shown_answer(answer);
        if (answers_.size() > shown_answers)
            shown << QStringLiteral("...");
        const QString received = shown.join(QLatin1Char('\n'));
        // The scanner's answers are a trace for whoever looks into a failing sweep: they go to
        // the log; the user is told only when the programming failed.
        qCInfo(scope_trace).noquote()
            << "answers to the sweep's programming:" << answers_.join(QLatin1Char(' '));
        const bool acknowledged = answers_.contains(QStringLiteral("CSP,OK"));
        end_phase();
        if (!acknowledged) {
            core::dialogs().message(
                QStringLiteral("Data upload failure, check comport settings") + received);
            fail();
            return;
        }
        break;
    }
    case Check::Drain:
        end_phase();
        if (link_.is_open())
            link_.take_input();
        break;
    case Check::Started:
    case Check::Stopped:
        break;
    }
    ++step_;
    next();
}

void ScopeLink::finish()
{
    const Check last = steps_.empty() ? Check::None : steps_.back().check;
    steps_.clear();
    Q_EMIT running_changed(false);
    if (last == Check::Stopped) {
        close_port();
        Q_EMIT stopped();
    } else if (last == Check::Started) {
        Q_EMIT sweep_started();
    }
}

} // namespace scanner::scope
