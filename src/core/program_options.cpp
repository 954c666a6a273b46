#include "core/program_options.h"

namespace core {

QString chosen_data_folder(const ProgramOptions &options)
{
    if (options.is_on(Option::UseDataFolder))
        return options[Option::DataFolder];
    return QString();
}

} // namespace core
