#include "core/locations.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

namespace core {
namespace {
QString g_documents;
QString g_app_data;
QString g_program;

QString without_trailing_separator(QString path)
{
    path = QDir::fromNativeSeparators(path);
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path;
}
} // namespace

QString documents_location()
{
    if (!g_documents.isEmpty())
        return g_documents;
    QString path = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (path.isEmpty())
        path = QDir::homePath();
    return without_trailing_separator(path);
}

QString app_data_location()
{
    if (!g_app_data.isEmpty())
        return g_app_data;
    // The generic data root ("AppData/Roaming" on Windows, "~/.local/share" on Linux), under
    // which the program keeps its own "korvo" folder.
    QString path = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (path.isEmpty())
        path = QDir::homePath();
    return without_trailing_separator(path);
}

QString program_location()
{
    if (!g_program.isEmpty())
        return g_program;
    return without_trailing_separator(QCoreApplication::applicationDirPath());
}

void override_locations(const QString &documents, const QString &app_data)
{
    g_documents = documents.isEmpty() ? QString() : without_trailing_separator(documents);
    g_app_data = app_data.isEmpty() ? QString() : without_trailing_separator(app_data);
}

void override_program_location(const QString &folder)
{
    g_program = folder.isEmpty() ? QString() : without_trailing_separator(folder);
}

} // namespace core
