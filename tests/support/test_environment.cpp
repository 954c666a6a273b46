/*
 * Builds a temporary folder with one subfolder for each location the program uses, then turns Qt's
 * settings and the program's own location lookup to them. It must exist before the code under test
 * opens its settings, because QSettings takes a changed path only for objects made afterwards.
 */
#include "support/test_environment.h"

#include "core/locations.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

namespace test {

TempEnvironment::TempEnvironment()
{
    QStandardPaths::setTestModeEnabled(true);
    QDir(dir_.path()).mkpath(QStringLiteral("Documents"));
    QDir(dir_.path()).mkpath(QStringLiteral("AppData"));
    QDir(dir_.path()).mkpath(QStringLiteral("Settings"));
    QDir(dir_.path()).mkpath(QStringLiteral("Program"));
    // Both formats are redirected, as a QSettings object may be opened with either.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings_folder());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings_folder());
    // By position: documents, application data, program.
    overrides_ = {documents(), app_data(), program()};
    core::set_location_overrides(&overrides_);
}

TempEnvironment::~TempEnvironment()
{
    // Runs before overrides_ and dir_ are destroyed, so the service is not left with the address
    // of a dead member.
    core::set_location_overrides(nullptr);
}

QString TempEnvironment::documents() const
{
    return path(QStringLiteral("Documents"));
}

QString TempEnvironment::app_data() const
{
    return path(QStringLiteral("AppData"));
}

QString TempEnvironment::settings_folder() const
{
    return path(QStringLiteral("Settings"));
}

QString TempEnvironment::program() const
{
    return path(QStringLiteral("Program"));
}

QString TempEnvironment::path(const QString &relative) const
{
    return QDir(dir_.path()).filePath(relative);
}

QString fixture(const QString &name)
{
#ifdef ZOR_FIXTURES_DIR
    return QDir(QStringLiteral(ZOR_FIXTURES_DIR)).filePath(name);
#else
    // Relative to the working directory, so without the macro the tests must start in the folder
    // that holds tests.
    return QDir(QStringLiteral("tests/fixtures")).filePath(name);
#endif
}

} // namespace test
