#include "ui/wait.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QLabel>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace ui {

double effective_wait_seconds(double seconds)
{
    if (!(seconds > 0.0)) // also a NaN
        return 0.0;
    return std::min(seconds, max_wait_seconds);
}

void Waits::wait_with_events(double seconds)
{
    const double duration = effective_wait_seconds(seconds);
    if (duration <= 0.0 || stop_)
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
    running_.push_back(&loop);
    while (!stop_) {
        const qint64 remaining_ns = total_ns - clock.nsecsElapsed();
        if (remaining_ns <= 0)
            break;
        // Round up, so the loop never wakes just before its end and spins.
        timer.start(static_cast<int>((remaining_ns + 999999) / 1000000));
        loop.exec(QEventLoop::AllEvents);
    }
    running_.erase(std::find(running_.begin(), running_.end(), &loop));
}

void Waits::set_stop_wait(bool stop)
{
    stop_ = stop;
    if (!stop)
        return;
    for (QEventLoop *loop : running_)
        loop->quit();
}

WorkUnderWay::WorkUnderWay(QLabel *status, const QString &text)
{
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        pointer_set_ = true;
    }
    if (!status)
        return;
    status->setText(text);
    // Painted now: the event loop that would paint it runs again only when the work has ended.
    if (status->isVisible())
        status->repaint();
}

WorkUnderWay::~WorkUnderWay()
{
    if (pointer_set_)
        QGuiApplication::restoreOverrideCursor();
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
