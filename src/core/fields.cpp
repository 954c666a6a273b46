#include "core/fields.h"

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

// Field n of a line without line ends, without building the whole list.
QString nth_field(const QString &line, int n)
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
    const qsizetype end = line.indexOf(QLatin1Char(','), start);
    return end < 0 ? line.mid(start) : line.mid(start, end - start);
}

} // namespace

QString get_field(QString &line, int n)
{
    line = strip_line_ends(line);
    return nth_field(line, n);
}

QString field_of(const QString &line, int n)
{
    return nth_field(strip_line_ends(line), n);
}

QString get_field_unquoted(QString &line, int n, int expected_last_index)
{
    if (line.isEmpty())
        return QString();
    line = strip_line_ends(line);
    QString field = nth_field(line, n);
    if (field.isEmpty())
        return QString();
    if (field.startsWith(QLatin1Char('"')))
        field.remove(0, 1);
    if (field.endsWith(QLatin1Char('"')))
        field.chop(1);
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
