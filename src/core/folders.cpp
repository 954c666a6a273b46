/*
 * Builds the paths of the program's folders as text and hands folder browsing and the opening of
 * the manual to the shared dialogs object. Each path is put together anew on every call from a
 * special folder and the product name in xt_constants(), so nothing is cached here. The path
 * functions create no folder themselves; make_folder_path does that.
 */
#include "core/folders.h"

#include "core/dialogs.h"
#include "core/locations.h"
#include "core/model_constants.h"

#include <QDir>
#include <QFileInfo>

namespace core {

QString get_special_folder(int folder_id)
{
    switch (folder_id) {
    case special_folder_documents:
        return documents_location();
    case special_folder_app_data:
        return app_data_location();
    default:
        return QString();
    }
}

QString data_folder()
{
    return get_special_folder(special_folder_documents) + QStringLiteral("/My Scanner Data Files/")
        + xt_constants().product_name;
}

QString recordings_folder()
{
    return get_special_folder(special_folder_documents) + QStringLiteral("/My Scanner Recordings/")
        + xt_constants().product_name;
}

QString app_data_folder()
{
    return get_special_folder(special_folder_app_data) + QStringLiteral("/korvo/")
        + xt_constants().product_name;
}

QString work_folder()
{
    return app_data_folder() + QLatin1Char('/');
}

QString browse_folder(const QString &prompt)
{
    return dialogs().browse_folder(prompt, QString());
}

QString browse_folder_from(const QString &start_folder, const QString &prompt)
{
    return dialogs().browse_folder(prompt, start_folder);
}

bool make_folder_path(const QString &path)
{
    const QString folder = QDir::fromNativeSeparators(path);
    if (folder.isEmpty())
        return false;
    // The result of mkpath is not looked at, because the folder test at the end decides. That test
    // also gives false when a file already stands at the path and mkpath was skipped.
    if (!QFileInfo::exists(folder))
        QDir().mkpath(folder);
    return QFileInfo(folder).isDir();
}

QString manual_path()
{
    return program_location() + QStringLiteral("/zedoz.pdf");
}

void open_manual()
{
    const QString path = manual_path();
    // Tested before opening, so that a missing manual gets its own message and not the question
    // about a PDF program.
    if (!QFileInfo::exists(path)) {
        dialogs().message(
            QStringLiteral("The manual was not found: ") + QDir::toNativeSeparators(path),
            Buttons::Ok, Icon::Information);
        return;
    }
    if (!dialogs().open_url(path))
        dialogs().message(QStringLiteral("The manual could not be opened: ")
                + QDir::toNativeSeparators(path)
                + QStringLiteral("\nIs a program for PDF documents installed?"),
            Buttons::Ok, Icon::Information);
}

} // namespace core
