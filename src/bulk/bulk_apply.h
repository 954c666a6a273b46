// The settings of the Super Site Editor apart from its window: the values of its boxes and
// tick boxes, Apply into the ticked records, and the position buttons that fill the boxes.
#pragma once

#include "bulk/bulk_rows.h"
#include "core/position_target.h"
#include "core/shared_settings.h"
#include "gps/location_list.h"
#include "model/data_tree.h"

#include <QString>
#include <QStringList>
#include <array>
#include <vector>

namespace bulk {

// The index of each tick box (`check1(i)`) and of the box beside it.
namespace box {
// Site-settings frame; the index is the site field it sets.
constexpr int quick_key = 3, hold = 4, lockout = 5, modulation = 6, attenuator = 7,
              control_only = 8, startup_key = 11, latitude = 12, longitude = 13, range = 14,
              gps_enable = 15, band_plan = 17, edacs_type = 18, p25_wait = 19;
// GPS frame.
constexpr int gps_frame_gps_enable = 22, gps_frame_range = 23, gps_frame_longitude = 24,
              gps_frame_latitude = 25;
constexpr int count = 27;
} // namespace box

// The boxes as the window holds them. value[i] is the text the box beside tick box i gives:
// a list's chosen text, an On/Off list's item data ("1"/"0"), a text box's text.
struct BulkSettings
{
    std::array<bool, box::count> ticked {};
    std::array<QString, box::count> value;

    // The values the boxes show when the window opens.
    static BulkSettings at_load();
};

// The number boxes Apply refused: a message a box, and the first such box (its tick box's
// index; -1 when none was refused).
struct BoxRefusals
{
    QStringList messages;
    int first_box = -1;
    // The ticked boxes whose number was held to what the record keeps, one line each, as the GPS
    // editor says it: "The latitude "95.5" is outside -90 to 90: 90 was stored.", "The hold time
    // "2.5" is not a whole number from 0 to 255 seconds: 2 was stored."
    QStringList held;
};

// Apply's first step: each number box (hold time, the latitudes, longitudes and ranges) shows
// the plain text of its number, with "." whatever the locale; positions are held within their
// limits (latitude -90..90, longitude -180..180, range 0..150), the hold time to the whole seconds
// 0..255 the site keeps. The boxes of the mode's frame (the hold time stands in the site-settings
// frame) hold a number or nothing (an empty box is 0); the hidden frame's boxes are read from the
// number their text begins with, 0 when none. A box without a number, or one beyond a double,
// keeps its text; it is refused only when its setting is ticked, since an unticked box writes
// nothing. A ticked box whose number was held otherwise is said in `held`.
BoxRefusals normalise_number_boxes(BulkSettings &settings, BulkMode mode);

// What Apply did: the message it showed ("" when it wrote) and the systems whose records changed.
struct ApplyResult
{
    QString message;
    // The box whose text was refused (its tick box's index), -1 when none was.
    int refused_box = -1;
    std::vector<int> changed_systems;
    // The ticked rows a ticked setting went to, by kind.
    int sites = 0;
    int groups = 0;
    QStringList held; // the numbers held within their limits (BoxRefusals::held)
};

// What Apply says it did, once it wrote: "Applied to 2 sites and 1 group.", or that no setting
// was ticked; then each number it held within its limits.
QString applied_text(const ApplyResult &result);

// command3: the ticked fields into the records of the ticked rows (rows and ticks in list order).
// The number boxes are normalised first, whatever follows; when one of them is refused, its
// message is the result's and nothing is written.
ApplyResult apply_bulk_settings(model::DataTree &tree, BulkMode mode, BulkSettings &settings,
    const std::vector<BulkRow> &rows, const std::vector<bool> &ticked);

// The position buttons: each fills position boxes of the frames and ticks them.
// "Use Home": the stored home position into both frames.
void use_home(BulkSettings &settings);
// "Use Default": the parts of the default position that new records take.
void use_default(BulkSettings &settings, const core::GpsDefaults &defaults);
// "Set": the county centre of the list's line (nothing for line 0 or none).
void use_county_centre(BulkSettings &settings, const gps::LocationList &list, int line);
// "Paste GPS": the GPS clipboard into the site-settings frame.
void paste_gps(BulkSettings &settings, const core::GpsClipboard &clipboard);

} // namespace bulk
