#include "rr/import/text_layout.h"

#include "core/number_text.h"

#include <QDateTime>
#include <algorithm>
#include <cstdlib>
#include <iterator>

namespace rr::import {

Row make_row(const QString &key, const QString &text, int columns)
{
    Row row;
    row.key = key;
    row.cells = QStringList(std::max(columns, 1), QString());
    row.cells[0] = text;
    return row;
}

void sort_rows(Rows &rows, int column)
{
    std::stable_sort(rows.begin(), rows.end(),
        [column](const Row &a, const Row &b) { return a.cell(column) < b.cell(column); });
}

QString pad_left(const QString &text, int width)
{
    if (width <= 0 || text.size() >= width)
        return text;
    return QString(width - text.size(), QLatin1Char(' ')) + text;
}

QString pad_right(const QString &text, int width)
{
    if (width <= 0 || text.size() >= width)
        return text;
    return text + QString(width - text.size(), QLatin1Char(' '));
}

QString lookup_fm(const QString &code)
{
    static const char *const codes[] = {
        "2", "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "M", "O", "Q"};
    for (int i = 0; i < int(std::size(codes)); ++i) {
        if (code == QLatin1String(codes[i]))
            return QString::number(i);
    }
    return {};
}

std::optional<QDate> service_date(const QString &text)
{
    const QString trimmed = text.trimmed();
    QDate date = QDate::fromString(trimmed.left(10), QStringLiteral("yyyy-MM-dd"));
    if (!date.isValid())
        date = QDate::fromString(trimmed.left(10), QStringLiteral("MM-dd-yyyy"));
    if (!date.isValid())
        date = QDateTime::fromString(trimmed, Qt::ISODate).date();
    if (!date.isValid())
        return std::nullopt;
    return date;
}

QString month_day_year(const QDate &date)
{
    static const char *const months[] = {
        "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    return QLatin1String(months[date.month() - 1]) + QLatin1Char('/')
        + QStringLiteral("%1/%2")
              .arg(date.day(), 2, 10, QLatin1Char('0'))
              .arg(date.year(), 4, 10, QLatin1Char('0'));
}

QString sort_date(const QDate &date)
{
    return QStringLiteral("%1%2%3")
        .arg(date.year(), 4, 10, QLatin1Char('0'))
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.day(), 2, 10, QLatin1Char('0'));
}

int age_days(const QDate &date, const QDate &today)
{
    return int(std::llabs(date.daysTo(today)));
}

std::optional<ColourRef> age_colour(int age)
{
    if (age <= 1)
        return colour_1_day;
    if (age <= 7)
        return colour_7_days;
    if (age <= 30)
        return colour_30_days;
    if (age <= 90)
        return colour_90_days;
    return std::nullopt;
}

QString decimal_text(double value)
{
    return core::shortest_number_text(value);
}

QString semicolons(const QString &text)
{
    QString copy = text;
    return copy.replace(QLatin1Char(','), QLatin1Char(';'));
}

} // namespace rr::import
