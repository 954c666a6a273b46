// The work the transfer window runs: the listing and the read of the scanner's systems. The
// upload's parts plug in beside the reader.
#pragma once

#include "scanner/transfer/scanner_read.h"
#include "scanner/transfer/transfer_work.h"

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

    ScannerReader &reader() { return reader_; }

private:
    ScannerReader reader_;
};

} // namespace scanner
