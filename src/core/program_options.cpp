#include "core/program_options.h"

namespace core {

ProgramOptions &program_options()
{
    static ProgramOptions options;
    return options;
}

QString chosen_data_folder()
{
    const ProgramOptions &options = program_options();
    if (options[1] == QLatin1String("1"))
        return options[2];
    return QString();
}

} // namespace core
