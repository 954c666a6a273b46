// Fuzz target of the configuration file reader. Properties: the reader keeps a value only for a
// key Open takes, at most 254 characters of it; and a file that opens saves, and the saved file
// opens again to the same controls and saves to the same bytes. The controls of a fresh window,
// their places and the room for the values are made once; each input finds a copy of the controls
// and leaves it as it found it, taking back only the values Open set.
#include "scanner/config/cgf_file.h"
#include "support/fresh_config_controls.h"
#include "support/fuzz_support.h"

#include <QByteArray>
#include <cstdint>

using namespace scanner::config;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The room for the values and the controls of a fresh window are made once.
    static CgfSection section;
    static CgfReopenRoom room;
    read_cgf(
        QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size)), section);
    fuzz::require(section.values.size() == cgf_saved_keys().size() + cgf_read_only_keys().size(),
        "a value place for each key Open takes");
    for (const std::optional<QString> &value : section.values)
        fuzz::require(!value || value->size() <= 254, "a value of at most 254 characters");
    if (!section.found)
        return 0;

    const ConfigValues &fresh = fuzz::fresh_config_controls();
    static const CgfControlPlaces places = cgf_control_places(fresh);
    // Each input finds the controls fresh and leaves them so.
    static ConfigValues first;
    static ConfigValues second;
    if (!first.at(0)) { // the first input
        first.copy_controls(fresh);
        second.copy_controls(fresh);
    }
    fuzz::require(cgf_reopens_unchanged(section, first, second, places, room),
        "a file that opens saves, and opens again to the same controls");
    // Open sets the controls of its keys and no other: their values taken back, the controls
    // are fresh again. The texts the input put into them and the sections go with it, so that
    // the leak check finds an input freeing what it took (one that keeps more is run once more).
    first.copy_values_at(fresh, places.slots);
    second.copy_values_at(fresh, places.slots);
    read_cgf(QByteArray(), section);
    read_cgf(QByteArray(), room.reread);
    return 0;
}
