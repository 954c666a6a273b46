// The poll cycle of the virtual control: eight commands asked in turn, one at a time, and the
// answers gathered from what the port delivers. An answer counts only when it is a CR-ended line
// whose field 0 is the command awaited; key acknowledgements and late answers to earlier commands
// are dropped, never handed to the next handler.
#pragma once

#include "scanner/link/line_buffer.h"

#include <QString>
#include <optional>

namespace scanner::vc {

enum class PollSlot { Status, Identity, Reception, Volume, Squelch, Model, Signal, Frequency };
inline constexpr int poll_slot_count = 8;

// The command of a slot: "STS", "GID", "GLG", "VOL", "SQL", "MDL", "PWR", "WIN".
QString poll_command(PollSlot slot);

struct PollAnswer
{
    PollSlot slot = PollSlot::Status;
    QString line; // without CR
    bool refused = false; // "ERR" or "NG": ends the wait, carries nothing
};

class PollCycle
{
public:
    // The command the poll tick writes now, moving to the next slot; none while an answer is
    // awaited. What is still in the input is dropped first.
    std::optional<QString> next_command();
    // Text received from the port. Returns the awaited answer once its line is complete; the
    // wait then ends.
    std::optional<PollAnswer> take(const QString &received);
    // After a reset of the link: the next command is "STS" again, nothing awaited.
    void restart();
    // The watchdog reset one more time: 1..40, then 1 again.
    void count_miss();
    void clear_misses() { miss_count_ = 0; }

    // The slot whose command goes out next (`poll_slot`).
    PollSlot next_slot() const { return next_; }
    bool awaiting_reply() const { return awaiting_; }
    // What came of the awaited answer so far, its line not yet complete.
    QString partial_answer() const { return QString::fromLatin1(buffer_.rest()); }
    PollSlot awaited() const { return awaited_; }
    int miss_count() const { return miss_count_; }

private:
    PollSlot next_ = PollSlot::Status;
    PollSlot awaited_ = PollSlot::Status;
    bool awaiting_ = false;
    LineBuffer buffer_;
    int miss_count_ = 0;
};

} // namespace scanner::vc
