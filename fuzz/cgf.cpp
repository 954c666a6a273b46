// Fuzz target of the configuration file reader. Property: a file that opens saves, and the saved
// file opens again to the same controls and saves to the same bytes.
#include "scanner/config/cgf_file.h"

#include <QByteArray>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    if (!scanner::config::cgf_reopens_unchanged(bytes))
        std::abort();
    return 0;
}
