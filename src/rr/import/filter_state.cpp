/*
 * Derives the indicator states from the ticks and applies the bulk buttons to them. The functions
 * work on the ticks alone, so whoever shows them must read the state again after a change.
 */
#include "rr/import/filter_state.h"

#include <algorithm>

namespace rr::import {

QColor indicator_colour(Indicator indicator)
{
    switch (indicator) {
    case Indicator::On:
        return QColor(0, 255, 0);
    case Indicator::Error:
        return QColor(255, 0, 0);
    case Indicator::Off:
        break;
    }
    return QColor(128, 128, 128);
}

QString service_tag_error_text()
{
    return QStringLiteral("ERROR: All service tags are disabled! Click Service Tags tab to check "
                          "your settings or disable the filter.");
}

bool FilterState::any_tag() const
{
    return std::any_of(tags.begin(), tags.end(), [](bool b) { return b; });
}

bool FilterState::any_type() const
{
    return std::any_of(types.begin(), types.end(), [](bool b) { return b; });
}

Indicator FilterState::service_indicator() const
{
    // With the filter off the tags are not looked at, so even an empty set is no error.
    if (!tag_filter)
        return Indicator::Off;
    return any_tag() ? Indicator::On : Indicator::Error;
}

std::array<Indicator, 6> FilterState::type_indicators() const
{
    std::array<Indicator, 6> out {};
    // With only type 0 on this gives On and five times Off; with none on, six times Error.
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = !any_type() ? Indicator::Error : types[i] ? Indicator::On : Indicator::Off;
    return out;
}

void FilterState::all_tags_on()
{
    tags.fill(true);
    // Also clears these two if they were ticked before, leaving 38 of the 40 on.
    tags[35] = tags[36] = false;
}

void FilterState::all_tags_off()
{
    tags.fill(false);
}

void FilterState::all_types_on()
{
    types.fill(true);
}

void FilterState::reset_all()
{
    all_types_on();
    tag_filter = false;
    all_tags_on();
}

} // namespace rr::import
