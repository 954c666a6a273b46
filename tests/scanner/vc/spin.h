// Running the event loop in the virtual control's tests until a condition holds.
#pragma once

#include "support/waits.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <functional>

namespace test {

// Runs until the condition holds; false when it still does not after `ms`, a bound that only a
// fault reaches.
inline bool spin_until(const std::function<bool()> &done, int ms = patience_ms)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return done();
}

} // namespace test
