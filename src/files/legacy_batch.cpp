#include "files/legacy_batch.h"

#include "core/dialogs.h"
#include "core/text_files.h"
#include "files/legacy_import.h"
#include "files/profile_creator.h"
#include "model/field_rules.h"
#include "model/field_text.h"
#include "model/node_ops.h"
#include "model/system_file.h"

#include <QDir>

namespace files {

QStringList batch_file_names(const QString &folder, BatchKind kind)
{
    const QStringList patterns = kind == BatchKind::SystemFiles
        ? QStringList {QStringLiteral("*.rsf")}
        : QStringList {QStringLiteral("*.mem"), QStringLiteral("*.m96")};
    // Matched in any case, as the file list of the folder always did; the extension test of each
    // path comes after.
    return QDir(folder).entryList(patterns, QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

BatchImport::BatchImport(BatchKind kind, model::Workspace &ws, model::RecordGrids &grids,
    model::FileHost &host, const QString &folder, const QStringList &names, QObject *parent)
    : QObject(parent)
    , kind_(kind)
    , ws_(ws)
    , grids_(grids)
    , host_(host)
    , folder_(folder)
    , names_(names)
    , loaded_(ws)
{
    timer_.setInterval(0);
    connect(&timer_, &QTimer::timeout, this, &BatchImport::next_file);
    host_.set_busy(true);
    timer_.start();
}

void BatchImport::next_file()
{
    if (next_ >= names_.size()) {
        timer_.stop();
        finish();
        return;
    }
    const QString name = names_[next_++];
    const QString path = profile_entry(folder_, name);
    host_.set_busy(true);
    if (kind_ == BatchKind::SystemFiles)
        import_system_file(path);
    else
        import_legacy_file(name, path);
}

void BatchImport::import_system_file(const QString &path)
{
    // A file listed for its extension in another case is no system file by its name.
    if (!path.contains(QLatin1String(".rsf")) && !path.contains(QLatin1String(".RSF"))) {
        not_imported_.push_back({path, model::NotLoadedReason::NotSystemFile});
        return;
    }
    // A second copy of a loaded file would let one save overwrite the other's edits.
    if (loaded_.system_of(path) > 0) {
        not_imported_.push_back({path, model::NotLoadedReason::AlreadyLoaded});
        return;
    }
    // A system read from its file is not unsaved: the edit marks none; the browser is rebuilt
    // once, at the end.
    ws_.apply(
        [&]() -> std::optional<model::Edit> {
            const int system =
                ws_.record_room() < 0 ? -1 : model::free_number(model::FreeKind::System, ws_, 0);
            if (system <= 0) {
                not_imported_.push_back({path, model::NotLoadedReason::NoFreeNumber});
                return std::nullopt;
            }
            host_.show_status(
                QStringLiteral("Please wait opening file: ") + QString::number(system));
            const model::FileOpen opened =
                model::open_file_quietly(ws_, grids_, path, system, host_);
            if (opened.result != model::FileResult::Done) {
                not_imported_.push_back({path,
                    opened.result == model::FileResult::NotFound
                        ? model::NotLoadedReason::Missing
                        : model::NotLoadedReason::Unreadable,
                    opened.problem});
                return std::nullopt;
            }
            ws_.system_file_paths[size_t(system)] = path;
            loaded_.add(path, system);
            if (!opened.note.isEmpty())
                notes_ << opened.note;
            return model::Edit {{}, model::EditRefresh::None};
        },
        model::EditCommit::None);
}

void BatchImport::import_legacy_file(const QString &name, const QString &path)
{
    if (!path.contains(QLatin1String(".mem")) && !path.contains(QLatin1String(".MEM"))
        && !path.contains(QLatin1String(".m96")) && !path.contains(QLatin1String(".M96"))) {
        not_imported_.push_back({path, model::NotLoadedReason::NotSystemFile,
            QStringLiteral("not a .mem or .m96 file")});
        return;
    }
    host_.show_status(QString::number(ws_.tv_data.count())
        + QStringLiteral(" Please wait opening file: ") + name);
    // The imported system has no file yet: it is marked changed, so closing asks first.
    ws_.apply(
        [&]() -> std::optional<model::Edit> {
            const LegacyImport import = import_legacy_memory_file(ws_, path);
            if (import.status != LegacyImport::Imported) {
                not_imported_.push_back({path,
                    import.status == LegacyImport::NoFreeNumber
                        ? model::NotLoadedReason::NoFreeNumber
                        : model::NotLoadedReason::Unreadable,
                    legacy_import_reason(import)});
                return std::nullopt;
            }
            if (import.names.count > 0)
                notes_ << model::fitted_values_message(core::shown_path(path), import.names);
            return model::Edit {{import.system}, model::EditRefresh::None};
        },
        model::EditCommit::None);
}

void BatchImport::finish()
{
    if (kind_ == BatchKind::LegacyFiles)
        host_.show_status(QStringLiteral("Updating browser:"));
    ws_.apply([] { return std::optional(model::Edit {}); }, model::EditCommit::None);
    host_.set_busy(false);
    host_.show_status(QStringLiteral("Ready"));
    // Files read without some of their lines are told beside those not imported.
    QStringList report = notes_;
    if (!not_imported_.empty())
        report.prepend(model::not_loaded_report(not_imported_, model::NotLoadedSource::Folder));
    if (!report.isEmpty())
        core::dialogs().message(
            report.join(QStringLiteral("\n\n")), core::Buttons::Ok, core::Icon::Warning);
    Q_EMIT finished();
}

} // namespace files
