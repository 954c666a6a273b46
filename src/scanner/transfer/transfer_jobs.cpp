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

bool TransferJobs::busy() const
{
    return reader_.busy() || uploader_.busy();
}

const model::DataTree *TransferJobs::read_tree() const
{
    return &reader_.read_tree();
}

void TransferJobs::read_quick_keys_again(com396 &window)
{
    if (!busy())
        reader_.read_quick_keys_again(window);
}

void TransferJobs::copy_read_tree(com396 &window)
{
    if (!busy())
        reader_.copy_read_tree(window);
}

} // namespace scanner
