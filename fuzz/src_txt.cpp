// The search-range presets file (SRC.TXT) with any content: at most 200 presets, each read
// preset's range in the fixed frequency form.
#include "core/search_presets.h"
#include "support/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::setup();
    core::SearchPresetTable table;
    const core::SearchPresetsLoad load = core::read_search_presets(
        QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size)), table);
    fuzz::require(load.status == core::SearchPresetsLoad::Loaded, "the file is read");
    fuzz::require(load.presets >= 0 && load.presets <= core::max_search_presets,
        "at most 200 presets are read");
    for (int n = 1; n <= load.presets; ++n) {
        fuzz::require(table[size_t(n)].start.size() == 9 && table[size_t(n)].end.size() == 9,
            "a preset's range has the fixed form", table[size_t(n)].start);
    }
    return 0;
}
