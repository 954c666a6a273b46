// The import window's stored options: one table of the values under the web-service store, which
// the window's start-up and close both walk, and the rules for the values read as numbers.
#pragma once

#include <QRect>
#include <QString>
#include <QStringList>
#include <vector>

namespace rr::import {

// How a value is kept and read back.
enum class SettingForm {
    Text, // the control's text, unchanged
    Check, // "1" ticks, anything else unticks
    StateNumber, // the tick as a number; read as Check
    TypeFilter, // the tick as a number; only "0" unticks
    Option, // "True" selects the option button
    Number, // a decimal number the window reads by its own rule (placement, country)
    Password, // the password: kept in the keychain, never in the store
    Scrambled, // the scrambled copy of the password: no longer written
};

struct SettingRow
{
    const char *name; // the value name; an indexed row appends the index + name_offset
    const char *default_text; // as passed to get_rr_setting, with the filler
    SettingForm form;
    const char *control; // the control's name; an indexed row appends "(index)"
    int count = 0; // 0: a single value; else indexes 0 .. count - 1
    int name_offset = 0;
    bool read = true; // the start-up reads it
};

// The 43 rows, in the order of the table the window keeps.
const std::vector<SettingRow> &import_setting_rows();
// The value name and the control name of index i of a row (single rows ignore i).
QString setting_name(const SettingRow &row, int i);
QString setting_control(const SettingRow &row, int i);
// The names of every value the close writes, in the order it writes them.
QStringList written_setting_names();

// The window's place in twips from the stored texts and the screen size in twips: a left or top
// outside 1 .. screen - 501 gives 100, a height not in 8001 .. screen height - 1 gives 8000, a
// width not in 11601 .. screen width - 1 gives 11600.
QRect window_placement(const QString &left, const QString &top, const QString &width,
    const QString &height, int screen_width, int screen_height);
// The window's place grown to the size its controls need, as far as the screen area `available`
// has room (all in pixels): a side already large enough stays; a grown window moves only as far
// as it would stand out of the area.
QRect grown_to_contents(const QRect &place, const QSize &needed, const QRect &available);

// The stored country id; a text that is no number, 0 or less, or above 223 gives 1.
int stored_country(const QString &text);

} // namespace rr::import
