// How tests wait. They wait on the event itself (a signal, a line arriving, a window's end), never
// a fixed time for something to happen, so the suite passes on a machine under full load.
#pragma once

#include <QApplication>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace test {

// How long a test waits for something that is bound to happen before it calls it a failure. The
// bound only ends a wait for an event that never comes, so it is long enough for a loaded machine.
inline constexpr int patience_ms = 30000;

// The time-out a test gives an exchange whose outcome is judged only when its time runs out (what
// came was no answer): long enough for what the fake sent to arrive on a loaded machine.
inline constexpr int judged_time_out_ms = 2000;

// Runs the event loop until a timer of `ms` has fired. Timers of the code under test that were
// due before it (started earlier, shorter) have fired by then too, however slow the machine: a
// test that checks that nothing happens gives them a time well past their own.
inline void pass_time(int ms)
{
    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    QSignalSpy fired(&timer, &QTimer::timeout);
    timer.start(ms);
    fired.wait(ms + patience_ms);
}

// Waits until `busy` turns false and stays so past a timer of `quiet_ms`: work the code under test
// starts again on its short timers is waited for too. False when it does not come to rest.
inline bool settle(const std::function<bool()> &busy, int quiet_ms)
{
    do {
        if (!QTest::qWaitFor([&busy] { return !busy(); }, patience_ms))
            return false;
        pass_time(quiet_ms);
    } while (busy());
    return true;
}

// Runs `step` on the modal dialog of type T as soon as it is up, from within the event loop the
// dialog runs. It looks at every turn of the event loop, so it may be armed before the code that
// raises the dialog runs, and waits however long that code takes to come to it. The step answers
// the dialog before it returns; a step that returns with the dialog still up (a failed assertion,
// a wait that came to nothing) fails the test and closes the dialog, so the code that raised it
// goes on and the test ends rather than hangs.
template<typename T>
void when_modal(std::function<void(T *)> step)
{
    auto *watch = new QTimer;
    watch->setInterval(1);
    QObject::connect(watch, &QTimer::timeout, watch, [watch, step] {
        auto *dialog = qobject_cast<T *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        watch->stop();
        watch->deleteLater();
        const QPointer<T> shown = dialog;
        step(dialog);
        if (shown && shown->isVisible()) {
            ADD_FAILURE() << "the dialog was left open by the step that should answer it";
            shown->reject();
        }
    });
    watch->start();
}

} // namespace test
