// The controls of the configuration editor as values: every list with its entries and start
// choice, every check box clear, every text box with its initial text and length limit.
#pragma once

#include <QString>
#include <QStringList>

namespace scanner::config {

class ConfigValues;

// Adds every control of the editor, as the window shows it when it first opens.
void add_config_controls(ConfigValues &values);

// The time zones -14.0 .. 14.0 in half hours, written "00.0" with a point in any locale.
QStringList time_zone_entries();

} // namespace scanner::config
