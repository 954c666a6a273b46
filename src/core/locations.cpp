/*
 * Gives three folders, each taken from the installed overrides when their text is not empty and
 * from Qt otherwise. Both ways end in `without_trailing_separator`, so callers get "/" as the
 * separator whatever the platform. The override pointer is shared state read again on every call,
 * so a change in the struct it points to shows at the next call.
 */
#include "core/locations.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

namespace core {
namespace {

const LocationOverrides *g_overrides = nullptr;

QString without_trailing_separator(QString path)
{
    path = QDir::fromNativeSeparators(path);
    // The size test keeps a lone "/" from becoming an empty text.
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path;
}

// The override's folder, or "" when there is none.
QString overridden(QString LocationOverrides::*folder)
{
    // The member pointer picks which folder to read, so one check of the null pointer serves all
    // three.
    if (!g_overrides || (g_overrides->*folder).isEmpty())
        return QString();
    return without_trailing_separator(g_overrides->*folder);
}

} // namespace

QString documents_location()
{
    if (const QString folder = overridden(&LocationOverrides::documents); !folder.isEmpty())
        return folder;
    QString path = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Qt gives an empty text when it can't determine the folder.
    if (path.isEmpty())
        path = QDir::homePath();
    return without_trailing_separator(path);
}

QString app_data_location()
{
    if (const QString folder = overridden(&LocationOverrides::app_data); !folder.isEmpty())
        return folder;
    // The generic data root ("AppData/Roaming" on Windows, "~/.local/share" on Linux), under
    // which the program keeps its own "korvo" folder.
    QString path = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (path.isEmpty())
        path = QDir::homePath();
    return without_trailing_separator(path);
}

QString program_location()
{
    if (const QString folder = overridden(&LocationOverrides::program); !folder.isEmpty())
        return folder;
    return without_trailing_separator(QCoreApplication::applicationDirPath());
}

void set_location_overrides(const LocationOverrides *overrides)
{
    g_overrides = overrides;
}

} // namespace core
