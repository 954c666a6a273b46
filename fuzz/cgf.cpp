// Fuzz target of the configuration file reader. Properties: the reader keeps a value only for a
// key Open takes, at most 254 characters of it; and a file that opens saves, and the saved file
// opens again, every value taken, to the same controls, which save to the same bytes. The controls
// of a fresh window, their places and the room for the values are made once, and so is the open
// of a saved file the same as the last one.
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
    // Each input finds `first` fresh and leaves it so. `second` holds the open of the saved file
    // in `opened_again`: a saved file the same as the last one opens to the same controls (the
    // reading and the opening take nothing but the bytes and a fresh window), which are not
    // made again. Many inputs differ only in what Open passes over or refuses.
    static ConfigValues first;
    static ConfigValues second;
    static QByteArray opened_again;
    if (!first.at(0)) { // the first input
        first.copy_controls(fresh);
        second.copy_controls(fresh);
    }
    apply_cgf(first, section, places);
    cgf_bytes(first, places, room.saved);
    if (room.saved != opened_again) {
        second.copy_values_at(fresh, places.slots);
        read_cgf(room.saved, room.reread);
        fuzz::require(apply_cgf(second, room.reread, places).isEmpty(),
            "a saved file opens with every value taken");
        // Saved again, the same bytes: checked with each new saved file, as a saved file the
        // same as the last one opens to the same controls and so saves the same again.
        static QByteArray saved_again;
        cgf_bytes(second, places, saved_again);
        fuzz::require(saved_again == room.saved, "a saved file opens and saves to the same bytes");
        read_cgf(QByteArray(), room.reread);
        opened_again.swap(room.saved); // the room of the next save is the old file's
    }
    fuzz::require(same_file_controls(first, second, places),
        "a file that opens saves, and opens again to the same controls");
    // Open sets the controls of its keys and no other: their values taken back, the controls
    // are fresh again. The texts the input put into them and its section go with it, so that
    // the leak check finds an input freeing what it took (one that keeps more is run once more).
    first.copy_values_at(fresh, places.slots);
    read_cgf(QByteArray(), section);
    return 0;
}
