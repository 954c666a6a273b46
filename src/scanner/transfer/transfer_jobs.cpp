#include "scanner/transfer/transfer_jobs.h"

namespace scanner {

TransferJobs::TransferJobs(model::Workspace &ws, ReadTiming timing, ReadClock *clock)
    : reader_(ws, timing, clock)
{ }

void TransferJobs::list_systems(com396 &window, int head)
{
    reader_.list_systems(window, head);
}

void TransferJobs::read_systems(com396 &window)
{
    reader_.read_systems(window);
}

void TransferJobs::send_systems(com396 &window)
{
    uploader_.send_systems(window);
}

void TransferJobs::delete_systems(com396 &window)
{
    uploader_.delete_systems(window);
}

void TransferJobs::check_names(com396 &window)
{
    uploader_.check_names(window);
}

void TransferJobs::stop()
{
    reader_.stop();
    uploader_.stop();
}

} // namespace scanner
