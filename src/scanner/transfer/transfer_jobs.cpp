/*
 * Hands each request of the transfer window to one of two workers: listing and reading go to the
 * reader; sending, deleting and the name check go to the uploader. Stop and busy cover both, so
 * the window need not know which one is at work.
 */
#include "scanner/transfer/transfer_jobs.h"

namespace scanner {

TransferJobs::TransferJobs(model::Workspace &ws, ReadTiming timing, ReadClock *clock)
    : reader_(ws, timing, clock)
{ }

void TransferJobs::list_systems(TransferWindow &window, int head)
{
    reader_.list_systems(window, head);
}

void TransferJobs::read_systems(TransferWindow &window)
{
    reader_.read_systems(window);
}

void TransferJobs::send_systems(TransferWindow &window)
{
    uploader_.send_systems(window);
}

void TransferJobs::delete_systems(TransferWindow &window)
{
    uploader_.delete_systems(window);
}

void TransferJobs::check_names(TransferWindow &window)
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

void TransferJobs::read_quick_keys_again(TransferWindow &window)
{
    // While either worker runs, this request is dropped, not queued for later.
    if (!busy())
        reader_.read_quick_keys_again(window);
}

void TransferJobs::copy_read_tree(TransferWindow &window)
{
    if (!busy())
        reader_.copy_read_tree(window);
}

} // namespace scanner
