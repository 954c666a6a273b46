/*
 * Turns a reception into the file name and folder of its WAV file. take_snapshot copies what is
 * being received into a RecordingSnapshot; build_recording_name and make_recording_folder later
 * work from that copy, so they still describe the recorded call when the reception has moved on.
 * The time is passed in, and no state is kept between calls. Of the three, only
 * make_recording_folder touches the disk.
 */
#include "scanner/vc/recording_names.h"

#include "core/code_tables.h"
#include "core/number_text.h"
#include "core/text_filters.h"

#include <QDir>

namespace scanner::vc {

namespace {

// A text of digits padded with leading zeros to the width; anything else unchanged.
QString at_least_digits(const QString &text, int width)
{
    if (text.isEmpty())
        return text;
    for (const QChar c : text) {
        // isDigit() also accepts digits of other scripts; the limit of 127 leaves only 0 to 9.
        if (!c.isDigit() || c.unicode() > 127)
            return text;
    }
    // Existing zeros come off first, so one number gets one form: with width 6, "00123" and "123"
    // both give "000123". The last digit stays, and a number longer than the width is not cut.
    QString digits = text;
    while (digits.size() > 1 && digits.startsWith(QLatin1Char('0')))
        digits.remove(0, 1);
    return digits.rightJustified(width, QLatin1Char('0'));
}

QString with_channel(const QString &folder, const QString &channel)
{
    return channel.isEmpty() ? folder : folder + QLatin1Char('_') + channel;
}

QString day_text(const QDateTime &now)
{
    return now.date().toString(QStringLiteral("MM-dd-yyyy"));
}

QString hour_text(const QDateTime &now)
{
    // The hour is not padded: 9 gives "T9", 14 gives "T14".
    return QLatin1Char('T') + QString::number(now.time().hour());
}

QString clock_text(const QDateTime &now)
{
    return now.time().toString(QStringLiteral("HH:mm:ss"));
}

QString create(const QString &path)
{
    // mkpath makes missing parents too. Its result is dropped, so the path returned may name a
    // folder that could not be made.
    const QString clean = QDir::cleanPath(path);
    QDir().mkpath(clean);
    return clean;
}

} // namespace

void RecordingSnapshot::clear()
{
    fields.fill(QString());
    // Without a talkgroup, take_snapshot keeps a folder name that is already set, so it must be
    // emptied here before a new frequency can name the folder.
    folder_name.clear();
}

QString recording_subtone_text(const QString &code)
{
    if (code.isEmpty() || code == QLatin1String("0"))
        return QStringLiteral("-");
    const int value = core::leading_int(code);
    // Only 0 to 8100 is looked up as a tone; other numbers stand for themselves. A point in the
    // name selects "C": "100.0" becomes "C100_0", while "023" becomes "D023".
    QString name = value >= 0 && value <= 8100 ? core::tone_name(value) : QString::number(value);
    const QChar prefix = name.contains(QLatin1Char('.')) ? QLatin1Char('C') : QLatin1Char('D');
    name.replace(QLatin1Char('.'), QLatin1Char('_'));
    return prefix + name;
}

void take_snapshot(
    RecordingSnapshot &snapshot, const ReceptionState &reception, const QDateTime &now)
{
    const ReceptionState &r = reception;
    snapshot.system_folder = core::filter_file_name(r.call_field(CallField::SystemName));
    snapshot.group_folder = core::filter_file_name(r.call_field(CallField::GroupName));
    const QString &talkgroup = r.call_field(CallField::Talkgroup);
    if (!talkgroup.isEmpty()) {
        QString id = talkgroup;
        id.remove(QLatin1Char('.'));
        id.remove(QLatin1Char('-'));
        // Talkgroup "1234-5" on channel "Fire" gives "ID012345_Fire". A talkgroup replaces
        // whatever folder name was there.
        snapshot.folder_name = with_channel(
            QStringLiteral("ID") + at_least_digits(id, 6), r.call_field(CallField::ChannelName));
    } else if (snapshot.folder_name.isEmpty()) {
        // Reached only while no folder name is set, so a name from an earlier snapshot wins.
        // "460.1250" gives "F4601250".
        QString frequency = r.call_field(CallField::Frequency);
        frequency.remove(QLatin1Char('.'));
        snapshot.folder_name = with_channel(QStringLiteral("F") + at_least_digits(frequency, 7),
            r.call_field(CallField::ChannelName));
    }
    auto &f = snapshot.fields;
    f[0] = talkgroup;
    f[1] = r.call_field(CallField::Frequency);
    f[2] = recording_subtone_text(r.call_field(CallField::Subtone));
    f[3] = r.call_field(CallField::Nac);
    f[4] = r.call_field(CallField::SystemName);
    f[5] = r.call_field(CallField::GroupName);
    f[6] = r.call_field(CallField::ChannelName);
    f[7] = QString::number(r.rssi_level());
    f[8] = clock_text(now);
    f[9] = r.call_field(CallField::UnitId);
}

QString build_recording_name(
    const RecordingSnapshot &snapshot, const RecordingNameOptions &options, const QDateTime &now)
{
    const auto &f = snapshot.fields;
    QString name = QStringLiteral("audio_") + f[0] + QLatin1Char('_') + f[1];
    // The optional parts in their order in the name: box, prefix, snapshot field.
    struct Part
    {
        int box;
        const char *prefix;
        int field;
    };
    // The table's order, not the box number, sets the order in the name: box 8 comes before 5 and
    // 6. Box 7 is absent because its value comes from `now` and no field holds it.
    static const Part parts[] = {{0, "_", 2}, {1, "_", 3}, {2, "_", 4}, {3, "_", 5}, {4, "_", 6},
        {8, "_", 9}, {5, "_L", 7}, {6, "_", 8}};
    for (const Part &p : parts) {
        if (options.parts[size_t(p.box)])
            name += QLatin1String(p.prefix) + f[size_t(p.field)];
    }
    if (options.parts[7]) // the end time
        name += QLatin1Char('_') + clock_text(now);
    name = core::filter_file_name(name);
    name.replace(QLatin1String("__"), QLatin1String("_"));
    name.replace(QLatin1String("___"), QLatin1String("_"));
    return name;
}

QString make_recording_folder(
    const RecordingSnapshot &snapshot, const RecordingNameOptions &options, const QDateTime &now)
{
    const QString base = options.custom_path ? options.custom_base : options.recordings_folder;
    const QString audio = base + QStringLiteral("/audio");
    const bool day = options.per_day || options.per_hour;
    QString path = create(audio);
    if (day)
        path = create(audio + QLatin1Char('/') + day_text(now));
    // The hour lies below the day, so per_hour brings in the day level even with per_day off.
    if (options.per_hour)
        path = create(audio + QLatin1Char('/') + day_text(now) + QLatin1Char('/') + hour_text(now));
    if (options.per_system) {
        path = audio;
        if (day)
            path += QLatin1Char('/') + day_text(now);
        if (options.per_day && options.per_hour)
            path += QLatin1Char('/') + hour_text(now);
        path = create(path + QLatin1Char('/') + core::filter_file_name(snapshot.system_folder));
        if (!snapshot.group_folder.isEmpty())
            path = create(path + QLatin1Char('/') + core::filter_file_name(snapshot.group_folder));
    }
    if (options.per_channel)
        path = create(path + QLatin1Char('/') + core::filter_file_name(snapshot.folder_name));
    return path;
}

} // namespace scanner::vc
