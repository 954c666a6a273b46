// The working list of the lockout editor and its file: rows of a frequency code (eight digits in
// units of 100 Hz, "04061250" for 406.125 MHz) and a tick. A ".lls" file holds one line per row,
// "True" or "False", a comma and the code, each ended by CR LF.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace scanner::tables {

struct LockoutRow
{
    QString code; // frequency_code, eight digits
    bool ticked = false;
    QString key; // lockout_row_key: the code, "#" and the row count before it was added
};

// The nine-character form a row shows: "0406.1250".
QString frequency_column_text(const QString &code);
// The code of a frequency as the frequency check returns it ("406.125" -> "04061250"); nothing
// for a value the check refuses or an empty one.
std::optional<QString> code_of_frequency(const QString &typed);
// Field 1 of a "GLF" answer: a code, or "-1" at the end of the list. Nothing for an answer that
// is neither (a refusal, a short field, garbage).
struct GlfEntry
{
    bool end = false;
    QString code;
};
std::optional<GlfEntry> parse_glf_answer(const QString &line);

// The largest list file read: some 65,000 rows, far more than the scanner holds.
inline constexpr qint64 lockout_file_size_limit = 1024 * 1024;

// What reading a file found.
struct LockoutFileRead
{
    bool opened = false;
    QString error; // why it was not read
    std::vector<LockoutRow> rows; // keys not yet given
    QStringList skipped; // one text per line that could not be read, naming its line
    // Rows whose tick is neither "True" nor "False" ("TRUE", "1", "Yes"): read unticked.
    int unknown_ticks = 0;
    // Lines there were, but none of them a row: the file holds no list.
    bool holds_no_list() const { return rows.empty() && !skipped.isEmpty(); }
};
// The lines of a file's text (CR LF, LF or CR alone).
LockoutFileRead parse_lockout_file(const QByteArray &data);
// Reads a regular file of at most `lockout_file_size_limit` bytes; anything else is not opened.
LockoutFileRead read_lockout_file(const QString &path);
// The file's bytes for the rows.
QByteArray lockout_file_bytes(const std::vector<LockoutRow> &rows);
// Writes the file whole or not at all; why it could not be written, when it could not.
std::optional<QString> write_lockout_file(const QString &path, const std::vector<LockoutRow> &rows);

class LockoutList
{
public:
    const std::vector<LockoutRow> &rows() const { return rows_; }
    int size() const { return int(rows_.size()); }
    // Adds a row with its unique key.
    void add(const QString &code, bool ticked);
    void clear() { rows_.clear(); }
    void set_all_ticked(bool on);
    void set_ticked(int row, bool on);
    // Replaces the rows by these (in order), each keyed anew.
    void replace(const std::vector<LockoutRow> &rows);
    // The codes of the ticked rows in list order.
    QStringList ticked_codes() const;

private:
    std::vector<LockoutRow> rows_;
};

} // namespace scanner::tables
