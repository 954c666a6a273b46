// Alpha tags in the scanner's tag field: alignment inside the field (padding with blanks in front
// only, never behind) and the alternating upper/lower case of the "MiXeD CaSe" choice. The field
// is `alpha_tag_length` characters wide.
#pragma once

#include <QString>

namespace core {

// The text cut to the tag width, trimmed of blanks and centred: half the room left (rounded
// down) as blanks in front. The caller's text becomes the result as well.
QString center_in_tag(QString &text);
// The text cut to the tag width, trimmed of blanks and padded in front to the full width.
QString right_align_in_tag(const QString &text);
// Mode 0: the text trimmed of blanks (the caller's text stays); 1: centred, 2: right-aligned (the
// caller's text becomes the result as well); any other mode: "".
QString justify_text(QString &text, int mode);
// Upper case at the odd positions (1, 3, ...) and lower case at the even ones; characters
// without case keep their position.
QString alternate_case(const QString &text);

} // namespace core
