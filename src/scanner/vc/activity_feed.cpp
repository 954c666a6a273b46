/*
 * Counts busy one-second ticks into a percentage that is appended when the clock's minute changes,
 * and works out the resume countdown as a pure function whose caller carries the count between
 * ticks.
 */
#include "scanner/vc/activity_feed.h"

#include "core/number_text.h"

#include <QLocale>
#include <algorithm>

namespace scanner::vc {

namespace {

QString am_pm(const QDateTime &t)
{
    return QLocale::c().toString(t.time(), QStringLiteral("hh:mm AP"));
}

} // namespace

ActivityFeed::ActivityFeed(const Clock &clock)
    : clock_(clock)
{
    for (int i = 0; i < 720; ++i)
        values_ << 1.0;
}

bool ActivityFeed::tick(bool busy)
{
    const QDateTime now = clock_.now();
    const int minute = now.time().minute();
    minute_of_day_ = now.time().hour() * 60 + minute;
    bool closed = false;
    // The first tick has no last minute and so closes one at once, with value 0. 30 busy ticks
    // give 49.998; more than 60 are capped at 100.
    if (!last_minute_ || *last_minute_ != minute) {
        values_ << std::min(double(busy_seconds_) * 1.6666, 100.0);
        busy_seconds_ = 0;
        label_now = am_pm(now);
        label_middle = am_pm(now.addSecs(-360 * 60));
        label_left = am_pm(now.addSecs(-720 * 60));
        closed = true;
    }
    last_minute_ = minute;
    if (busy)
        ++busy_seconds_;
    return closed;
}

CountdownStep resume_countdown_tick(const QString &count, const CountdownInputs &in)
{
    if (in.hold || in.menu_display)
        return {QStringLiteral("0"), false};
    CountdownStep step {count, false};
    if (in.busy_icon)
        step.count = QString::number(qint64(core::leading_number(count)) + 1);
    // With a choice of "5", a busy tick turns "5" into "6" and asks for the press.
    step.press = in.choice_index > 0
        && core::leading_number(step.count) > core::leading_number(in.choice_text)
        && !in.fifth_line.contains(QLatin1String("VOLUME LEVEL"))
        && !in.fifth_line.contains(QLatin1String("SQUELCH LEVEL"));
    return step;
}

} // namespace scanner::vc
