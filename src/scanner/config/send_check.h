// What Send To Scanner refuses before it writes anything: the values of the boxes that the send
// would leave out or turn into another value, where the box's input rules do not allow that value,
// and the values the scanner does not take (a number tag beyond 0..999, a hold below 0, a custom
// search's limit outside 25..1300 MHz). Every box the send writes is checked, from the table the
// send writes them from (sent_boxes.h). What the send makes of a value its box allows (four
// decimals, zero padding, the caps of the hold and tone boxes, a name cut to 16 characters where
// its box takes more) is no refusal.
#pragma once

#include <QString>
#include <vector>

namespace scanner::config {

class ConfigValues;

// A value the send refuses.
struct RefusedValue
{
    QString box; // "Text1(2)"
    QString text; // what it holds
    QString reason; // how the message goes on after the value: "which is no frequency ..."
};

// The refused values, in the order of the pages.
std::vector<RefusedValue> refused_values(const ConfigValues &values);

// The message of a refusal: each value named with its place, what it holds and why.
QString refused_values_message(const std::vector<RefusedValue> &refused);

} // namespace scanner::config
