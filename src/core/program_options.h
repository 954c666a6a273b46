// The program's options array: 51 texts (option 1 "1" keeps every data file in the folder of
// option 2; options 4 and 5 the profile loaded at start; option 6 the virtual control at start).
// The start-up fills it from the settings and the shut-down writes it back; the file dialogs and
// the saving of systems read it each time.
#pragma once

#include <QString>
#include <array>

namespace core {

inline constexpr int program_option_count = 51;
using ProgramOptions = std::array<QString, program_option_count>;

ProgramOptions &program_options();

// The folder that option 2 names when option 1 is "1" and option 2 is not empty; "" otherwise.
QString chosen_data_folder();

} // namespace core
