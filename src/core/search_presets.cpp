#include "core/search_presets.h"

#include "core/number_text.h"
#include "core/text_files.h"

#include "core/latin1.h"
#include "core/locations.h"

#include <algorithm>

namespace core {
namespace {

// Comma-delimited input: fields end at a comma or a line end; blanks around a field are dropped; a
// field in double quotes may hold commas. Blank lines hold no field.
class FieldReader
{
public:
    explicit FieldReader(const QString &text)
        : text_(text)
    { }

    struct Field
    {
        QString text;
        int line = 0;
        bool unterminated_quote = false;
    };

    // The next field; false at the end of the text.
    bool next(Field &field)
    {
        for (;;) {
            skip_blanks();
            if (at_end()) {
                // A comma just before the end leaves one more, empty field.
                if (!after_comma_)
                    return false;
                after_comma_ = false;
                field = Field {QString(), line_};
                return true;
            }
            if (at_line_end() && !after_comma_) {
                take_line_end();
                continue;
            }
            break;
        }
        field = Field {QString(), line_};
        if (text_[pos_] == QLatin1Char('"')) {
            ++pos_;
            const qsizetype line_end = next_line_end();
            const qsizetype close =
                QStringView(text_).mid(pos_, line_end - pos_).indexOf(QLatin1Char('"'));
            if (close >= 0) {
                field.text = text_.mid(pos_, close);
                pos_ += close + 1;
                // Anything between the closing quote and the delimiter is not part of the field.
                skip_to_delimiter();
                take_delimiter();
                return true;
            }
            // No closing quote on the line: the rest is read as a plain field, so that the
            // fields after it keep their places.
            field.unterminated_quote = true;
        }
        const qsizetype start = pos_;
        skip_to_delimiter();
        field.text = text_.mid(start, pos_ - start);
        while (field.text.endsWith(QLatin1Char(' ')) || field.text.endsWith(QLatin1Char('\t')))
            field.text.chop(1);
        take_delimiter();
        return true;
    }

private:
    bool at_end() const { return pos_ >= text_.size(); }
    bool at_line_end() const
    {
        return text_[pos_] == QLatin1Char('\n') || text_[pos_] == QLatin1Char('\r');
    }
    // The line end is found once per line, not once per field, so a long line of many quoted
    // fields is read in one pass.
    qsizetype next_line_end()
    {
        if (line_end_ < pos_) {
            line_end_ = pos_;
            while (line_end_ < text_.size() && text_[line_end_] != QLatin1Char('\n')
                && text_[line_end_] != QLatin1Char('\r'))
                ++line_end_;
        }
        return line_end_;
    }
    void skip_to_delimiter()
    {
        while (!at_end() && !at_line_end() && text_[pos_] != QLatin1Char(','))
            ++pos_;
    }
    void skip_blanks()
    {
        while (!at_end() && (text_[pos_] == QLatin1Char(' ') || text_[pos_] == QLatin1Char('\t')))
            ++pos_;
    }
    void take_line_end()
    {
        if (text_[pos_] == QLatin1Char('\r') && pos_ + 1 < text_.size()
            && text_[pos_ + 1] == QLatin1Char('\n'))
            ++pos_;
        ++pos_;
        ++line_;
    }
    void take_delimiter()
    {
        after_comma_ = false;
        if (at_end())
            return;
        if (text_[pos_] == QLatin1Char(',')) {
            ++pos_;
            after_comma_ = true;
        } else {
            take_line_end();
        }
    }

    const QString &text_;
    qsizetype pos_ = 0;
    qsizetype line_end_ = -1;
    int line_ = 1;
    bool after_comma_ = false;
};

// A frequency as the file should give it: digits with at most one point, at most four digits
// before it once leading zeros are gone (the fixed form has room for no more), and a digit
// somewhere.
bool is_frequency_text(const QString &text)
{
    const auto is_digit = [](QChar c) { return c >= u'0' && c <= u'9'; };
    qsizetype pos = 0;
    bool any_digit = false;
    while (pos < text.size() && text[pos] == u'0') {
        ++pos;
        any_digit = true;
    }
    int whole_digits = 0;
    for (; pos < text.size() && is_digit(text[pos]); ++pos) {
        if (++whole_digits > 4)
            return false;
        any_digit = true;
    }
    if (pos < text.size() && text[pos] == u'.') {
        for (++pos; pos < text.size() && is_digit(text[pos]); ++pos)
            any_digit = true;
    }
    return pos == text.size() && any_digit;
}

void check_frequency_field(
    const FieldReader::Field &field, const char *what, int preset, QStringList &problems)
{
    if (field.unterminated_quote) {
        problems << QStringLiteral("Line %1, preset %2: the %3 has no closing quote.")
                        .arg(field.line)
                        .arg(preset)
                        .arg(QLatin1String(what));
    } else if (!is_frequency_text(field.text)) {
        problems << QStringLiteral("Line %1, preset %2: the %3 \"%4\" is not a frequency in MHz.")
                        .arg(field.line)
                        .arg(preset)
                        .arg(QLatin1String(what), field.text);
    }
}

} // namespace

QString search_presets_path()
{
    return program_location() + QStringLiteral("/SRC.TXT");
}

// A preset frequency as the presets window shows it: four digits, the point, four digits.
QString preset_frequency_text(const QString &text)
{
    QString padded = text;
    return zero_pad_number(padded, 8, 5);
}

SearchPresetsLoad load_search_presets(const QString &path, SearchPresetTable &table)
{
    SearchPresetsLoad result;
    const TextFileRead read = read_text_file(path, search_presets_size_limit);
    if (read.status == TextFileRead::NotFound)
        return result;
    if (read.status == TextFileRead::Unreadable) {
        result.status = SearchPresetsLoad::Unreadable;
        result.problems << QStringLiteral("%1 could not be read: %2").arg(path, read.error);
        return result;
    }
    return read_search_presets(read.bytes, table);
}

SearchPresetsLoad read_search_presets(const QByteArray &bytes, SearchPresetTable &table)
{
    SearchPresetsLoad result;
    result.status = SearchPresetsLoad::Loaded;
    table.fill(SearchPreset());

    // An editor may have put a UTF-8 byte-order mark in front; it is no part of the first field.
    const QString text = from_latin1(bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes);
    FieldReader reader(text);
    for (int n = 1; n <= max_search_presets; ++n) {
        SearchPreset &row = table[n];
        FieldReader::Field start, end, name;
        const bool got_start = reader.next(start);
        const bool got_end = got_start && reader.next(end);
        const bool got_name = got_end && reader.next(name);
        if (got_start)
            row.start = start.text;
        if (got_end)
            row.end = end.text;
        if (got_name)
            row.name = name.text;
        row.start = preset_frequency_text(row.start);
        row.end = preset_frequency_text(row.end);
        if (!got_name) {
            if (got_start)
                result.problems << QStringLiteral("Line %1, preset %2: the file ends before the "
                                                  "preset's three fields (start, end, name).")
                                       .arg(start.line)
                                       .arg(n);
            return result;
        }
        check_frequency_field(start, "start", n, result.problems);
        check_frequency_field(end, "end", n, result.problems);
        if (name.unterminated_quote)
            result.problems << QStringLiteral("Line %1, preset %2: the name has no closing quote.")
                                   .arg(name.line)
                                   .arg(n);
        ++result.presets;
    }
    FieldReader::Field more;
    result.truncated = reader.next(more);
    return result;
}

} // namespace core
