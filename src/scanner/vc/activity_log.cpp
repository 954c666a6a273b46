/*
 * Turns the reception state into history rows and file lines, one tick at a time. For a
 * transmission or a unit, a tick first looks up the key, which yields a count and leaves a hit row
 * behind; the update that follows uses that hit row to move the old record up or add a new one.
 * Rows shift with nearly every record, so the index maps keys to row ids, and the ids must be
 * shifted together with the texts. The last logged values keep a steady signal from being logged
 * again on the next tick.
 */
#include "scanner/vc/activity_log.h"

#include "core/code_tables.h"
#include "core/number_text.h"

#include <algorithm>

namespace scanner::vc {

namespace {

const char *const titles[log_field_count] = {"-", "System/Group:", "Frequency:", "ID:", "UID:",
    "Subtone:", "NAC:", "HitCount:", "Name:", "Mode:", "RSSI:", "Time:", "Date:"};

// Keeps the two parts of a key apart, so that "12" + "3" and "1" + "23" stay different. The
// leading T, F or U does the same for the kinds, which share one hash.
const QChar key_separator(0x1f);

QString talkgroup_key(const QString &id, const QString &system_group)
{
    return QLatin1Char('T') + id + key_separator + system_group;
}

QString channel_key(const QString &frequency, const QString &name)
{
    return QLatin1Char('F') + frequency + key_separator + name;
}

QString unit_key(const QString &uid)
{
    return QLatin1Char('U') + uid;
}

} // namespace

QString log_subtone_text(const QString &code)
{
    if (code.isEmpty() || code == QLatin1String("0"))
        return {};
    const int value = core::leading_int(code);
    // A value outside the range skips the name table: "9000" gives "D9000". Otherwise a dot in the
    // name decides, so a name of "100.0" gives "C100.0".
    if (value > 8100 || value < 0)
        return QLatin1Char('D') + QString::number(value);
    const QString name = core::tone_name(value);
    return (name.contains(QLatin1Char('.')) ? QLatin1Char('C') : QLatin1Char('D')) + name;
}

ActivityLog::ActivityLog(ReceptionState &reception, const Clock &clock)
    : reception_(reception)
    , clock_(clock)
    , rows_(log_row_count + 1, log_field_count)
    , row_ids_(size_t(log_row_count + 1), 0)
{
    rows_.set_name(QStringLiteral("loggrid"));
    for (int c = 0; c < log_field_count; ++c)
        rows_.set_title(c, QLatin1String(titles[c]));
    reindex();
}

// --- the index ---

std::vector<QString> ActivityLog::row_keys(int row) const
{
    const QString &kind = rows_.text(row, LogKind);
    // A LOG row can be found by its talkgroup or by its channel. SUB, NAC, T-OUT and empty rows
    // get no key, so they are never taken for an earlier hit.
    if (kind == QLatin1String("LOG"))
        return {talkgroup_key(rows_.text(row, LogId), rows_.text(row, LogSystem)),
            channel_key(rows_.text(row, LogFrequency), rows_.text(row, LogName))};
    if (kind == QLatin1String("UID"))
        return {unit_key(rows_.text(row, LogUid))};
    return {};
}

void ActivityLog::index_row(int row)
{
    // insert() replaces an existing entry, so the row indexed last owns the key.
    for (const QString &key : row_keys(row))
        index_.insert(key, row_ids_[size_t(row)]);
}

// Must run while the row still holds its old texts, as the keys are built from them. An entry that
// a newer row has taken over carries another id and stays.
void ActivityLog::drop_row_keys(int row)
{
    const int id = row_ids_[size_t(row)];
    for (const QString &key : row_keys(row)) {
        const auto it = index_.find(key);
        if (it != index_.end() && it.value() == id)
            index_.erase(it);
    }
}

void ActivityLog::reindex()
{
    index_.clear();
    // Bottom to top, so that for a repeated key the topmost row is written last and wins.
    for (int r = log_row_count; r >= 1; --r) {
        row_ids_[size_t(r)] = next_id_++;
        index_row(r);
    }
}

QString ActivityLog::count_from(int row) const
{
    return QString::number(qint64(core::leading_number(rows_.text(row, LogCount))) + 1);
}

// Returns the count the next hit would have, "4" in the row giving "5", and leaves the row in
// hit_row_. Without a match the result is empty and hit_row_ is 501, which update_or_add() takes
// as "add a new row".
QString ActivityLog::lookup(const QString &key)
{
    hit_row_ = log_row_count + 1;
    const auto it = index_.constFind(key);
    if (it == index_.constEnd())
        return {};
    // The id is translated to its present row by a search that starts past the title row.
    const auto at = std::find(row_ids_.begin() + 1, row_ids_.end(), it.value());
    if (at == row_ids_.end())
        return {};
    hit_row_ = int(at - row_ids_.begin());
    return count_from(hit_row_);
}

QString ActivityLog::hit_count(const QString &id, const QString &system_group)
{
    return lookup(talkgroup_key(id, system_group));
}

QString ActivityLog::hit_count_by_uid(const QString &uid)
{
    const QString count = lookup(unit_key(uid));
    return count.isEmpty() ? QStringLiteral("1") : count;
}

QString ActivityLog::hit_count_by_frequency(const QString &frequency, const QString &name)
{
    return lookup(channel_key(frequency, name));
}

// --- the table ---

void ActivityLog::add_log_record(const QString &line)
{
    // The oldest record is about to fall off, so its keys go first.
    drop_row_keys(log_row_count);
    rows_.move_row_texts(log_row_count, 1, 0, log_field_count - 1);
    // The ids turn the same way as the texts: the last one comes to row 1 and the others go down
    // by one.
    std::rotate(row_ids_.begin() + 1, row_ids_.end() - 1, row_ids_.end());
    const QStringList pieces = line.split(QLatin1Char(','));
    // A line with fewer than 13 pieces takes the rest from row 2, the record that was on top
    // before.
    for (int c = 0; c < log_field_count; ++c)
        rows_.set_text(1, c, c < pieces.size() ? pieces[c] : rows_.text(2, c));
    row_ids_[1] = next_id_++;
    index_row(1);
}

void ActivityLog::move_log_row_to_top()
{
    // After the move below, hit_row_ still holds the old position, so it needs a new lookup before
    // it is used again.
    if (hit_row_ < 1 || hit_row_ > log_row_count)
        return;
    rows_.move_row_texts(hit_row_, 1, 0, log_field_count - 1);
    // With hit_row_ 3, the ids a, b, c become c, a, b; rows below the hit stay where they are.
    std::rotate(row_ids_.begin() + 1, row_ids_.begin() + hit_row_, row_ids_.begin() + hit_row_ + 1);
    // The moved row may have lost one of its two keys to a newer row; on top it takes both again.
    index_row(1);
}

void ActivityLog::clear_log_rows()
{
    const bool redraw = rows_.redraw();
    // Redrawing is off during the 6500 writes and then put back to what it was before.
    rows_.set_redraw(false);
    for (int r = 1; r <= log_row_count; ++r) {
        for (int c = 0; c < log_field_count; ++c)
            rows_.set_text(r, c, QString());
    }
    rows_.set_redraw(redraw);
    index_.clear();
}

// --- the tick ---

void ActivityLog::refresh_time_texts()
{
    // Formatting costs more than the rest of a tick: once per second is enough. The texts follow
    // the clock's own date and time, so those decide (no time zone conversion).
    const QDateTime now = clock_.now();
    const QDate date = now.date();
    const QTime time = now.time();
    const int second = time.msecsSinceStartOfDay() / 1000;
    // The second of the day alone would repeat a day later, hence the date. texts_second_ starts
    // at -1, so the first call formats the texts.
    if (date == texts_date_ && second == texts_second_ && locale == texts_locale_)
        return;
    texts_date_ = date;
    texts_second_ = second;
    texts_locale_ = locale;
    time_text_ = locale.toString(time, QLocale::ShortFormat);
    date_text_ = locale.toString(date, QLocale::ShortFormat);
}

QString ActivityLog::build(const QStringList &fields) const
{
    return fields.join(QLatin1Char(','));
}

void ActivityLog::to_file(const QString &line)
{
    if (options.to_file && append_line)
        append_line(line);
}

void ActivityLog::update_or_add(const QString &line, const QString &count)
{
    // A pause stops the grid but not the file, as tick() calls to_file() on its own.
    if (paused)
        return;
    // hit_row_ must come from a lookup made just before for this same record; a stale one would
    // overwrite an unrelated row.
    if (!options.every_event && hit_row_ <= log_row_count) {
        move_log_row_to_top();
        // Count, RSSI, time and date in one write (name and mode in between stay).
        rows_.set_row_texts(1,
            {count, rows_.text(1, LogName), rows_.text(1, LogMode),
                QString::number(reception_.rssi_level()), now_time(), now_date()},
            LogCount);
    } else {
        add_log_record(line);
    }
}

void ActivityLog::quick_log_action()
{
    int key = -1;
    switch (options.quick_log) {
    case QuickLog::Resume:
        key = 6;
        break;
    case QuickLog::TempLockout:
        key = 17;
        break;
    case QuickLog::Lockout:
        key = 23;
        break;
    case QuickLog::Off:
        return;
    }
    if (press_panel_key)
        press_panel_key(key);
    if (hide_busy)
        hide_busy();
}

void ActivityLog::transmission_ended()
{
    // Lets the next busy tick open a new LOG record. The last unit and tones are kept and go on
    // suppressing repeats.
    record_open_ = false;
    last_subtone_.clear();
    last_nac_.clear();
}

// Makes at most one record of each kind, in the order LOG, T-OUT, UID, SUB, NAC. While a menu is
// shown it does nothing, so a transmission still going on afterwards is picked up then.
void ActivityLog::tick()
{
    const ReceptionState &r = reception_;
    if (r.menu_display())
        return;
    refresh_time_texts();
    const QString system_group =
        r.call_field(CallField::SystemName) + QLatin1Char('/') + r.call_field(CallField::GroupName);
    const QString rssi = QString::number(r.rssi_level());

    if (!record_open_ && r.busy()) {
        if (restart_countdown)
            restart_countdown();
        record_open_ = true;
        const QString subtone = log_subtone_text(r.call_field(CallField::Subtone));
        // With both fields empty neither lookup runs, and a leftover hit would then count as this
        // transmission's.
        hit_row_ = log_row_count + 1;
        QString count;
        if (!r.call_field(CallField::Frequency).isEmpty())
            count = hit_count_by_frequency(
                r.call_field(CallField::Frequency), r.call_field(CallField::ChannelName));
        // The talkgroup lookup comes last and replaces both count and hit_row_, even when it finds
        // nothing; a known channel with a new talkgroup thus starts at "1".
        if (!r.call_field(CallField::Talkgroup).isEmpty())
            count = hit_count(r.call_field(CallField::Talkgroup), system_group);
        if (count.isEmpty())
            count = QStringLiteral("1");
        if (r.call_field(CallField::Frequency).isEmpty())
            reception_.set_call_field(CallField::Frequency, display.frequency_line);
        if (display.p25)
            reception_.set_call_field(CallField::Mode, QStringLiteral("P25"));
        const QString shown_system =
            r.call_field(CallField::SystemName) == QLatin1String("CloseCall")
            ? QStringLiteral("CloseCall")
            : system_group;
        const QString line = build({QStringLiteral("LOG"), shown_system,
            r.call_field(CallField::Frequency), r.call_field(CallField::Talkgroup), QString(),
            subtone, r.call_field(CallField::Nac), count, r.call_field(CallField::ChannelName),
            r.call_field(CallField::Mode), rssi, now_time(), now_date()});
        to_file(line);
        update_or_add(line, count);
        if (!options.subtone_delay)
            quick_log_action();
        else if (arm_quick_log_delay)
            arm_quick_log_delay();
    }

    const QString &tone_a = r.call_field(CallField::ToneA);
    const QString &tone_b = r.call_field(CallField::ToneB);
    // A change of tone A triggers the record; a change of tone B alone does not. last_tone_a_ is
    // also set while paused, so resuming does not log the old pair.
    if (display.mode_label.startsWith(QLatin1String("Tone-Out Hold")) && tone_a != last_tone_a_
        && tone_a.contains(QLatin1String("A :")) && tone_b.contains(QLatin1String("B :"))
        && !tone_a.contains(QLatin1String("A :   0.0Hz"))) {
        const QString line = build({QStringLiteral("T-OUT"),
            tone_a.trimmed() + QStringLiteral(" / ") + tone_b.trimmed(), {}, {}, {}, {}, {}, {}, {},
            QStringLiteral("TONE-OUT"), {}, now_time(), now_date()});
        if (!paused)
            add_log_record(line);
        last_tone_a_ = tone_a;
        last_tone_b_ = tone_b;
        to_file(line);
    }

    const QString &uid = r.call_field(CallField::UnitId);
    if (!uid.isEmpty() && uid != last_uid_) {
        const QString count = hit_count_by_uid(uid);
        const QString line =
            build({QStringLiteral("UID"), system_group, {}, r.call_field(CallField::Talkgroup), uid,
                {}, {}, count, {}, {}, {}, now_time(), now_date()});
        update_or_add(line, count);
        last_uid_ = uid;
        to_file(line);
    }

    const QString &code = r.call_field(CallField::Subtone);
    const auto channel_count = [&] {
        return r.call_field(CallField::Frequency).isEmpty()
            ? QString()
            : hit_count_by_frequency(
                r.call_field(CallField::Frequency), r.call_field(CallField::ChannelName));
    };
    // last_subtone_ holds the raw code, which is what this test compares. A steady code therefore
    // gives one record until transmission_ended() clears it.
    if (r.busy() && !code.isEmpty() && code != QLatin1String("0") && code != last_subtone_
        && options.subtones) {
        const QString count = channel_count();
        const QString subtone = log_subtone_text(code);
        if (subtone_detected)
            subtone_detected(subtone);
        const QString line = build({QStringLiteral("SUB"), system_group,
            r.call_field(CallField::Frequency), r.call_field(CallField::Talkgroup), {}, subtone, {},
            count, r.call_field(CallField::ChannelName), r.call_field(CallField::Mode), rssi,
            now_time(), now_date()});
        to_file(line);
        // The row is added without regard to hit_row_, so the lookup made for its count cannot
        // move an older row.
        if (!paused)
            add_log_record(line);
        last_subtone_ = code;
    }

    const QString &nac = r.call_field(CallField::Nac);
    // Same scheme as for the subtone, with "NONE" in place of "0" as the value that is not logged.
    if (r.busy() && !nac.isEmpty() && nac != QLatin1String("NONE") && nac != last_nac_
        && options.subtones) {
        const QString count = channel_count();
        const QString line = build({QStringLiteral("NAC"), system_group,
            r.call_field(CallField::Frequency), r.call_field(CallField::Talkgroup), {}, {}, nac,
            count, r.call_field(CallField::ChannelName), r.call_field(CallField::Mode), rssi,
            now_time(), now_date()});
        to_file(line);
        if (!paused)
            add_log_record(line);
        last_nac_ = nac;
    }
}

} // namespace scanner::vc
