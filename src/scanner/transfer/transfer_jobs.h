// The work the transfer window runs: the listing and the read of the scanner's systems, and beside
// them the upload, the name check and the deletion.
#pragma once

#include "scanner/transfer/scanner_read.h"
#include "scanner/transfer/transfer_work.h"
#include "scanner/transfer/upload_work.h"

namespace model {
class Workspace;
}

namespace scanner {

class TransferJobs : public TransferWork
{
public:
    explicit TransferJobs(model::Workspace &ws, ReadTiming timing = {}, ReadClock *clock = nullptr);

    void list_systems(TransferWindow &window, int head) override;
    void read_systems(TransferWindow &window) override;
    void send_systems(TransferWindow &window) override;
    void delete_systems(TransferWindow &window) override;
    void check_names(TransferWindow &window) override;
    void stop() override;
    bool busy() const override;
    const model::DataTree *read_tree() const override;
    void read_quick_keys_again(TransferWindow &window) override;
    void copy_read_tree(TransferWindow &window) override;

    ScannerReader &reader() { return reader_; }
    UploadWork &uploader() { return uploader_; }

private:
    ScannerReader reader_;
    UploadWork uploader_;
};

} // namespace scanner
