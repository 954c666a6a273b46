/*
 * Text helpers for the import lists: they build and sort rows, pad text to a width and turn the
 * service's dates into forms for showing, sorting and colouring. service_date yields the QDate
 * that month_day_year, sort_date and age_days take, and age_colour maps an age in days to a
 * colour. Apart from sort_rows, which reorders the rows it is given, the functions return new
 * values and keep no state.
 */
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
    // At least one cell is made even for a column count of 0 or less, because the next line writes
    // cell 0.
    row.cells = QStringList(std::max(columns, 1), QString());
    row.cells[0] = text;
    return row;
}

// Compares as text, so "10" sorts before "9". A row too short for the column, or a negative
// column, counts as empty and goes to the front.
void sort_rows(Rows &rows, int column)
{
    // The cells are compared where they are: thousands of rows take tens of thousands of looks.
    const auto cell = [column](const Row &row) {
        return column >= 0 && column < row.cells.size() ? QStringView(row.cells.at(column))
                                                        : QStringView();
    };
    const auto less = [&cell](const Row &a, const Row &b) { return cell(a) < cell(b); };
    // Rows already in order are left untouched. Rows with equal cells keep their order, so sorting
    // by a second column preserves the earlier sort within ties.
    if (!std::is_sorted(rows.cbegin(), rows.cend(), less))
        std::stable_sort(rows.begin(), rows.end(), less);
}

// Text that already fills the width is returned whole, never cut: "7" in width 3 gets two spaces
// in front, "1234" stays as it is.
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

// The result is the code's position in the list, as text: "2" gives "0", "A" gives "1", "M" gives
// "12". The order of the entries is therefore the mapping. Lower-case or unlisted codes give an
// empty string.
QString fleet_map_size_code(const QString &code)
{
    static const char *const codes[] = {
        "2", "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "M", "O", "Q"};
    for (int i = 0; i < int(std::size(codes)); ++i) {
        if (code == QLatin1String(codes[i]))
            return QString::number(i);
    }
    return {};
}

namespace {

// The number of `count` digits from `at`, or -1 when one is no digit.
int digits_at(const QString &text, qsizetype at, int count)
{
    // The caller makes sure that at + count lies within the text; there is no check here.
    int value = 0;
    for (qsizetype i = at; i < at + count; ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return -1;
        value = value * 10 + (c - u'0');
    }
    return value;
}

// Writes the number in `count` digits, zeros in front.
QChar *put_digits(QChar *out, int value, int count)
{
    // Fills from the last digit backwards, so 7 in two digits becomes "07", and returns the place
    // just after them for the next write.
    for (int i = count - 1; i >= 0; --i, value /= 10)
        out[i] = QLatin1Char(char('0' + value % 10));
    return out + count;
}

} // namespace

std::optional<QDate> service_date(const QString &text)
{
    const QString trimmed = text.trimmed();
    // The service's own form, read without the general date parser (thousands of talkgroups
    // each carry one).
    if (trimmed.size() >= 10 && trimmed[4] == QLatin1Char('-') && trimmed[7] == QLatin1Char('-')) {
        const int year = digits_at(trimmed, 0, 4);
        const int month = digits_at(trimmed, 5, 2);
        const int day = digits_at(trimmed, 8, 2);
        if (year >= 0 && month >= 0 && day >= 0) {
            // Digits in the right places can still be no date, such as 2023-02-30; those fall
            // through to the parsers below.
            const QDate date(year, month, day);
            if (date.isValid())
                return date;
        }
    }
    // The first ten characters are tried in both orders, so a time after the date does no harm.
    // "03-15-2020" fails the first and is read by the second.
    QDate date = QDate::fromString(trimmed.left(10), QStringLiteral("yyyy-MM-dd"));
    if (!date.isValid())
        date = QDate::fromString(trimmed.left(10), QStringLiteral("MM-dd-yyyy"));
    if (!date.isValid())
        date = QDateTime::fromString(trimmed, Qt::ISODate).date();
    if (!date.isValid())
        return std::nullopt;
    return date;
}

// Gives "Mar/05/2021". The date must be valid, since month() is 0 for an invalid one and would
// index before the table.
QString month_day_year(const QDate &date)
{
    static const char *const months[] = {
        "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const int year = date.year();
    if (year < 0 || year > 9999)
        return QLatin1String(months[date.month() - 1]) + QLatin1Char('/')
            + QStringLiteral("%1/%2")
                  .arg(date.day(), 2, 10, QLatin1Char('0'))
                  .arg(year, 4, 10, QLatin1Char('0'));
    // Exactly 3 + 1 + 2 + 1 + 4 characters, all written below; a year outside 0 to 9999 would not
    // fit and has taken the branch above.
    QString text(11, Qt::Uninitialized);
    QChar *out = text.data();
    for (const char *m = months[date.month() - 1]; *m; ++m)
        *out++ = QLatin1Char(*m);
    *out++ = QLatin1Char('/');
    out = put_digits(out, date.day(), 2);
    *out++ = QLatin1Char('/');
    put_digits(out, year, 4);
    return text;
}

// Year, month and day with leading zeros, as "20210305", so that for four-digit years the order of
// the texts is the order of the dates.
QString sort_date(const QDate &date)
{
    const int year = date.year();
    if (year < 0 || year > 9999)
        return QStringLiteral("%1%2%3")
            .arg(year, 4, 10, QLatin1Char('0'))
            .arg(date.month(), 2, 10, QLatin1Char('0'))
            .arg(date.day(), 2, 10, QLatin1Char('0'));
    QString text(8, Qt::Uninitialized);
    QChar *out = put_digits(text.data(), year, 4);
    out = put_digits(out, date.month(), 2);
    put_digits(out, date.day(), 2);
    return text;
}

int age_days(const QDate &date, const QDate &today)
{
    // The distance counts in both directions: a date of tomorrow has age 1, like yesterday's.
    return int(std::llabs(date.daysTo(today)));
}

// Each limit belongs to the younger group: 7 gives the 7-day colour, 8 the 30-day one, and from 91
// on there is none.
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
