#include "core/latin1.h"

namespace core {

QString latin1_safe(const QString &text)
{
    QString out = text;
    for (QChar &c : out) {
        if (c.unicode() > 255)
            c = QLatin1Char('?');
    }
    return out;
}

QByteArray to_latin1(const QString &text)
{
    // Qt's own conversion gives "?" for every character past 255 as well, many characters at a
    // time, and makes no copy of the text first: a save converts megabytes at once.
    return text.toLatin1();
}

QChar latin1_upper(QChar c)
{
    const QChar upper = c.toUpper();
    return c.unicode() <= 255 && upper.unicode() <= 255 ? upper : c;
}

QChar latin1_lower(QChar c)
{
    const QChar lower = c.toLower();
    return c.unicode() <= 255 && lower.unicode() <= 255 ? lower : c;
}

QString latin1_upper(const QString &text)
{
    QString out = text;
    for (QChar &c : out)
        c = latin1_upper(c);
    return out;
}

QString latin1_lower(const QString &text)
{
    QString out = text;
    for (QChar &c : out)
        c = latin1_lower(c);
    return out;
}

} // namespace core
