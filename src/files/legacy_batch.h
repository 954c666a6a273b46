// The batch imports of a folder: every system file (".rsf") or every older memory file (".mem",
// ".m96") in it, one file per turn of the event loop, so the window stays painted and answers
// while nothing re-enters the import. One report at the end names what was not imported.
#pragma once

#include "model/file_session.h"
#include "model/loaded_files.h"
#include "model/workspace.h"

#include <QObject>
#include <QStringList>
#include <QTimer>
#include <vector>

namespace files {

enum class BatchKind {
    SystemFiles, // "ZOR XT Files"
    LegacyFiles, // "ZOR 396 996 files"
};

// The folder's files of the kind ("*.rsf", or "*.mem" and "*.m96"), matched in any case, by name.
QStringList batch_file_names(const QString &folder, BatchKind kind);

class BatchImport : public QObject
{
    Q_OBJECT
public:
    // Imports the named files of the folder into the workspace's data tree; `grids` are the record
    // grids a system file is read through. Starts at once; each file is read on a zero-interval
    // timer tick.
    BatchImport(BatchKind kind, model::Workspace &ws, model::RecordGrids &grids,
        model::FileHost &host, const QString &folder, const QStringList &names,
        QObject *parent = nullptr);

    // The files not imported so far, with their reasons.
    const std::vector<model::NotLoaded> &not_imported() const { return not_imported_; }

Q_SIGNALS:
    // The browser was rebuilt, "Ready" shown and the report given.
    void finished();

private:
    void next_file();
    void import_system_file(const QString &path);
    void import_legacy_file(const QString &name, const QString &path);
    void finish();

    BatchKind kind_;
    model::Workspace &ws_;
    model::RecordGrids &grids_;
    model::FileHost &host_;
    QString folder_;
    QStringList names_;
    int next_ = 0;
    model::LoadedFileIndex loaded_;
    std::vector<model::NotLoaded> not_imported_;
    QStringList notes_; // files read without some of their lines
    QTimer timer_;
};

} // namespace files
