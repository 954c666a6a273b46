/*
 * Reads the number at the start of a text into digit strings, then compares, limits and writes it
 * back without floating point. leading_decimal leaves its result normalised, with no outer zeros
 * and no negative zero, and compare and shortest_text depend on that form. number_text and
 * number_within join these steps for callers that hold only a text.
 */
#include "scanner/config/decimal_digits.h"

#include <algorithm>

namespace scanner::config {

namespace {

// An exponent moves the point at most this far: a number that large or that small is beyond
// every range of the settings already, and the digits stay few.
constexpr int farthest_exponent = 400;

// Only the ASCII digits, unlike QChar::isDigit, because the exponent is computed by subtracting
// '0' from the character code.
bool digit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool sign(QChar c)
{
    return c == QLatin1Char('+') || c == QLatin1Char('-');
}

bool exponent_mark(QChar c)
{
    return c == QLatin1Char('e') || c == QLatin1Char('E') || c == QLatin1Char('d')
        || c == QLatin1Char('D');
}

} // namespace

// With no leading zeros, the longer whole part is the larger number, and parts of equal length
// order as text just as they do as numbers. Against 256, "99" is shorter and gives -1, "300" gives
// 1, and 256.5 has the same whole part but a fraction and gives 1. A limit of 0 becomes an empty
// text, the form zero has here.
int DecimalDigits::compare(qint64 limit) const
{
    if (negative)
        return -1;
    const QString bound = limit == 0 ? QString() : QString::number(limit);
    if (whole.size() != bound.size())
        return whole.size() > bound.size() ? 1 : -1;
    const int order = whole.compare(bound);
    if (order != 0)
        return order > 0 ? 1 : -1;
    return fraction.isEmpty() ? 0 : 1;
}

DecimalDigits leading_decimal(const QString &text)
{
    // The text without blanks, up to the first character that no number holds.
    QString clean;
    for (const QChar c : text) {
        if (c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n'))
            continue;
        if (!digit(c) && !sign(c) && c != QLatin1Char('.') && !exponent_mark(c))
            break;
        clean.append(c);
    }
    DecimalDigits number;
    qsizetype i = 0;
    // The scan above checks characters, not their places, so clean may hold "1-2". The parse below
    // takes each part once in its order and ends at the "-", giving 1.
    if (i < clean.size() && sign(clean.at(i)))
        number.negative = clean.at(i++) == QLatin1Char('-');
    QString whole;
    QString fraction;
    while (i < clean.size() && digit(clean.at(i)))
        whole.append(clean.at(i++));
    if (i < clean.size() && clean.at(i) == QLatin1Char('.')) {
        ++i;
        while (i < clean.size() && digit(clean.at(i)))
            fraction.append(clean.at(i++));
    }
    // A sign or point alone is no number. The result has found false and empty digits, so it
    // compares and prints as zero.
    if (whole.isEmpty() && fraction.isEmpty())
        return {};
    number.found = true;
    if (i < clean.size() && exponent_mark(clean.at(i))) {
        qsizetype j = i + 1;
        const bool down = j < clean.size() && clean.at(j) == QLatin1Char('-');
        if (j < clean.size() && sign(clean.at(j)))
            ++j;
        int shift = 0;
        // Capped at every digit, so shift never exceeds 4009 before the cap and a long exponent
        // cannot overflow. A mark without digits leaves it 0: "5e" is 5.
        for (; j < clean.size() && digit(clean.at(j)); ++j)
            shift = std::min(shift * 10 + (clean.at(j).unicode() - '0'), farthest_exponent);
        if (down)
            shift = -shift;
        // The point moves through the digits; zeros fill where they run out.
        const QString digits = whole + fraction;
        // For "1.5e3" the digits are "15" and the point moves from 1 to 4, so zeros are added to
        // give "1500". For "25e-4" it moves from 2 to -2, so two zeros go in front and the
        // fraction is "0025".
        qsizetype point = whole.size() + shift;
        QString all = digits;
        if (point < 0) {
            all.prepend(QString(-point, QLatin1Char('0')));
            point = 0;
        } else if (point > all.size()) {
            all.append(QString(point - all.size(), QLatin1Char('0')));
        }
        whole = all.left(point);
        fraction = all.mid(point);
    }
    qsizetype lead = 0;
    while (lead < whole.size() && whole.at(lead) == QLatin1Char('0'))
        ++lead;
    number.whole = whole.mid(lead);
    qsizetype end = fraction.size();
    while (end > 0 && fraction.at(end - 1) == QLatin1Char('0'))
        --end;
    number.fraction = fraction.left(end);
    // Without this "-0.0" would count as below 0 in compare.
    if (number.zero())
        number.negative = false;
    return number;
}

// A number without a whole part gets a zero before the point: "-.50" comes out as "-0.5".
QString shortest_text(const DecimalDigits &number)
{
    if (number.zero())
        return QStringLiteral("0");
    QString text = number.negative ? QStringLiteral("-") : QString();
    text += number.whole.isEmpty() ? QStringLiteral("0") : number.whole;
    if (!number.fraction.isEmpty())
        text += QLatin1Char('.') + number.fraction;
    return text;
}

QString number_text(const QString &text)
{
    return shortest_text(leading_decimal(text));
}

// Both ends must be 0 or more, as compare requires. The default is returned as given, without
// being held to the range. With 1..100, "100.5" gives "100", while "abc" counts as zero and gives
// "1".
QString number_within(const QString &text, qint64 low, qint64 high, qint64 default_value)
{
    if (text.isEmpty())
        return QString::number(default_value);
    const DecimalDigits number = leading_decimal(text);
    if (number.compare(high) > 0)
        return QString::number(high);
    if (number.compare(low) < 0)
        return QString::number(low);
    return shortest_text(number);
}

} // namespace scanner::config
