// Small text rules of the import window's displays: blank padding, fleet-map size codes, the
// service's dates and the age colours of updated frequencies and talkgroups.
#pragma once

#include "rr/import/display_nodes.h"

#include <QDate>
#include <QString>
#include <optional>

namespace rr::import {

// Blanks in front up to the width; a text as long or longer, or a width of 0 or less, unchanged.
QString pad_left(const QString &text, int width);
// Blanks behind up to the width, under the same rule.
QString pad_right(const QString &text, int width);

// The size code of one fleet-map block code ("2" -> "0", "A" -> "1" ... "Q" -> "14"); "" for a
// code the table does not hold. Letter case counts.
QString fleet_map_size_code(const QString &code);

// The date of a service text ("2013-02-05", "2013-02-05 10:11:12", ISO with "T"); none when the
// text holds no date.
std::optional<QDate> service_date(const QString &text);
// "Feb/05/2013", with English month names in every locale.
QString month_day_year(const QDate &date);
// "20130205".
QString sort_date(const QDate &date);
// Whole days between the two dates, without sign.
int age_days(const QDate &date, const QDate &today);

// The back colour of an update age: the narrowest of the 90, 30, 7 and 1 day bands that holds;
// none for an older date.
std::optional<ColourRef> age_colour(int age_days);

constexpr ColourRef colour_90_days = 8454016;
constexpr ColourRef colour_30_days = 8454143;
constexpr ColourRef colour_7_days = 8438015;
constexpr ColourRef colour_1_day = 8421631;
constexpr ColourRef colour_encrypted_talkgroup = 16777088;
constexpr ColourRef colour_encrypted_frequency = 12632319;
constexpr ColourRef colour_mode_5 = 16777088;
constexpr ColourRef colour_counted = 16776960; // a service-tag counter that counted something
constexpr ColourRef colour_not_counted = 12632256;

// A number in its shortest decimal form with "." as point, in every locale.
QString decimal_text(double value);
// "," becomes ";".
QString semicolons(const QString &text);

} // namespace rr::import
