// The single-byte boundary: files, settings and the serial line carry Latin-1 text.
#pragma once

#include <QByteArray>
#include <QString>

namespace core {

// Every character above 255 becomes "?", so the text survives a Latin-1 round trip unchanged.
QString latin1_safe(const QString &text);
QByteArray to_latin1(const QString &text);
inline QString from_latin1(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes);
}

} // namespace core
