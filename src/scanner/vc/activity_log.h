// The activity log of the virtual control: every 250 ms tick turns what the poll last read into
// activity records ("LOG", "UID", "SUB", "NAC", "T-OUT"), counts the hits of a talkgroup, channel
// or unit in the 500-row history and moves a repeated hit to the top. The history is a TextGrid
// that the window's grid shows as it is; an index by key finds a row without scanning them all.
#pragma once

#include "core/text_grid.h"
#include "scanner/vc/reception_state.h"
#include "scanner/vc/vc_clock.h"

#include <QHash>
#include <QLocale>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace scanner::vc {

inline constexpr int log_row_count = 500;
inline constexpr int log_field_count = 13;

// The record fields (and grid columns) by name.
enum LogField {
    LogKind = 0,
    LogSystem = 1,
    LogFrequency = 2,
    LogId = 3,
    LogUid = 4,
    LogSubtone = 5,
    LogNac = 6,
    LogCount = 7,
    LogName = 8,
    LogMode = 9,
    LogRssi = 10,
    LogTime = 11,
    LogDate = 12,
};

// The Quick Log choice (`Option2(0)` .. `Option2(3)`).
enum class QuickLog { Resume, TempLockout, Lockout, Off };

// What the engine reads of the display besides the reception fields.
struct LogDisplay
{
    bool p25 = false; // `pic_p25` shown
    QString frequency_line; // `disline1(6)`
    QString mode_label; // `dis9(1)`
};

// The engine's options (the boxes of the "Log Settings/Misc:" page).
struct LogOptions
{
    bool every_event = false; // Check1 "Log Every Event in History Grid"
    bool to_file = false; // Check2 "Log To File:"
    bool subtones = false; // Check6 "Log Detected Subtones"
    bool subtone_delay = false; // Check12 "Subtone Delay"
    QuickLog quick_log = QuickLog::Off;
};

// The subtone text of a record: "" for "0" or nothing, else "C" + a CTCSS tone's name or "D" +
// any other name (a code beyond the table gives "D" + the code).
QString log_subtone_text(const QString &code);

class ActivityLog
{
public:
    ActivityLog(ReceptionState &reception, const Clock &clock);

    // The history: rows 1..500, columns 0..12, row 0 the grid titles.
    core::TextGrid &rows() { return rows_; }
    const core::TextGrid &rows() const { return rows_; }
    // Rebuilds the index after the rows were filled from outside (the history file).
    void reindex();

    LogOptions options;
    LogDisplay display;
    QLocale locale; // the short time and date forms of the records
    bool paused = false; // `Command15` reads "Resume Log"

    // Calls out.
    std::function<void(const QString &line)> append_line; // Part of "Log To File:"
    std::function<void(int index)> press_panel_key; // the Quick Log's key
    std::function<void()> hide_busy; // `pic_busy` hidden after the Quick Log's key
    std::function<void()> restart_countdown; // Timer16 restarted at a transmission's start
    std::function<void()> arm_quick_log_delay; // Timer14 armed (1.5 s)
    std::function<void(const QString &subtone)> subtone_detected; // recording field 2

    // The logging tick (Timer3).
    void tick();
    // The Quick Log action, at once or when its delay ends (Timer14).
    void quick_log_action();
    // The poll saw the audio muted or nothing received: a new transmission may start, and its
    // subtone and NAC are logged afresh.
    void transmission_ended();
    // `ldat(0)` became empty: the unit is forgotten.
    void forget_unit() { last_uid_.clear(); }
    // "Clear Log": every row empties; what was last logged is kept.
    void clear_log_rows();

    // The lookups of the hit counts; each sets hit_row() (501 when nothing matched).
    QString hit_count(const QString &id, const QString &system_group);
    QString hit_count_by_uid(const QString &uid);
    QString hit_count_by_frequency(const QString &frequency, const QString &name);
    int hit_row() const { return hit_row_; }
    bool record_open() const { return record_open_; }

    // The table operations.
    void add_log_record(const QString &line);
    void move_log_row_to_top();

private:
    QString count_from(int row) const;
    QString lookup(const QString &key);
    void index_row(int row);
    void drop_row_keys(int row);
    std::vector<QString> row_keys(int row) const;
    void refresh_time_texts();
    const QString &now_time() const { return time_text_; }
    const QString &now_date() const { return date_text_; }
    QString build(const QStringList &fields) const;
    void update_or_add(const QString &line, const QString &count);
    void to_file(const QString &line);

    ReceptionState &reception_;
    const Clock &clock_;
    core::TextGrid rows_;
    // The newest row of each key holds the running count: key -> that row's id.
    QHash<QString, int> index_;
    std::vector<int> row_ids_; // per row 0..500
    int next_id_ = 1;
    int hit_row_ = log_row_count + 1;
    bool record_open_ = false;
    QString last_uid_;
    QString last_subtone_;
    QString last_nac_;
    QString last_tone_a_;
    QString last_tone_b_;
    // The time and date texts of the records of one tick: the clock is read once per tick.
    QDate texts_date_;
    int texts_second_ = -1;
    QLocale texts_locale_;
    QString time_text_;
    QString date_text_;
};

} // namespace scanner::vc
