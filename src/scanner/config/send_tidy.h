// The tidying of the configuration's boxes before a send, as the table of sent boxes gives them.
#pragma once

#include <functional>

namespace scanner::config {

class ConfigValues;

// The tidying of the boxes before a send (the input check of send_close_call), box by box as the
// table of sent boxes (sent_boxes.h) gives them: names cut and filtered, frequencies given four
// decimals and their limits put in order, hold times capped, tone frequencies held in 0..3500 and
// padded. `beep` sounds for each frequency emptied.
void check_before_send(ConfigValues &values, const std::function<void()> &beep);

} // namespace scanner::config
