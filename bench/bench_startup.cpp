// Start-up as a user meets it: a whole process that starts, shows the main window and ends,
// paired with a process that shows a bare QMainWindow. Both run offscreen with fresh settings
// (a new home and configuration folder for every process). Goal: within 2x of the bare window.
//
// Then on a real window system (the xcb platform on an X server of its own, Xvfb, at 1024x768):
// the time from the process's start to the main window's first pixels (its first paint flushed
// to the server) and to the window settled (the events then waiting done), paired by turns with a
// bare QMainWindow of the same size doing the same. Goal: within 2x of the bare window. Without
// an X server to start, or with a window process the server cannot serve twice in a row, the line
// says so and the run goes on; nothing the bench starts (the server, the window processes) outlives
// it, whichever way it ends.
// Run without arguments; the same program is the child process ("app", "bare", "app-x", "bare-x").
#include "paired.h"
#include "quiet_dialogs.h"

#include "app/main_window.h"

#include <QApplication>
#include <QMainWindow>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <csignal>
#include <cstring>
#include <ctime>
#include <memory>
#include <optional>
#include <sys/prctl.h>
#include <unistd.h>

namespace {

// The system's monotonic clock in milliseconds: the same in the parent and its children.
double monotonic_ms()
{
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// The child: the window is shown, the events then waiting run, and the process ends (without
// closing the window, which would add the shut-down).
int run_child(int argc, char **argv, bool program)
{
    QApplication application(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Korvo"));
    QApplication::setApplicationName(QStringLiteral("ZOR-XT"));
    const auto end_when_shown = [](const QWidget &window) {
        QTimer::singleShot(0, [&window] { QCoreApplication::exit(window.isVisible() ? 0 : 2); });
        return QApplication::exec();
    };
    if (program) {
        // A first start shows a warning box; no one is there to close it.
        bench::QuietDialogs dialogs {bench::QuietDialogs::OnMessage::AnswerOk};
        core::set_dialogs(&dialogs);
        app::MainWindow window; // shows itself at the end of its start-up
        return end_when_shown(window);
    }
    QMainWindow window;
    window.show();
    return end_when_shown(window);
}

// The events waiting, and the repaints they ask for, done.
void settle()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
}

// Watches for the first paint of a main window (not of the splash before it): once that paint is
// flushed, prints "first=" and, the waiting events done, "settled=", in milliseconds since
// `started`, then the window's size, and ends the process.
class FirstPixels : public QObject
{
public:
    explicit FirstPixels(double started)
        : started_(started)
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Paint || window_)
            return false;
        auto *window = qobject_cast<QMainWindow *>(watched);
        if (!window || !window->isWindow())
            return false;
        window_ = window;
        // The paint returns first; the store is flushed to the server right after it.
        QMetaObject::invokeMethod(
            this, [this] { flushed(); }, Qt::QueuedConnection);
        return false;
    }

private:
    void flushed()
    {
        const double first = monotonic_ms() - started_;
        settle();
        const double settled = monotonic_ms() - started_;
        std::printf("first=%.3f\nsettled=%.3f\nsize=%d %d\n", first, settled,
            window_ ? window_->width() : 0, window_ ? window_->height() : 0);
        std::fflush(stdout);
        std::_Exit(window_ && window_->isVisible() ? 0 : 2);
    }

    double started_;
    QPointer<QMainWindow> window_;
};

// The child on a real window: argv is "app-x"/"bare-x", the parent's clock at the start, and for
// the bare window the main window's size.
int run_window_child(int argc, char **argv, bool program)
{
    const double started = std::strtod(argv[2], nullptr);
    QApplication application(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Korvo"));
    QApplication::setApplicationName(QStringLiteral("ZOR-XT"));
    FirstPixels watch(started);
    if (program) {
        bench::QuietDialogs dialogs {bench::QuietDialogs::OnMessage::AnswerOk};
        core::set_dialogs(&dialogs);
        app::MainWindow window; // shows itself at the end of its start-up
        return QApplication::exec();
    }
    QMainWindow window;
    if (argc > 4)
        window.resize(std::atoi(argv[3]), std::atoi(argv[4]));
    window.show();
    return QApplication::exec();
}

// A process environment with fresh settings in `home`, on the given platform.
QProcessEnvironment fresh_environment(const QTemporaryDir &home, const QString &platform)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path() + QStringLiteral("/config"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home.path() + QStringLiteral("/data"));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), home.path() + QStringLiteral("/cache"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path()); // private, as it must be
    return environment;
}

// A process this bench starts ends with it: killed by the system when the bench ends, however it
// ends (a crash or a signal too), and killed here when it outlives its time.
void end_with_parent(QProcess &process)
{
    const pid_t parent = getpid();
    process.setChildProcessModifier([parent] {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != parent) // the bench ended before the line above
            _exit(127);
    });
}

