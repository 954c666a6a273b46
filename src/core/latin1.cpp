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
    return latin1_safe(text).toLatin1();
}

} // namespace core
