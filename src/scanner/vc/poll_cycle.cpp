/*
 * Keeps one command outstanding at a time. next_command() marks its slot as awaited and advances;
 * take() then collects received text until a line is judged to be that slot's answer, which frees
 * the cycle. If no answer comes, further calls yield nothing until restart().
 */
#include "scanner/vc/poll_cycle.h"

#include "scanner/link/serial_link.h"

namespace scanner::vc {

QString poll_command(PollSlot slot)
{
    // Indexed by the slot's number, so the order must match PollSlot.
    static const char *const names[] = {"STS", "GID", "GLG", "VOL", "SQL", "MDL", "PWR", "WIN"};
    return QLatin1String(names[int(slot)]);
}

std::optional<QString> PollCycle::next_command()
{
    if (awaiting_)
        return std::nullopt;
    buffer_.clear();
    awaited_ = next_;
    next_ = PollSlot((int(next_) + 1) % poll_slot_count);
    awaiting_ = true;
    return poll_command(awaited_);
}

std::optional<PollAnswer> PollCycle::take(const QString &received)
{
    if (!awaiting_)
        return std::nullopt; // nothing asked: whatever comes is late
    buffer_.add(received);
    const QString name = poll_command(awaited_);
    while (const std::optional<QString> next = buffer_.next_line()) {
        const QString &line = *next;
        bool is_answer = false;
        const Reply::Status status = judge_line(name, line, &is_answer);
        if (!is_answer)
            continue; // a key's acknowledgement, a late answer, noise
        awaiting_ = false;
        // Whatever followed the answer in the buffer is dropped too.
        buffer_.clear();
        return PollAnswer {awaited_, line, status != Reply::Status::Answered};
    }
    return std::nullopt;
}

void PollCycle::restart()
{
    next_ = PollSlot::Status;
    awaiting_ = false;
    buffer_.clear();
}

void PollCycle::count_miss()
{
    // After 40 comes 1, so 0 means that no miss was counted since clear_misses().
    miss_count_ = miss_count_ >= 40 ? 1 : miss_count_ + 1;
}

} // namespace scanner::vc
