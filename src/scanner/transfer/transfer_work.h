// The work the transfer window hands over to: the listing of the scanner's systems, the read of
// the ticked ones, the upload and the deletion. The window owns the link, the lists and the status
// display; the work drives them through the window's public members.
#pragma once

namespace scanner {

class com396;

class TransferWork
{
public:
    virtual ~TransferWork() = default;

    // After the read start, with the index of the scanner's first system (0 or above): lists the
    // systems into the scanner list and ends with com396::listing_done().
    virtual void list_systems(com396 &window, int head) = 0;
    // "Read from Scanner": reads the ticked systems.
    virtual void read_systems(com396 &window) = 0;
    // "Send to Scanner": writes the ticked systems of the upload list.
    virtual void send_systems(com396 &window) = 0;
    // "Delete System(s)": erases the ticked systems of the scanner list.
    virtual void delete_systems(com396 &window) = 0;
    // "Check": ticks the scanner's systems named like a system to send.
    virtual void check_names(com396 &window) = 0;
    // Stops whatever runs; nothing of the work acts on the window afterwards.
    virtual void stop() = 0;
};

} // namespace scanner
