// The scrambler on any text: what scrambles unscrambles back to itself, and what unscrambles
// scrambles back to itself; a text that cannot go either way is refused with a message.
#include "core/scrambler.h"
#include "support/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::QuietDialogs &dialogs = fuzz::setup();
    const QString text = fuzz::utf16_text(data, size);
    if (const auto scrambled = core::scramble_text(text))
        fuzz::require(core::unscramble_text(*scrambled) == text, "unscramble(scramble(x)) == x");
    else
        fuzz::require(dialogs.last_message == QLatin1String("error=127"), "a refusal is told");
    if (const auto plain = core::unscramble_text(text))
        fuzz::require(core::scramble_text(*plain) == text, "scramble(unscramble(y)) == y");
    return 0;
}
