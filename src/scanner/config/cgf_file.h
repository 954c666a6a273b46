// The configuration file (".cgf"): a "[test]" section of KEY=value lines that hold the editor's
// control states. The key table, the order Save writes and the order Open reads are data; saving
// and reading are pure functions between the values and the file's bytes.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace scanner::config {

class ConfigValues;

// How a control's state is written: a check state, a list position (-1 none), a text as typed,
// or a hold time (the whole seconds 0..255 of the number the text begins with).
enum class CgfForm { Check, List, Text, Number };

struct CgfKey
{
    QString key; // "CSSTR10"
    QString control; // "Text1(10)"
    CgfForm form = CgfForm::Text;
    QString default_value; // what a missing key gives
};

// The 690 keys Save writes, in their order.
const std::vector<CgfKey> &cgf_saved_keys();
// Keys Open takes although Save never writes them (the BearTracker settings).
const std::vector<CgfKey> &cgf_read_only_keys();
// Every key Open takes, in the order it applies them: of two keys for one control the later wins.
const QStringList &cgf_reading_order();
// The key of that name (letter case as the table has it); null for an unknown key.
const CgfKey *cgf_key(const QString &key);

// The largest configuration file read. A saved file holds some 15 kB; even with every value at
// its longest a file of the keys stays below 200 kB.
inline constexpr qint64 cgf_size_limit = 1024 * 1024;

// The "[test]" section of a file as the profile reader sees it: the value of each key Open takes,
// in the order of the keys Save writes followed by the read-only keys. The first line of a key
// counts; lines of other keys are passed over. Lines may end with CR LF, LF or CR alone.
struct CgfSection
{
    bool found = false; // the file has a "[test]" section
    int keys_found = 0; // how many keys Open takes the section holds
    std::vector<std::optional<QString>> values;
};
// One pass over the lines, keeping no more than the keys' values.
CgfSection read_cgf(const QByteArray &bytes);
// The same into `section`, whose room for the values is used again.
void read_cgf(const QByteArray &bytes, CgfSection &section);

// The value of a KEY=value line as the reader takes it: without the blanks around it, without
// one pair of enclosing quotes, at most 254 characters.
QString cgf_value(const QString &raw);

// Where the control of each key Open takes stands among controls laid out as `values` are (every
// copy of them keeps the places; -1 for a control they lack): found once, they spare a lookup by
// name for every key each time the file is read or written.
struct CgfControlPlaces
{
    std::vector<int> slots;
};
CgfControlPlaces cgf_control_places(const ConfigValues &values);

// The 691 lines Save writes: "[test]", then the keys in order. A text the reader would change
// (blanks at an end, quotes at both ends) is written inside double quotes, which the reader drops.
QStringList cgf_lines(const ConfigValues &values);
QByteArray cgf_bytes(const ConfigValues &values);
QByteArray cgf_bytes(const ConfigValues &values, const CgfControlPlaces &places);
// The same into `out`, whose room is used again.
void cgf_bytes(const ConfigValues &values, const CgfControlPlaces &places, QByteArray &out);

// Puts the section's values into the controls in the reading order; a missing key gives its
// default. The keys whose value a control could not take (the control keeps its value).
QStringList apply_cgf(ConfigValues &values, const CgfSection &section);
QStringList apply_cgf(
    ConfigValues &values, const CgfSection &section, const CgfControlPlaces &places);

// The value of one key under the reading rules, or the default when the section lacks it or the
// key is none that Open takes.
QString cgf_get(const CgfSection &section, const QString &key, const QString &default_value);

// True when every control the file holds has the same choice, state or text in both; the
// close-call hold time is compared as the number the file keeps of it.
bool same_file_controls(const ConfigValues &a, const ConfigValues &b);
bool same_file_controls(
    const ConfigValues &a, const ConfigValues &b, const CgfControlPlaces &places);

// The reader's promise: a file with a "[test]" section, opened into a fresh window and saved,
// opens again to the same controls and saves to the same bytes. True as well for a file without
// the section, which opens nothing.
bool cgf_reopens_unchanged(const QByteArray &bytes);
// The same for a section read already, with `first` and `second` holding the controls of a fresh
// window and `places` their places.
bool cgf_reopens_unchanged(const CgfSection &section, ConfigValues &first, ConfigValues &second,
    const CgfControlPlaces &places);
// The room the check works in: kept by a caller that checks file after file, it is made once.
struct CgfReopenRoom
{
    QByteArray saved;
    CgfSection reread;
};
bool cgf_reopens_unchanged(const CgfSection &section, ConfigValues &first, ConfigValues &second,
    const CgfControlPlaces &places, CgfReopenRoom &room);

} // namespace scanner::config
