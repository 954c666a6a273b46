// A reversible per-position scramble of single-byte text, used for the stored password copy and
// the lines of the location list file. Each character code is shifted by its position and by an
// amount that depends on the position range.
#pragma once

#include <QString>
#include <optional>

namespace core {

// The scrambled text, one character per input character. When a character or its shifted code
// lies outside 0..255 the text cannot be scrambled at full length: the message "error=127" is shown
// and no text is returned, so the caller stores nothing broken.
std::optional<QString> scramble_text(const QString &text);
// Whether a refused text is told in a message box.
enum class ScrambleReport { Message, Silent };
// The reverse of scramble_text; its message is "error=128".
std::optional<QString> unscramble_text(
    const QString &text, ScrambleReport report = ScrambleReport::Message);

} // namespace core
