/*
 * Drives timed waits that keep the Qt event loop running, and a helper that toggles a window's
 * stay-on-top flag. Most wait tests go through one fixture helper that returns elapsed
 * milliseconds, while single-shot timers queued beforehand act from inside the wait. Time limits
 * are loose upwards, so a slow machine does not fail them.
 */
#include "support/waits.h"
#include "ui/wait.h"

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <cmath>
#include <gtest/gtest.h>

namespace {

class Wait : public ::testing::Test
{
protected:
    ui::Waits waits;

    qint64 timed_wait(double seconds)
    {
        QElapsedTimer clock;
        clock.start();
        waits.wait_with_events(seconds);
        return clock.elapsed();
    }
};

TEST_F(Wait, DurationsAreCappedAtTwentySeconds)
{
    const struct
    {
        double asked;
        double waited;
    } cases[] = {{-1, 0}, {0, 0}, {std::nan(""), 0}, {0.015, 0.015}, {20, 20}, {25, 20}};
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(ui::effective_wait_seconds(c.asked), c.waited) << c.asked;
}

TEST_F(Wait, NoPositiveDurationReturnsWithoutHandlingEvents)
{
    // A zero timer fires as soon as events are handled, so the flag stays false until the 50 ms
    // wait.
    bool handled = false;
    QTimer::singleShot(0, [&handled] { handled = true; });
    for (const double seconds : {0.0, -1.0}) {
        EXPECT_LT(timed_wait(seconds), 1000);
        EXPECT_FALSE(handled) << seconds;
    }
    waits.wait_with_events(0.05);
    EXPECT_TRUE(handled);
}

TEST_F(Wait, HandlesEventsWhileItWaitsItsTime)
{
    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&ticks] { ++ticks; });
    timer.start(20);
    const qint64 elapsed = timed_wait(0.15);
    EXPECT_GE(elapsed, 150);
    EXPECT_LT(elapsed, 150 + test::patience_ms);
    // The timer is due before the wait's end, however slowly the machine runs.
    EXPECT_GE(ticks, 1);
}

TEST_F(Wait, TheStopFlagEndsARunningWaitAndLaterOnes)
{
    // Waits of the longest time, ended long before it.
    QTimer::singleShot(30, [this] { waits.set_stop_wait(true); });
    // Half the 20 s cap: finishing below it shows the flag cut the wait short.
    EXPECT_LT(timed_wait(20), 10000);
    EXPECT_TRUE(waits.stop_wait());
    // The flag is still set, with no timer left to raise it again.
    EXPECT_LT(timed_wait(20), 10000);

    waits.set_stop_wait(false);
    EXPECT_GE(timed_wait(0.05), 50);
}

TEST_F(Wait, NestedWaitsEndInOrderAndStopTogether)
{
    // A handler that waits in turn: the outer wait cannot end before the inner one.
    QTimer::singleShot(10, [this] { waits.wait_with_events(0.1); });
    // The inner wait starts at about 10 ms and lasts 100, outliving the outer 20 ms.
    EXPECT_GE(timed_wait(0.02), 100);

    QTimer::singleShot(10, [this] { waits.wait_with_events(20); });
    QTimer::singleShot(50, [this] { waits.set_stop_wait(true); });
    EXPECT_LT(timed_wait(20), 10000);
}

TEST_F(Wait, TopmostKeepsTheWindowInPlace)
{
    QWidget window;
    window.setGeometry(100, 120, 300, 200);
    window.show();
    const QRect before = window.geometry();

    // Repeating true covers the no-change case; in Qt, changing window flags hides a widget, hence
    // the visibility check.
    for (const bool on : {true, true, false}) {
        ui::set_topmost(&window, on);
        EXPECT_EQ(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint), on);
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(window.geometry(), before);
    }
    ui::set_topmost(nullptr, true);
}

} // namespace
