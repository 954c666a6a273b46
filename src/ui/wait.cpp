#include "ui/wait.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <cmath>

namespace ui {
namespace {

bool g_stop_wait = false;
// The event loops of the waits now running, innermost last (waits nest when an event handler
// waits in turn).
std::vector<QEventLoop *> g_running_waits;

} // namespace

double effective_wait_seconds(double seconds)
{
    if (!(seconds > 0.0)) // also a NaN
        return 0.0;
    return std::min(seconds, max_wait_seconds);
}

void wait_with_events(double seconds)
{
    const double duration = effective_wait_seconds(seconds);
    if (duration <= 0.0 || g_stop_wait)
        return;
    // A monotonic clock: the wait lasts its time whatever the time of day does meanwhile.
    const qint64 total_ns = std::llround(duration * 1e9);
    QElapsedTimer clock;
    clock.start();

    if (!QCoreApplication::instance()) {
        QThread::usleep(static_cast<unsigned long>(total_ns / 1000));
        return;
    }

    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    g_running_waits.push_back(&loop);
    while (!g_stop_wait) {
        const qint64 remaining_ns = total_ns - clock.nsecsElapsed();
        if (remaining_ns <= 0)
            break;
        // Round up, so the loop never wakes just before its end and spins.
        timer.start(static_cast<int>((remaining_ns + 999999) / 1000000));
        loop.exec(QEventLoop::AllEvents);
    }
    g_running_waits.erase(std::find(g_running_waits.begin(), g_running_waits.end(), &loop));
}

bool stop_wait()
{
    return g_stop_wait;
}

void set_stop_wait(bool stop)
{
    g_stop_wait = stop;
    if (!stop)
        return;
    for (QEventLoop *loop : g_running_waits)
        loop->quit();
}

void set_topmost(QWidget *window, bool on)
{
    if (!window)
        return;
    window = window->window();
    if (window->windowFlags().testFlag(Qt::WindowStaysOnTopHint) == on)
        return;
    // Changing the flags of a shown window hides it; show it again in the same place.
    const bool was_visible = window->isVisible();
    const QRect geometry = window->geometry();
    window->setWindowFlag(Qt::WindowStaysOnTopHint, on);
    if (was_visible) {
        window->setGeometry(geometry);
        window->show();
    }
}

} // namespace ui
