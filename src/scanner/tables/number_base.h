// The number-base converter's arithmetic: decimal (up to 7 digits) to upper-case hexadecimal, and
// hexadecimal (up to 4 digits) to decimal.
#pragma once

#include <QString>
#include <optional>

namespace scanner::tables {

inline constexpr int decimal_input_length = 7;
inline constexpr int hex_input_length = 4;

// "" for an empty text; nothing for a text that is no decimal number (the result keeps its text).
std::optional<QString> decimal_to_hex(const QString &text);
// "" for an empty text; nothing for a text with a character that is no hexadecimal digit.
std::optional<QString> hex_to_decimal(const QString &text);

} // namespace scanner::tables
