// Points the settings store, the documents folder, the application-data folder and the program's
// folder at a fresh temporary folder for the lifetime of the object.
#pragma once

#include "core/locations.h"

#include <QString>
#include <QTemporaryDir>

namespace test {

class TempEnvironment
{
public:
    TempEnvironment();
    ~TempEnvironment();

    QString root() const { return dir_.path(); }
    QString documents() const;
    QString app_data() const;
    QString settings_folder() const;
    // Stands for the folder of the executable (files beside the program).
    QString program() const;
    // A path below the root.
    QString path(const QString &relative) const;

private:
    QTemporaryDir dir_;
    core::LocationOverrides overrides_;
};

// The path of a file in tests/fixtures.
QString fixture(const QString &name);

} // namespace test