void stop(QProcess &process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(5000)) {
        process.kill();
        process.waitForFinished(5000);
    }
}

// The last line a failed child wrote to its error output, for the report.
QString last_error_line(QProcess &process)
{
    const QList<QByteArray> lines = process.readAllStandardError().trimmed().split('\n');
    return lines.isEmpty() ? QString() : QString::fromLocal8Bit(lines.last().trimmed());
}

// How a child ended, when it did not end well.
QString failure_of(QProcess &process, bool finished)
{
    if (!finished)
        return QStringLiteral("it did not end within a minute");
    if (process.exitStatus() != QProcess::NormalExit)
        return QStringLiteral("it crashed");
    QString text = QStringLiteral("it ended with code %1").arg(process.exitCode());
    const QString said = last_error_line(process);
    if (!said.isEmpty())
        text += QStringLiteral(": ") + said;
    return text;
}

// One whole child process with fresh settings, in milliseconds; none when it failed (`failure`
// says how).
std::optional<double> run_process(const QString &self, const char *mode, QString &failure)
{
    QTemporaryDir home;
    QProcess process;
    end_with_parent(process);
    process.setProcessEnvironment(fresh_environment(home, QStringLiteral("offscreen")));
    QElapsedTimer timer;
    timer.start();
    process.start(self, {QString::fromLatin1(mode)});
    const bool finished = process.waitForFinished(60000);
    const double elapsed = double(timer.nsecsElapsed()) / 1e6;
    if (!finished || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        failure = QStringLiteral("the %1 process failed (%2)")
                      .arg(QLatin1String(mode), failure_of(process, finished));
        stop(process);
        return std::nullopt;
    }
    return elapsed;
}

