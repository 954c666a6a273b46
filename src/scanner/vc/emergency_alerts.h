// Emergency talkgroups of the virtual control: the list kept in "tgidemer.ini" (and the frequency
// list of "freqemer.ini", which nothing consults), the lookup table, and the alert that turns the
// scanner's volume up while a listed talkgroup is heard and back when it is gone.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace scanner::vc {

inline constexpr int emergency_list_limit = 10; // entries added from the page
inline constexpr int emergency_table_size = 101;

// The entries of a list file: separated by line ends or commas, blanks around an entry dropped,
// surrounding double quotes removed. An empty file is one empty entry.
QStringList read_emergency_entries(const QByteArray &bytes);
// A list as its file holds it: one entry per line, CR LF.
QByteArray emergency_file_bytes(const QStringList &entries);

// The key filter of the entry box `Text10`: control codes 1..25, "-", ".", "/", digits, "I", "i".
bool emergency_key_accepted(QChar c);

class EmergencyAlerts
{
public:
    QStringList talkgroups; // List2
    QStringList frequencies; // List3

    // init_emergency: both files of the folder, each on its own; a missing file leaves its list
    // empty. Then build_emerid.
    void init_emergency(const QString &folder);
    // Writes both lists back; the message of the first file that failed, or none.
    std::optional<QString> store(const QString &folder) const;
    // build_emerid: the lookup table from the talkgroup list.
    void build_alert_lookup();
    const std::array<QString, emergency_table_size> &emergency_ids() const { return ids_; }

    // "Add": the entry appended while the list holds fewer than 10; true when it was.
    bool add(const QString &entry);
    // "Remove": the entry at the row removed (none for -1).
    void remove(int row);

    bool alarm_active() const { return active_; }
    // The alert check after a status answer: the volume line to send when the talkgroup is listed
    // and no alert runs. `level` is the selected volume ("" for none: the default level).
    std::optional<QString> check(const QString &talkgroup, const QString &level);
    // The talkgroup field changed: when it is empty and an alert runs, the alert ends and the
    // line restoring `volume_level` is returned.
    std::optional<QString> talkgroup_changed(const QString &talkgroup, int volume_level);

private:
    std::array<QString, emergency_table_size> ids_;
    bool active_ = false;
};

} // namespace scanner::vc
