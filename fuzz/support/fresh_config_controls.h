// The controls of a fresh configuration window, made once per process: a target copies them for
// each input rather than making its 1,400 controls anew.
#pragma once

#include "scanner/config/config_controls.h"
#include "scanner/config/config_values.h"

namespace fuzz {

inline const scanner::config::ConfigValues &fresh_config_controls()
{
    static const scanner::config::ConfigValues *controls = [] {
        auto *made = new scanner::config::ConfigValues; // lives as long as the process
        scanner::config::add_config_controls(*made);
        return made;
    }();
    return *controls;
}

} // namespace fuzz
