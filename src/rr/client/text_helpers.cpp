#include "rr/client/text_helpers.h"

#include "core/number_text.h"

#include <algorithm>
#include <cmath>

namespace rr {

double rr_text_to_number(const QString &text)
{
    return core::leading_number(text);
}

QString rr_number_text(double value)
{
    // From 0 up to the five digits of MHz the text holds; a sign, nan and infinity it cannot
    // hold.
    if (!(value >= 0 && value < 100000))
        return QString();
    QString shortest = core::shortest_number_text(value + 0.0);
    QString text = core::zero_pad_number(shortest, 9, 5);
    if (text.startsWith(QLatin1Char('0')))
        text.remove(0, 1);
    return text;
}

QString centre_in_16(const QString &text)
{
    const qsizetype n = text.size();
    if (n >= 16)
        return text;
    // Blanks on both sides, the odd one on the left: always 16 characters, made at once.
    QString result(16, QLatin1Char(' '));
    std::copy(text.cbegin(), text.cend(), result.begin() + (16 - n - (16 - n) / 2));
    return result;
}

void split_csd_text(const QString &key, qint16 &c, qint16 &s, qint16 &d)
{
    QString copy = key;
    const auto take = [&copy](QChar letter, qint16 &out) {
        const qsizetype at = copy.indexOf(letter);
        if (at < 0)
            return;
        const double number = std::round(rr_text_to_number(copy.mid(at + 1)));
        out = qint16(std::clamp(number, -32768.0, 32767.0));
        copy.truncate(at);
    };
    take(QLatin1Char('d'), d);
    take(QLatin1Char('s'), s);
    take(QLatin1Char('c'), c);
}

} // namespace rr
