// Start-up as a user meets it: a whole process that starts, shows the main window and ends,
// paired with a process that shows a bare QMainWindow. Both run offscreen with fresh settings
// (a new home and configuration folder for every process). Goal: within 2x of the bare window.
// Run without arguments; the same program is the child process ("app" or "bare").
#include "paired.h"
#include "quiet_dialogs.h"

#include "app/main_window.h"

#include <QApplication>
#include <QMainWindow>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <cstring>

namespace {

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

// One whole child process with fresh settings, in milliseconds.
double run_process(const QString &self, const char *mode)
{
    QTemporaryDir home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path() + QStringLiteral("/config"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home.path() + QStringLiteral("/data"));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), home.path() + QStringLiteral("/cache"));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer timer;
    timer.start();
    process.start(self, {QString::fromLatin1(mode)});
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0)
        qFatal("the %s process failed", mode);
    return double(timer.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc > 1 && std::strcmp(argv[1], "app") == 0)
        return run_child(argc, argv, true);
    if (argc > 1 && std::strcmp(argv[1], "bare") == 0)
        return run_child(argc, argv, false);

    QCoreApplication application(argc, argv);
    const QString self = QCoreApplication::applicationFilePath();
    bench::print_ratio("start-up to a shown main window / a bare QMainWindow (whole processes)",
        bench::paired_ratio(
            15, [&] { return run_process(self, "bare"); },
            [&] { return run_process(self, "app"); }),
        2);
    return 0;
}
