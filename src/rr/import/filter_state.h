// The service-tag and talkgroup-type filters as plain state: the boxes' ticks, what the buttons
// do to them, and the colours of the seven indicators and the error they show.
#pragma once

#include <QColor>
#include <QString>
#include <array>

namespace rr::import {

// An indicator's state: grey off, green on, red in error.
enum class Indicator { Off, On, Error };
QColor indicator_colour(Indicator indicator);

// The status text while the service-tag filter is on with every tag off.
QString service_tag_error_text();

struct FilterState
{
    bool tag_filter = false; // Check11
    std::array<bool, 40> tags {}; // ser_check(0..39)
    std::array<bool, 6> types {}; // Check12(0..5)

    bool any_tag() const;
    bool any_type() const;
    // The filter is on and lets no tag through.
    bool tag_error() const { return tag_filter && !any_tag(); }
    Indicator service_indicator() const;
    // Label13(0..5): every one red when no type is on.
    std::array<Indicator, 6> type_indicators() const;

    // "All On" of the tags: every box but 35 and 36, which never pass a switched-on filter.
    void all_tags_on();
    void all_tags_off();
    void all_types_on();
    // "Reset All Filters": every type and tag but 35 and 36 on, the tag filter off.
    void reset_all();
};

} // namespace rr::import
