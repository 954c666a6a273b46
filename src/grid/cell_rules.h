// Cell rules: how a value typed for a cell of an editing grid is brought into the form its column
// keeps (frequencies, alpha tags, talkgroup ids, NAC codes, limited numbers) and stored.
#pragma once

#include "core/text_grid.h"
#include "grid/grid_context.h"

#include <QString>

namespace model {
class Workspace;
}

namespace grid {

using core::TextGrid;

// The number a cell holds: the decimal number at the start of its text (blanks, tabs and line
// feeds ignored, "." as the point, an exponent read, "12abc" is 12, no number is 0); "&H" or
// "&O" in front starts a hexadecimal or octal number ("&H10" is 16).
double cell_number(const QString &text);

// The name column is found by the alpha-tag header; an alpha tag is kept filtered and cut to the
// tag width.
bool is_alpha_tag_column(const QString &title);
QString alpha_tag_cell_text(const QString &text);

// Where a committed value lands: the cursor cell, or every selected cell (the free-text box
// fills the selection).
enum class CellFill { Current, Selection };

// Normalises the text by the rule of the cursor column's title and writes it:
// "Frequency" check_frequency; "Alpha Tag" filtered and cut to the tag width; "Talkgroup" the
// talkgroup characters; "P25NAC" the hexadecimal characters in upper case; "LCN" (0..4094),
// "NumberTag" (0..999) and "ColorCode" (0..15) the number held to its limits, an empty text
// writing nothing. Every such commit marks the edit of the system. Any other title shows
// "define table cgrid " and the title, writes nothing and marks nothing. A value that would fill
// first cells past the `room` the data tree has for the grid's records is refused with a message,
// writes nothing and marks nothing: false then, true otherwise.
bool commit_cell_value(TextGrid *grid, QString &text, model::Workspace &ws, int system,
    CellFill fill = CellFill::Current, const RecordRoom &room = {});

} // namespace grid
