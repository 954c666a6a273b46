#include "core/file_dialogs.h"

#include "core/dialogs.h"
#include "core/program_options.h"
#include "core/text_filters.h"

namespace core {

FileDialogKind file_dialog_kind(FileKind kind)
{
    const auto filter_only = [](const QString &filter) {
        return FileDialogKind {filter, QString(), QString()};
    };
    switch (kind) {
    case FileKind::SystemFile:
        return filter_only(QStringLiteral("RS Data Files (*.rsf);;All Files (*.*)"));
    case FileKind::GroupWebPage:
        return {QStringLiteral("HTML Files (*.html);;All Files (*.*)"),
            QStringLiteral("Export Current Grid to Web Page:"), QStringLiteral("HTML")};
    case FileKind::Profile:
        return filter_only(QStringLiteral("ZEDOZ Profile Files (*.pfl)"));
    case FileKind::ConfigFile:
        return filter_only(QStringLiteral("ZEDOZ Config Files (*.cgf)"));
    case FileKind::OldMemoryFile:
        return filter_only(
            QStringLiteral("ZOR396/330 Files (*.mem);;ZOR996/15 Files (*.m96);;All Files (*.*)"));
    case FileKind::LockoutList:
        return filter_only(QStringLiteral("ZOR LO lists Files (*.lls);;All Files (*.*)"));
    case FileKind::CsvFile:
        return filter_only(QStringLiteral("Comma Separated Files (*.csv)"));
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

QString file_dialog(FileDialogMode mode, FileKind kind, const ProgramOptions &options,
    bool use_folder, const QString &folder, const QString &title, const ShownGroupPage &shown)
{
    // Every call starts afresh: nothing of an earlier dialog carries over.
    const FileDialogKind look = file_dialog_kind(kind);
    const QString caption = look.title.isEmpty() ? title : look.title;
    const QString proposed =
        kind == FileKind::GroupWebPage ? group_web_page_name(shown) : QString();
    const QString start = use_folder ? folder : chosen_data_folder(options);
    if (mode == FileDialogMode::Open)
        return dialogs().open_file_name(caption, start, look.filter, proposed, look.default_suffix);
    return dialogs().save_file_name(caption, start, look.filter, proposed, look.default_suffix);
}

} // namespace core
