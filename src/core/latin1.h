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

// Upper and lower case as the single-byte texts know them: a character keeps its case when the
// other case lies above 255 ("\u00ff", "\u00b5") or when it lies above 255 itself, so a value
// never gains or loses a match through a letter the files cannot hold ("o\ufb00" is not "OFF").
QChar latin1_upper(QChar c);
QChar latin1_lower(QChar c);
QString latin1_upper(const QString &text);
QString latin1_lower(const QString &text);

} // namespace core
