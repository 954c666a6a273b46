// Two one-second ticks of the virtual control: the activity feed, which counts the busy seconds of
// each minute into the 12-hour activity graph's values, and the resume countdown, which presses the
// scroll key once the scanner has stayed on an active channel longer than the chosen seconds.
#pragma once

#include "scanner/vc/vc_clock.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace scanner::vc {

class ActivityFeed
{
public:
    explicit ActivityFeed(const Clock &clock);

    QList<double> &values() { return values_; } // `activity_values`, oldest first
    // The graph's three time labels: now, 720 and 360 minutes ago ("---" until the first minute).
    QString label_now = QStringLiteral("---");
    QString label_left = QStringLiteral("---");
    QString label_middle = QStringLiteral("---");
    int busy_seconds() const { return busy_seconds_; }
    int minute_of_day() const { return minute_of_day_; }

    // Timer15; returns true when a minute was closed and the graph must be drawn.
    bool tick(bool busy);

private:
    const Clock &clock_;
    QList<double> values_;
    int busy_seconds_ = 0;
    std::optional<int> last_minute_;
    int minute_of_day_ = 0;
};

struct CountdownInputs
{
    bool hold = false; // `hold_shown`
    bool menu_display = false; // `display_form_1111`
    bool busy_icon = false; // `pic_busy` shown
    int choice_index = 0; // Combo5: 0 "Disabled"
    QString choice_text; // the selected item ("5")
    QString fifth_line; // `disline1(4)`
};

// Timer16: `count` is the caption of `Label6`; the new caption, and whether to press the scroll
// key (`dokey1(6)`).
struct CountdownStep
{
    QString count;
    bool press = false;
};
CountdownStep resume_countdown_tick(const QString &count, const CountdownInputs &in);

} // namespace scanner::vc
