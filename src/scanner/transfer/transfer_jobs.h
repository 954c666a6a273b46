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

    void list_systems(com396 &window, int head) override;
    void read_systems(com396 &window) override;
    void send_systems(com396 &window) override;
    void delete_systems(com396 &window) override;
    void check_names(com396 &window) override;
    void stop() override;
    bool busy() const override;
    const model::DataTree *read_tree() const override;
    void read_quick_keys_again(com396 &window) override;
    void copy_read_tree(com396 &window) override;

    ScannerReader &reader() { return reader_; }
    UploadWork &uploader() { return uploader_; }

private:
    ScannerReader reader_;
    UploadWork uploader_;
};

} // namespace scanner
