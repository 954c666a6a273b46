#include "core/text_files.h"

#include "core/latin1.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace core {

TextFileRead read_text_file(const QString &path)
{
    TextFileRead result;
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists()) {
        result.status = TextFileRead::NotFound;
        return result;
    }
    if (info.isDir()) {
        result.status = TextFileRead::Unreadable;
        result.error = QStringLiteral("it is a folder");
        return result;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.status = TextFileRead::Unreadable;
        result.error = file.errorString();
        return result;
    }
    result.bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        result.status = TextFileRead::Unreadable;
        result.error = file.errorString();
        result.bytes.clear();
    }
    return result;
}

QStringList split_lines(const QString &text)
{
    QStringList lines = text.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (QString &line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    }
    return lines;
}

void LineWriter::add(const QString &line)
{
    text_ += line;
    text_ += QLatin1String("\r\n");
}

QByteArray LineWriter::bytes() const
{
    return core::to_latin1(text_);
}

TextFileWrite write_text_file(const QString &path, const QByteArray &bytes)
{
    TextFileWrite result;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        result.error_code = int(file.error());
        result.error = file.errorString();
        return result;
    }
    if (file.write(bytes) != bytes.size()) {
        result.error_code = int(file.error());
        result.error = file.errorString();
        file.cancelWriting();
        return result;
    }
    if (!file.commit()) {
        result.error_code = int(file.error());
        result.error = file.errorString();
        return result;
    }
    result.ok = true;
    return result;
}

QString shown_path(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

} // namespace core
