/*
 * Plays the scanner's side of a serial line on a pseudo-terminal. A notifier on the master end
 * wakes on_readable(), which cuts the input at CR, logs each command and passes it to handle();
 * that picks noise, garbage, a script or the normal answer from the command table, and
 * write_text() sends it. It all runs from the event loop, so a test that blocks without turning
 * the loop gets no answer. The slave end is kept open here too, so that catch_up() can write from
 * the program's side and port_speed() can read the terminal's settings.
 */
#include "support/fake_scanner.h"
#include "support/waits.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#if __has_include(<pty.h>)
#include <pty.h>
#else
#include <util.h>
#endif
#include <termios.h>
#include <unistd.h>

namespace test {

namespace {

// The lines catch_up() sends itself: this byte and a count. No scanner command begins with it.
constexpr char marker_start = '\x1d';

// The codes need not equal the rates (on Linux B9600 is not 9600), hence the table. A speed not
// listed gives 0, which cannot match a non-zero `speed`, so handle() then answers with noise.
int speed_of(speed_t code)
{
    switch (code) {
    case B9600:
        return 9600;
    case B19200:
        return 19200;
    case B38400:
        return 38400;
    case B57600:
        return 57600;
    case B115200:
        return 115200;
    default:
        return 0;
    }
}

} // namespace

FakeScanner::FakeScanner(QObject *parent)
    : QObject(parent)
{
    clock_.start();
    termios raw {};
    // Raw mode turns off echo and the translation of CR and LF; otherwise answers would come back
    // as input and the CR that ends a line could be changed.
    cfmakeraw(&raw);
    cfsetspeed(&raw, B9600);
    char name[256] = {};
    if (openpty(&master_, &slave_, name, &raw, nullptr) != 0) {
        // With no terminal, ok() is false, device() is empty, and the command table stays
        // unfilled.
        master_ = slave_ = -1;
        return;
    }
    device_ = QString::fromLocal8Bit(name);
    // Non-blocking, so that the read loop in on_readable() ends once the input is drained instead
    // of stalling the event loop.
    fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
    notifier_ = new QSocketNotifier(master_, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &FakeScanner::on_readable);

    auto ok = [](const QString &name) -> QString { return name + QStringLiteral(",OK"); };
    // Wraps an answer so that program_mode is tested when the command arrives, not when the table
    // is filled.
    auto in_program = [this](const QString &name, std::function<QString()> answer) {
        return [this, name, answer](const QStringList &) -> QString {
            return program_mode ? answer() : name + QStringLiteral(",NG");
        };
    };
    commands.insert(QStringLiteral("MDL"),
        [this](const QStringList &) -> QString { return QStringLiteral("MDL,") + model; });
    commands.insert(QStringLiteral("VER"),
        [this](const QStringList &) -> QString { return QStringLiteral("VER,") + version; });
    commands.insert(QStringLiteral("KEY"), [ok](const QStringList &) { return ok("KEY"); });
    commands.insert(QStringLiteral("PRG"), [this, ok](const QStringList &) -> QString {
        if (in_menu)
            return QStringLiteral("PRG,NG");
        program_mode = true;
        return ok("PRG");
    });
    commands.insert(QStringLiteral("EPG"), [this, ok](const QStringList &) {
        program_mode = false;
        return ok("EPG");
    });
    commands.insert(QStringLiteral("SCT"), in_program(QStringLiteral("SCT"), [this]() -> QString {
        return QStringLiteral("SCT,") + QString::number(systems.size());
    }));
    commands.insert(QStringLiteral("SIH"), in_program(QStringLiteral("SIH"), [this]() -> QString {
        return QStringLiteral("SIH,")
            + QString::number(systems.empty() ? -1 : systems.front().index);
    }));
    commands.insert(QStringLiteral("MEM"), in_program(QStringLiteral("MEM"), [this]() -> QString {
        return QStringLiteral("MEM,%1,%2,0,0,0,0").arg(memory_used).arg(systems.size());
    }));
    commands.insert(QStringLiteral("CLR"), in_program(QStringLiteral("CLR"), [this] {
        systems.clear();
        memory_used = 0;
        return QStringLiteral("CLR,OK");
    }));
    add_query_commands(commands, [this] { return program_mode; });
    add_upload_commands(commands, [this] { return program_mode; });
}

FakeScanner::~FakeScanner()
{
    // The notifier goes before the descriptor it watches is closed. After hang_up() it is null and
    // both ends are -1, so nothing is released twice.
    delete notifier_;
    if (master_ >= 0)
        ::close(master_);
    if (slave_ >= 0)
        ::close(slave_);
}

void FakeScanner::script(const QString &name, const Scripted &answer, int times)
{
    // Queues behind answers already scripted for this name; a count of zero or less adds nothing.
    for (int i = 0; i < times; ++i)
        scripts_[name].push_back(answer);
}

void FakeScanner::script_always(const QString &name, const Scripted &answer)
{
    always_.insert(name, answer);
}

void FakeScanner::clear_scripts()
{
    scripts_.clear();
    always_.clear();
}

void FakeScanner::release_held()
{
    // Held answers were joined as they came, so they leave in one write. After hang_up() they are
    // dropped.
    write_text(held_);
    held_.clear();
}

QStringList FakeScanner::lines() const
{
    QStringList out;
    for (const Received &r : log_)
        out << r.line;
    return out;
}

bool FakeScanner::catch_up()
{
    if (slave_ < 0)
        return false;
    // The program's port hands what it was given to the terminal when its event comes.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    // Numbering the markers keeps a late one from an earlier call from ending this wait: marker 1
    // arriving now does not satisfy a wait for 2.
    const int marker = ++markers_sent_;
    const QByteArray line = marker_start + QByteArray::number(marker) + '\r';
    if (::write(slave_, line.constData(), size_t(line.size())) != line.size())
        return false;
    return QTest::qWaitFor([this, marker] { return markers_seen_ >= marker; }, patience_ms);
}

int FakeScanner::port_speed() const
{
    termios now {};
    if (slave_ < 0 || tcgetattr(slave_, &now) != 0)
        return 0;
    return speed_of(cfgetospeed(&now));
}

void FakeScanner::hang_up()
{
    if (notifier_) {
        // Disabled at once, because deleteLater() leaves the object alive until the loop turns,
        // while its descriptor is closed just below.
        notifier_->setEnabled(false);
        notifier_->deleteLater(); // it may be the one whose signal runs this
        notifier_ = nullptr;
    }
    for (int *end : {&master_, &slave_}) {
        if (*end >= 0)
            ::close(*end);
        *end = -1;
    }
}

void FakeScanner::on_readable()
{
    char buffer[512];
    while (master_ >= 0) {
        const ssize_t n = ::read(master_, buffer, sizeof buffer);
        if (n <= 0)
            break;
        input_.append(buffer, int(n));
    }
    int end;
    // Only whole lines are taken: "MDL\rVE" handles "MDL" and keeps "VE" for the next read.
    // master_ is tested each round because a slot on line_received() may call hang_up().
    while (master_ >= 0 && (end = input_.indexOf('\r')) >= 0) {
        const QString line = QString::fromLatin1(input_.left(end));
        input_.remove(0, end + 1);
        // A marker line may begin with the LF of a CR LF-ended line before it.
        if (const qsizetype at = line.indexOf(QLatin1Char(marker_start));
            at >= 0 && line.left(at).trimmed().isEmpty()) {
            // "\n", the marker byte and "3" give 3. Markers are neither logged nor answered, so
            // tests don't see them.
            markers_seen_ = std::max(markers_seen_, line.mid(at + 1).toInt());
            continue;
        }
        log_.push_back({clock_.elapsed(), line});
        Q_EMIT line_received(line);
        handle(line);
    }
}

QString FakeScanner::normal_answer(const QString &line)
{
    const QStringList fields = line.split(QLatin1Char(','));
    const auto command = commands.constFind(fields.constFirst());
    return command == commands.constEnd() ? QStringLiteral("ERR") : (*command)(fields);
}

void FakeScanner::write_text(const QByteArray &bytes)
{
    if (master_ < 0 || bytes.isEmpty())
        return;
    const ssize_t written = ::write(master_, bytes.constData(), size_t(bytes.size()));
    if (written > 0)
        bytes_written_ += written;
}

void FakeScanner::handle(const QString &line)
{
    // Tested first, so a command at the wrong speed uses up no script and does not count towards
    // garble_every, though it is already in the log.
    if (speed != 0 && port_speed() != speed) {
        write_text(noise());
        return;
    }
    const QString name = line.section(QLatin1Char(','), 0, 0);
    Scripted how;
    bool scripted = false;
    // With garble_every at 3, commands 3, 6 and 9 are garbled. A script queued for such a command
    // stays for the next one.
    if (garble_every > 0 && ++commands_handled_ % garble_every == 0) {
        how = Scripted::garbage();
        scripted = true;
    } else if (auto queue = scripts_.find(name); queue != scripts_.end() && !queue->empty()) {
        how = queue->front();
        queue->pop_front();
        scripted = true;
    } else if (always_.contains(name)) {
        how = always_.value(name);
        scripted = true;
    }
    if (!scripted) {
        const QString answer = normal_answer(line);
        if (!answer.isEmpty())
            write_text(answer.toLatin1() + '\r');
        return;
    }
    switch (how.kind) {
    case Scripted::Kind::Text:
        // The normal answer is not run for this kind, nor for silence or garbage, so the command
        // has no effect: a scripted "PRG" leaves program_mode as it was.
        write_text(how.text.toLatin1() + '\r');
        break;
    case Scripted::Kind::Silence:
        break;
    case Scripted::Kind::Garbage:
        write_text(QByteArray("#@!\x7f?%\r", 7));
        break;
    case Scripted::Kind::Late: {
        // The command takes effect now and only the sending waits. The timer is bound to this
        // object, so it does not fire after the fake is destroyed.
        const QByteArray answer = normal_answer(line).toLatin1() + '\r';
        QTimer::singleShot(how.delay_ms, this, [this, answer] { write_text(answer); });
        break;
    }
    case Scripted::Kind::Split: {
        const QByteArray answer = normal_answer(line).toLatin1() + '\r';
        // "KEY,OK" with its CR is 7 bytes, so "KEY" goes first and ",OK" with the CR follows. The
        // CR is always in the second half.
        const int half = int(answer.size() / 2);
        write_text(answer.left(half));
        QTimer::singleShot(
            how.delay_ms, this, [this, rest = answer.mid(half)] { write_text(rest); });
        break;
    }
    case Scripted::Kind::Held:
        held_ += normal_answer(line).toLatin1() + '\r';
        break;
    case Scripted::Kind::SplitHeld: {
        const QByteArray answer = normal_answer(line).toLatin1() + '\r';
        const int half = int(answer.size() / 2);
        write_text(answer.left(half));
        // Joins whatever is already held, so release_held() sends this half after earlier held
        // answers.
        held_ += answer.mid(half);
        break;
    }
    }
}

} // namespace test
