#include "core/file_dialogs.h"

#include "core/dialogs.h"
#include "core/folders.h"
#include "core/program_options.h"
#include "core/text_filters.h"

#include <QFileInfo>

namespace core {

FileDialogKind file_dialog_kind(FileKind kind)
{
    const auto filter_and_suffix = [](const QString &filter, const QString &suffix) {
        return FileDialogKind {filter, QString(), suffix};
    };
    switch (kind) {
    case FileKind::SystemFile:
        return filter_and_suffix(
            QStringLiteral("RS Data Files (*.rsf);;All Files (*.*)"), QStringLiteral("rsf"));
    case FileKind::GroupWebPage:
        return {QStringLiteral("HTML Files (*.html);;All Files (*.*)"),
            QStringLiteral("Export Current Grid to Web Page:"), QStringLiteral("HTML")};
    case FileKind::Profile:
        return filter_and_suffix(
            QStringLiteral("ZEDOZ Profile Files (*.pfl)"), QStringLiteral("pfl"));
    case FileKind::ConfigFile:
        return filter_and_suffix(
            QStringLiteral("ZEDOZ Config Files (*.cgf)"), QStringLiteral("cgf"));
    case FileKind::OldMemoryFile:
        // Two kinds share the dialog: a typed name gets no extension of either.
        return filter_and_suffix(
            QStringLiteral("ZOR396/330 Files (*.mem);;ZOR996/15 Files (*.m96);;All Files (*.*)"),
            QString());
    case FileKind::LockoutList:
        return filter_and_suffix(
            QStringLiteral("ZOR LO lists Files (*.lls);;All Files (*.*)"), QStringLiteral("lls"));
    case FileKind::CsvFile:
        return filter_and_suffix(
            QStringLiteral("Comma Separated Files (*.csv)"), QStringLiteral("csv"));
    }
    return FileDialogKind {QString(), QString(), QString()};
}

QString group_web_page_name(const ShownGroupPage &shown)
{
    QString name = filter_file_name(shown.group_name);
    switch (shown.page) {
    case GridPage::Channels:
        name += QStringLiteral("_frequencies.html");
        break;
    case GridPage::Talkgroups:
        name += QStringLiteral("_talkgroups.html");
        break;
    case GridPage::None:
        break;
    }
    return name;
}

QString with_default_suffix(const QString &path, const QString &suffix)
{
    if (path.isEmpty() || suffix.isEmpty() || !QFileInfo(path).suffix().isEmpty())
        return path;
    return path + QLatin1Char('.') + suffix;
}

QString file_dialog(FileDialogMode mode, FileKind kind, const ProgramOptions &options,
    bool use_folder, const QString &folder, const QString &title, const ShownGroupPage &shown,
    const QString &proposed_name)
{
    // Every call starts afresh: nothing of an earlier dialog carries over.
    const FileDialogKind look = file_dialog_kind(kind);
    const QString caption = look.title.isEmpty() ? title : look.title;
    const QString proposed =
        kind == FileKind::GroupWebPage ? group_web_page_name(shown) : proposed_name;
    QString start = use_folder ? folder : chosen_data_folder(options);
    // Never the folder the program happened to be started from.
    if (start.isEmpty())
        start = data_folder();
    if (mode == FileDialogMode::Open)
        return dialogs().open_file_name(caption, start, look.filter, proposed, look.default_suffix);
    // The extension is added here too, so a dialog that ignores the default suffix (a native
    // one, a typed name in some styles) still gives a file of the kind.
    return with_default_suffix(
        dialogs().save_file_name(caption, start, look.filter, proposed, look.default_suffix),
        look.default_suffix);
}

} // namespace core