// An X server of its own for the real-window start-ups, ended with this object (and with the
// bench, should the bench end otherwise).
class XServer
{
public:
    XServer()
    {
        const QString program = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (program.isEmpty()) {
            failure_ = QStringLiteral("no X server could be started (Xvfb comes with the package "
                                      "xvfb)");
            return;
        }
        server_ = std::make_unique<QProcess>();
        end_with_parent(*server_);
        server_->setProcessChannelMode(QProcess::SeparateChannels);
        server_->setStandardErrorFile(QProcess::nullDevice());
        // The server picks a display no other server holds (it takes the display's lock file)
        // and writes its number to its output. Without -noreset it would reset whenever its last
        // client left, and a window process connecting meanwhile would find no server.
        server_->start(program,
            {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-noreset"),
                QStringLiteral("-screen"), QStringLiteral("0"), QStringLiteral("1024x768x24"),
                QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        if (!server_->waitForStarted(10000)) {
            failure_ = QStringLiteral("the X server (Xvfb) did not start");
            return;
        }
        QByteArray number;
        while (!number.endsWith('\n') && server_->waitForReadyRead(30000))
            number += server_->readAllStandardOutput();
        bool ok = false;
        number.trimmed().toInt(&ok);
        if (ok)
            display_ = QStringLiteral(":") + QString::fromLatin1(number.trimmed());
        else
            failure_ = QStringLiteral("the X server (Xvfb) found no display to serve");
    }
    ~XServer()
    {
        if (server_)
            stop(*server_);
    }
    XServer(const XServer &) = delete;
    XServer &operator=(const XServer &) = delete;

    QString display() const { return display_; } // empty when none could be started
    QString failure() const { return failure_; } // why not
    bool running() const { return server_ && server_->state() == QProcess::Running; }

private:
    std::unique_ptr<QProcess> server_;
    QString display_;
    QString failure_;
};

struct WindowTimes
{
    double first = 0;
    double settled = 0;
    QStringList size;
};

// One whole child process on the X server, its times as it told them; none when it failed
// (`failure` says how).
std::optional<WindowTimes> run_window_process(const QString &self, const QString &display,
    const char *mode, const QStringList &size, QString &failure)
{
    QTemporaryDir home;
    QProcessEnvironment environment = fresh_environment(home, QStringLiteral("xcb"));
    environment.insert(QStringLiteral("DISPLAY"), display);
    QProcess process;
    end_with_parent(process);
    process.setProcessEnvironment(environment);
    const QStringList arguments =
        QStringList {QString::fromLatin1(mode), QString::number(monotonic_ms(), 'f', 3)} + size;
    process.start(self, arguments);
    const bool finished = process.waitForFinished(60000);
    if (!finished || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        failure = QStringLiteral("the %1 process failed on the X server (%2)")
                      .arg(QLatin1String(mode), failure_of(process, finished));
        stop(process);
        return std::nullopt;
    }
    WindowTimes times;
    for (const QByteArray &line : process.readAllStandardOutput().split('\n')) {
        if (line.startsWith("first="))
            times.first = line.mid(6).toDouble();
        else if (line.startsWith("settled="))
            times.settled = line.mid(8).toDouble();
        else if (line.startsWith("size="))
            times.size = QString::fromLatin1(line.mid(5)).split(QLatin1Char(' '));
    }
    if (times.first <= 0 || times.settled <= 0) {
        failure = QStringLiteral("the %1 process told no times").arg(QLatin1String(mode));
        return std::nullopt;
    }
    return times;
}

// The same, once more when the first fails: one process the server could not serve (a window
// manager's or another client's hiccup on a loaded machine) is not yet a server that cannot.
std::optional<WindowTimes> run_window_process_again(const QString &self, const QString &display,
    const char *mode, const QStringList &size, QString &failure)
{
    if (std::optional<WindowTimes> times = run_window_process(self, display, mode, size, failure))
        return times;
    QString second;
    std::optional<WindowTimes> times = run_window_process(self, display, mode, size, second);
    if (!times)
        failure += QStringLiteral("; again: ") + second;
    return times;
}

void report_real_window(const QString &self)
{
    const char *const skipped = "start-up on a real window (xcb under Xvfb): skipped,";
    const auto skip = [skipped](const QString &why) {
        std::printf("%s %s\n", skipped, qPrintable(why));
        std::fflush(stdout);
    };
    const XServer server;
    if (server.display().isEmpty())
        return skip(server.failure());
    // The main window's size on a first start, for the bare window to fill as many pixels.
    QString failure;
    const std::optional<WindowTimes> first =
        run_window_process_again(self, server.display(), "app-x", {}, failure);
    if (!first || first->size.size() != 2)
        return skip(QStringLiteral("the program's window did not show on the X server: ")
            + (first ? QStringLiteral("it told no size") : failure));
    constexpr int pairs = 15;
    std::vector<double> bare_first, app_first, bare_settled, app_settled;
    const auto run = [&](const char *mode, std::vector<double> &firsts,
                         std::vector<double> &settles, const QStringList &size) {
        const std::optional<WindowTimes> times =
            run_window_process_again(self, server.display(), mode, size, failure);
        if (!times)
            return false;
        firsts.push_back(times->first);
        settles.push_back(times->settled);
        return true;
    };
    // A warm-up, not counted.
    if (!run_window_process_again(self, server.display(), "bare-x", first->size, failure))
        return skip(failure);
    for (int i = 0; i < pairs; ++i) {
        const bool ran = i % 2 == 0 ? run("bare-x", bare_first, bare_settled, first->size)
                && run("app-x", app_first, app_settled, {})
                                    : run("app-x", app_first, app_settled, {})
                && run("bare-x", bare_first, bare_settled, first->size);
        if (!ran)
            return skip(QStringLiteral("after %1 of %2 pairs, %3%4")
                            .arg(i)
                            .arg(pairs)
                            .arg(failure,
                                server.running() ? QString()
                                                 : QStringLiteral(" (the X server has ended)")));
    }
    const std::string window = "a " + first->size.join(QLatin1Char('x')).toStdString() + " window";
    bench::print_ratio(("start-up to the main window's first pixels / a bare QMainWindow's, on a "
                        "real window (xcb under Xvfb, whole processes, "
                           + window + ")")
                           .c_str(),
        bench::ratio_of_pairs(bare_first, app_first), 2);
    bench::print_ratio("  the same to the window settled (the events then waiting done)",
        bench::ratio_of_pairs(bare_settled, app_settled), 2);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc > 2 && std::strcmp(argv[1], "app-x") == 0)
        return run_window_child(argc, argv, true);
    if (argc > 2 && std::strcmp(argv[1], "bare-x") == 0)
        return run_window_child(argc, argv, false);
    if (argc > 1 && std::strcmp(argv[1], "app") == 0)
        return run_child(argc, argv, true);
    if (argc > 1 && std::strcmp(argv[1], "bare") == 0)
        return run_child(argc, argv, false);

    QCoreApplication application(argc, argv);
    const QString self = QCoreApplication::applicationFilePath();
    // A child that fails fails the bench (exit code 1), after the real-window part has run.
    QString failure;
    const auto timed = [&](const char *mode) {
        if (!failure.isEmpty())
            return 0.0;
        const std::optional<double> ms = run_process(self, mode, failure);
        return ms.value_or(0.0);
    };
    const bench::PairedRatio offscreen = bench::paired_ratio(
        15, [&] { return timed("bare"); }, [&] { return timed("app"); });
    if (failure.isEmpty())
        bench::print_ratio(
            "start-up to a shown main window / a bare QMainWindow (whole processes)", offscreen, 2);
    else
        std::printf(
            "start-up to a shown main window (offscreen): FAILED, %s\n", qPrintable(failure));
    std::fflush(stdout);
    report_real_window(self);
    return failure.isEmpty() ? 0 : 1;
}
