// The work the transfer window hands over to: the listing of the scanner's systems, the read of
// the ticked ones, the upload and the deletion. The window owns the link, the lists and the status
// display; the work drives them through the window's public members.
#pragma once

namespace model {
class DataTree;
}

namespace scanner {

class TransferWindow;

class TransferWork
{
public:
    virtual ~TransferWork() = default;

    // After the read start, with the index of the scanner's first system (0 or above): lists the
    // systems into the scanner list and ends with com396::listing_done().
    virtual void list_systems(TransferWindow &window, int head) = 0;
    // "Read from Scanner": reads the ticked systems.
    virtual void read_systems(TransferWindow &window) = 0;
    // "Send to Scanner": writes the ticked systems of the upload list.
    virtual void send_systems(TransferWindow &window) = 0;
    // "Delete System(s)": erases the ticked systems of the scanner list.
    virtual void delete_systems(TransferWindow &window) = 0;
    // "Check": ticks the scanner's systems named like a system to send.
    virtual void check_names(TransferWindow &window) = 0;
    // Stops whatever runs; nothing of the work acts on the window afterwards.
    virtual void stop() = 0;
    // True while a listing, read, upload or deletion runs, also between two of its commands.
    virtual bool busy() const { return false; }

    // The developer controls.
    // `tv1`: what the listing and the read gathered; null when the work keeps none.
    virtual const model::DataTree *read_tree() const { return nullptr; }
    // "read": the listing's group quick-key pass once more from its first row.
    virtual void read_quick_keys_again(TransferWindow &) { }
    // "copy tree": the read systems ticked in the scanner list into the data tree.
    virtual void copy_read_tree(TransferWindow &) { }
};

} // namespace scanner
