// The priority settings of a DV1 receiver: on or off, bank 0..39, channel 0..49 and the interval
// 1..99 s. Its lines end with CR LF: "PO", "PP" and "TI" ask, "PO1"/"PO0", "PP<bank><channel>"
// (two digits each) and "TI<seconds>" set, "EX" ends.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace scanner::tables {

inline constexpr int dv1_banks = 40;
inline constexpr int dv1_channels = 50;
inline constexpr int dv1_max_interval = 99;

struct Dv1Priority
{
    bool enabled = false;
    int bank = 0;
    int channel = 0;
    int interval = 5; // seconds
    bool operator==(const Dv1Priority &) const = default;
};

// The lines a read sends, and those a write sends; both end with "EX".
QStringList dv1_read_lines();
QStringList dv1_write_lines(const Dv1Priority &priority);
// The settings found in everything a read received: "PO0"/"PO1", "PP" with four digits and "TI"
// with one or two digits (so an echo of the bare queries is not taken for an answer). Nothing
// unless all three were found with values inside their lists.
std::optional<Dv1Priority> parse_dv1_answers(const QString &received);

} // namespace scanner::tables
