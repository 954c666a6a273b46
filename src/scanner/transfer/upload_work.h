// The send side of the transfer window: "Send to Scanner" with its checks and model query, the
// name check that ticks the scanner's systems named like a system to send (and writes
// "overwrite.log"), the deletion chain of "Delete System(s)", and the upload run with its summary.
// The deletion and the upload take the port one after the other, never together.
#pragma once

#include "model/workspace.h"
#include "scanner/transfer/scanner_upload.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace scanner {

class TransferWindow;

// The comparison of "Check": the lines of "overwrite.log" (without line ends) and the positions
// (0-based) of the scanner's systems whose names equal a ticked upload system's name.
struct NameCheck
{
    QStringList log_lines;
    std::vector<int> matched;
};
// `scanner_names` and `upload_names` are the names of the two lists (the upload names of the
// ticked items only, in list order); `program_names` holds the name of every system number
// 1..n of the program ("" for a free number), at position number - 1.
NameCheck compare_system_names(const QStringList &scanner_names, int upload_count,
    const QStringList &upload_names, const QStringList &program_names);

// Before an upload erases trunked systems of the scanner: their locked-out IDs are lost, as no
// record of the program keeps them. `names` are the systems' names.
QString lost_lockouts_warning(const QStringList &names);

// A system of the scanner's list that the erasing takes: its key ("SYS-" + index in five digits)
// and name.
struct ErasedSystem
{
    QString key;
    QString name;
};
// The question before the erasing: what the scanner holds of the erased systems that a read left
// out (`left_out`, by system number), then "This will erase the selected System(s), Select YES to
// continue.".
QString erase_question(
    const std::vector<ErasedSystem> &erased, const QHash<int, model::ReadLeftOut> &left_out);
// What the upload of the systems (data-tree numbers, with their names) does not send because the
// read left it in the scanner; the locked-out IDs of the systems in `lost_lockouts` are told
// apart already.
QStringList left_in_scanner(const std::vector<std::pair<int, QString>> &systems,
    const QHash<int, model::ReadLeftOut> &left_out, const QStringList &lost_lockouts);

class UploadWork : public QObject
{
    Q_OBJECT
public:
    explicit UploadWork(QObject *parent = nullptr);
    ~UploadWork() override;

    // Without a timing of its own the upload waits for answers as long as the window's
    // "readtimeout" setting says.
    void set_timing(const UploadTiming &timing)
    {
        timing_ = timing;
        timing_given_ = true;
    }
    // The pause between two positions of the deletion chain (`startdeltimer`).
    void set_delete_tick(int ms) { delete_tick_ = ms; }
    void set_scheduler(ScannerUpload::Scheduler scheduler) { scheduler_ = std::move(scheduler); }

    void send_systems(TransferWindow &window); // "Send to Scanner"
    void delete_systems(TransferWindow &window); // "Delete System(s)"
    void check_names(TransferWindow &window); // "Check"
    void stop();

    bool busy() const { return window_ != nullptr; }
    const UploadSummary &last_summary() const { return summary_; }

private:
    enum class After { Reconnect, Upload };
    void start_deletion(TransferWindow &window, After after);
    void delete_step();
    void deletion_failed(const QString &text);
    void deletion_done();
    void start_upload();
    void upload_finished(const UploadSummary &summary);
    void later(int ms, std::function<void()> work);

    UploadTiming timing_;
    bool timing_given_ = false;
    int delete_tick_ = 50;
    ScannerUpload::Scheduler scheduler_;
    TransferWindow *window_ = nullptr; // the window of the running chain or upload
    After after_ = After::Reconnect;
    int delete_position_ = 0;
    // The trunked systems erased before the upload: their locked-out IDs went with them.
    QStringList erased_trunked_;
    // The systems of the upload (data-tree numbers and names) and what a read left of them in the
    // scanner.
    std::vector<std::pair<int, QString>> sent_systems_;
    QHash<int, model::ReadLeftOut> read_left_out_;
    unsigned generation_ = 0;
    std::unique_ptr<ScannerUpload> upload_;
    UploadSummary summary_;
};

} // namespace scanner
