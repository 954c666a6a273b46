// Running the event loop in the virtual control's tests: until a condition holds, or for a time.
#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <functional>

namespace test {

inline bool spin_until(const std::function<bool()> &done, int ms = 3000)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return done();
}

inline void spin_for(int ms)
{
    spin_until([] { return false; }, ms);
}

} // namespace test
