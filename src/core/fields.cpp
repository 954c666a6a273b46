#include "core/fields.h"

#include <QStringTokenizer>
#include <algorithm>

namespace core {

QString strip_line_ends(const QString &text)
{
    if (!text.contains(QLatin1Char('\r')) && !text.contains(QLatin1Char('\n')))
        return text;
    // Written into place: one pass, not one append call per character.
    QString out(text.size(), Qt::Uninitialized);
    QChar *next = out.data();
    for (const QChar c : text) {
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            *next++ = c;
    }
    out.truncate(next - out.constData());
    return out;
}

namespace {

bool is_line_end(QChar c)
{
    return c == QLatin1Char('\r') || c == QLatin1Char('\n');
}

// Field n of a line, its CR and LF left out (they never hold a comma, so the fields are those of
// the line without them). Only the text up to the end of field n is read, and the line is not
// copied: a long answer read field by field costs what its first fields cost.
QString nth_field(QStringView line, int n)
{
    if (n < 0)
        return QString();
    qsizetype start = 0;
    for (int i = 0; i < n; ++i) {
        const qsizetype comma = line.indexOf(QLatin1Char(','), start);
        if (comma < 0)
            return QString();
        start = comma + 1;
    }
    qsizetype end = line.indexOf(QLatin1Char(','), start);
    if (end < 0)
        end = line.size();
    const QStringView field = line.sliced(start, end - start);
    if (std::none_of(field.begin(), field.end(), is_line_end))
        return field.toString();
    QString out;
    out.reserve(field.size());
    for (const QChar c : field) {
        if (!is_line_end(c))
            out.append(c);
    }
    return out;
}

QString without_quotes(QString field)
{
    if (field.startsWith(QLatin1Char('"')))
        field.remove(0, 1);
    if (field.endsWith(QLatin1Char('"')))
        field.chop(1);
    return field;
}

} // namespace

QString get_field(QString &line, int n)
{
    line = strip_line_ends(line);
    return nth_field(line, n);
}

QString field_of(const QString &line, int n)
{
    return nth_field(line, n);
}

QString unquoted_field_of(const QString &line, int n)
{
    return without_quotes(nth_field(line, n));
}

QStringList first_fields(QStringView line, qsizetype limit)
{
    QStringList fields;
    if (limit <= 0)
        return fields;
    for (const QStringView field : QStringTokenizer(line, QLatin1Char(','))) {
        fields.append(field.toString());
        if (fields.size() == limit)
            break;
    }
    return fields;
}

QString get_field_unquoted(QString &line, int n, int expected_last_index)
{
    if (line.isEmpty())
        return QString();
    line = strip_line_ends(line);
    QString field = nth_field(line, n);
    if (field.isEmpty())
        return QString();
    field = without_quotes(field);
    if (expected_last_index <= 0)
        return field;
    const int last_index = int(line.count(QLatin1Char(',')));
    return last_index == expected_last_index ? field : QStringLiteral("0");
}

std::optional<QString> set_field(const QString &line, const QString &value, int n)
{
    if (line.isEmpty() || n < 0)
        return std::nullopt;
    QStringList fields = line.split(QLatin1Char(','));
    if (n >= fields.size())
        return std::nullopt;
    fields[n] = value;
    return fields.join(QLatin1Char(','));
}

} // namespace core
