// Character filters that clean a typed or pasted value for one kind of cell or name. They work on
// character codes 0..255; a character above 255 is removed like the highest codes.
#pragma once

#include <QString>

namespace core {

// Alpha tags and names: drops control codes, "[", "\", "]" and codes 123..255; the double quote,
// "=" and the grave accent become "_".
QString filter_tag_text(const QString &text);
// Names: keeps blank, "+" to "9", "A" to "[", "]", "_", "a" to "z"; a blank becomes "_" when asked
// (filter_name_text in core/name_filter.h asks as the user's option says).
QString filter_name_characters(const QString &text, bool blank_to_underscore);
// File and folder names: drops characters no file name may hold; "." becomes "_".
QString filter_file_name(const QString &text);
// Codes such as FIPS codes: keeps "*", digits and letters.
QString filter_code_text(const QString &text);
// Hexadecimal values: upper-cases the caller's text in place, then keeps ".", digits and A..F.
QString filter_hex_text(QString &text);
// Clipboard text for a grid: keeps codes 0..13 (tab, CR, LF); the double quote and the grave
// accent become "_"; drops codes 14..31, "[", "\", "]" and 123..255.
QString filter_pasted_text(const QString &text);
// Decimal numbers: keeps ".", digits and ":".
QString filter_decimal_text(const QString &text);
// Talkgroup ids: keeps "*", "-", digits and a leading "i" (a leading "I" is lowered).
QString filter_talkgroup_text(const QString &text);
// Whole numbers: keeps "-" and digits.
QString filter_integer_text(const QString &text);
// The text without the blanks at both ends; tabs and other characters stay.
QString trim_blanks(const QString &text);

} // namespace core
