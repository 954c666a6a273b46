/*
 * Loads and stores two entry lists and asks for a chosen volume while a listed talkgroup is heard.
 * The lookup table is a copy of the talkgroup list, so a direct change to that public list takes
 * effect only after build_alert_lookup(); loading, add() and remove() call it themselves. check()
 * starts an alert and talkgroup_changed() ends it, joined by one active flag. Both return the line
 * to send and leave the sending to the caller.
 */
#include "scanner/vc/emergency_alerts.h"

#include "core/text_files.h"
#include "scanner/vc/poll_answers.h"

#include <algorithm>

namespace scanner::vc {

namespace {

const QString talkgroup_file = QStringLiteral("/tgidemer.ini");
const QString frequency_file = QStringLiteral("/freqemer.ini");
// The level of "Set Volume To:" when none is chosen ("2", as a new store has it).
const QString default_level = QStringLiteral("2");

QString volume_line(int level)
{
    return QStringLiteral("VOL,") + QString::number(std::clamp(level, 0, max_level));
}

bool load_list(const QString &path, QStringList &into)
{
    const core::TextFileRead read = core::read_text_file(path, 1 << 20);
    // A failed read leaves the target as it was, which is why init_emergency() clears both lists
    // first.
    if (read.status != core::TextFileRead::Ok)
        return false;
    into = read_emergency_entries(read.bytes);
    return true;
}

} // namespace

QStringList read_emergency_entries(const QByteArray &bytes)
{
    QString text = QString::fromLatin1(bytes);
    // CR LF must go first: with CR replaced before it, the pair would become two line ends with an
    // empty entry between them.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // One line end is cut so that a closing CR LF adds no empty entry.
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    QStringList entries;
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        for (QString entry : line.split(QLatin1Char(','))) {
            entry = entry.trimmed();
            // The size test keeps a lone quote from counting as both ends of a pair.
            if (entry.size() >= 2 && entry.startsWith(QLatin1Char('"'))
                && entry.endsWith(QLatin1Char('"')))
                entry = entry.mid(1, entry.size() - 2);
            entries << entry;
        }
    }
    return entries;
}

QByteArray emergency_file_bytes(const QStringList &entries)
{
    core::LineWriter out;
    for (const QString &entry : entries)
        out.add(entry);
    return out.bytes();
}

bool emergency_key_accepted(QChar c)
{
    const ushort u = c.unicode();
    return (u >= 1 && u <= 25) || c == QLatin1Char('-') || c == QLatin1Char('.')
        || c == QLatin1Char('/') || (u >= '0' && u <= '9') || c == QLatin1Char('I')
        || c == QLatin1Char('i');
}

void EmergencyAlerts::init_emergency(const QString &folder)
{
    talkgroups.clear();
    frequencies.clear();
    load_list(folder + talkgroup_file, talkgroups);
    load_list(folder + frequency_file, frequencies);
    build_alert_lookup();
}

std::optional<QString> EmergencyAlerts::store(const QString &folder) const
{
    std::optional<QString> failure;
    for (const auto &[name, list] :
        {std::pair {talkgroup_file, &talkgroups}, std::pair {frequency_file, &frequencies}}) {
        const core::TextFileWrite written =
            core::write_text_file(folder + name, emergency_file_bytes(*list));
        // A failure does not stop the second file from being written; the first message is the one
        // kept.
        if (!written.ok && !failure)
            failure = QStringLiteral("The file %1 could not be written (%2).")
                          .arg(core::shown_path(folder + name), written.error);
    }
    return failure;
}

void EmergencyAlerts::build_alert_lookup()
{
    // Clears what a longer list left behind. A file can hold more entries than add() allows, and
    // those past the table's 101 are not looked up.
    ids_.fill(QString());
    const int n = std::min<int>(int(talkgroups.size()), emergency_table_size);
    for (int i = 0; i < n; ++i)
        ids_[size_t(i)] = talkgroups[i];
}

bool EmergencyAlerts::add(const QString &entry)
{
    const bool added = talkgroups.size() < emergency_list_limit;
    if (added)
        talkgroups << entry;
    build_alert_lookup();
    return added;
}

void EmergencyAlerts::remove(int row)
{
    if (row < 0 || row >= talkgroups.size())
        return;
    talkgroups.removeAt(row);
    build_alert_lookup();
}

std::optional<QString> EmergencyAlerts::check(const QString &talkgroup, const QString &level)
{
    if (active_ || talkgroup.isEmpty())
        return std::nullopt;
    for (const QString &id : ids_) {
        // Unused slots are empty and must not match. The comparison is on the exact text, so
        // "0123" does not match "123".
        if (!id.isEmpty() && id == talkgroup) {
            active_ = true;
            const QString chosen = level.isEmpty() ? default_level : level;
            return volume_line(chosen.toInt());
        }
    }
    return std::nullopt;
}

std::optional<QString> EmergencyAlerts::talkgroup_changed(
    const QString &talkgroup, int volume_level)
{
    // A change straight to another talkgroup keeps the alert running.
    if (!talkgroup.isEmpty() || !active_)
        return std::nullopt;
    active_ = false;
    return volume_line(volume_level);
}

} // namespace scanner::vc
