/*
 * Converts typed frequencies, "GLF" answers and list files to eight-digit codes, and keeps the
 * editor's rows. Rows parsed from a file have no key until LockoutList::replace() passes them
 * through add(). ticked_codes() takes the codes from the keys, so it relies on every row having
 * entered the list that way.
 */
#include "scanner/tables/lockout_list.h"

#include "core/fields.h"
#include "core/frequency.h"
#include "core/number_text.h"
#include "core/text_files.h"

namespace scanner::tables {

namespace {
bool is_code(const QString &text)
{
    if (text.size() != 8)
        return false;
    // isDigit() also accepts the digits of other scripts; the limit of 127 leaves only 0 to 9.
    for (QChar c : text) {
        if (!c.isDigit() || c.unicode() > 127)
            return false;
    }
    return true;
}
} // namespace

QString frequency_column_text(const QString &code)
{
    return code.left(4) + QLatin1Char('.') + code.mid(4, 4);
}

std::optional<QString> code_of_frequency(const QString &typed)
{
    QString value = typed;
    QString checked = core::check_frequency(value);
    if (checked.isEmpty())
        return std::nullopt;
    const QString padded = core::zero_pad_number(checked, 8, 5);
    // The point sits at position 4 and is skipped: "0406" and "1250" make "04061250". is_code()
    // refuses a text that did not have this shape.
    const QString code = padded.left(4) + padded.mid(5, 4);
    if (!is_code(code))
        return std::nullopt;
    return code;
}

std::optional<GlfEntry> parse_glf_answer(const QString &line)
{
    QString text = line;
    text.remove(QLatin1Char('\r'));
    text.remove(QLatin1Char('\n'));
    // Asks for one field more than a good answer has, so that a surplus field shows in the count
    // and the answer is refused.
    const QStringList fields = core::first_fields(text, 3);
    if (fields.size() != 2 || fields.at(0) != QLatin1String("GLF"))
        return std::nullopt;
    // Has to come before is_code(), which would refuse "-1" for its length.
    if (fields.at(1) == QLatin1String("-1"))
        return GlfEntry {true, {}};
    if (!is_code(fields.at(1)))
        return std::nullopt;
    return GlfEntry {false, fields.at(1)};
}

LockoutFileRead parse_lockout_file(const QByteArray &data)
{
    LockoutFileRead read;
    read.opened = true;
    core::ByteLines lines(data, core::LineEnds::CrLfLfOrCr);
    int number = 0;
    for (QByteArrayView line; lines.next(line);) {
        // Counts skipped lines too, so the number in a skip message is the line's place in the
        // file.
        ++number;
        const QString text = QString::fromLatin1(line);
        const int comma = text.indexOf(QLatin1Char(','));
        const QString code = comma < 0 ? QString() : text.section(QLatin1Char(','), 1, 1);
        // A second comma spoils the line even when the code is good: "True,04061250,x" is skipped.
        if (comma < 0 || !is_code(code) || text.count(QLatin1Char(',')) != 1) {
            read.skipped << QStringLiteral("line %1: \"%2\"").arg(number).arg(text.left(40));
            continue;
        }
        // The file's tick is "True"; any other text reads unticked, and is counted when it is
        // not "False" either.
        const QStringView tick = QStringView(text).left(comma);
        if (tick != QLatin1String("True") && tick != QLatin1String("False"))
            ++read.unknown_ticks;
        read.rows.push_back({code, tick == QLatin1String("True"), {}});
    }
    return read;
}

LockoutFileRead read_lockout_file(const QString &path)
{
    const core::TextFileRead read = core::read_text_file(path, lockout_file_size_limit);
    if (read.status == core::TextFileRead::NotFound) {
        LockoutFileRead missing;
        missing.error = QStringLiteral("the file does not exist");
        return missing;
    }
    // As with a missing file, opened stays false and error says why.
    if (read.status != core::TextFileRead::Ok) {
        LockoutFileRead unreadable;
        unreadable.error = read.error;
        return unreadable;
    }
    return parse_lockout_file(read.bytes);
}

QByteArray lockout_file_bytes(const std::vector<LockoutRow> &rows)
{
    QByteArray out;
    for (const LockoutRow &row : rows) {
        out += row.ticked ? "True" : "False";
        out += ',';
        out += row.code.left(8).toLatin1();
        out += "\r\n";
    }
    return out;
}

std::optional<QString> write_lockout_file(const QString &path, const std::vector<LockoutRow> &rows)
{
    const core::TextFileWrite written = core::write_text_file(path, lockout_file_bytes(rows));
    if (written.ok)
        return std::nullopt;
    return written.error;
}

void LockoutList::add(const QString &code, bool ticked)
{
    // The count is taken before the row goes in: the third row with code "04061250" gets
    // "04061250#2". Rows are only removed all together, so the count does not repeat and equal
    // codes still get different keys.
    rows_.push_back({code, ticked, code + QLatin1Char('#') + QString::number(rows_.size())});
}

void LockoutList::set_all_ticked(bool on)
{
    for (LockoutRow &row : rows_)
        row.ticked = on;
}

// A row number outside the list is ignored.
void LockoutList::set_ticked(int row, bool on)
{
    if (row >= 0 && row < size())
        rows_[size_t(row)].ticked = on;
}

// The argument must not be this list's own rows(), since clearing comes first and would empty it.
void LockoutList::replace(const std::vector<LockoutRow> &rows)
{
    rows_.clear();
    for (const LockoutRow &row : rows)
        add(row.code, row.ticked);
}

QStringList LockoutList::ticked_codes() const
{
    QStringList codes;
    for (const LockoutRow &row : rows_) {
        // The first eight characters of the key are the code: "04061250#2" gives "04061250".
        if (row.ticked)
            codes << row.key.left(8);
    }
    return codes;
}

} // namespace scanner::tables
