// The values of a leg table's cells and of the route programs' options,
// read from text with the dialogue's number rules, and the limits a leg's
// values must keep.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "text/result.hpp"
#include "values/units.hpp"

namespace vantorel::values {

// Each reader gives the value, or why the text is not one: a failure
// whose message is the phrase said after the text ("is not a number", "is
// out of range").

// The whole text, blanks (space, tab) around it allowed, as one decimal
// number of the dialogue: correctly rounded to double, then to float.  With
// `decimalComma`, a "," may stand for the point ("8,5").
text::Result<float> parseNumber(std::string_view text, bool decimalComma = false);

// A magnetic variation or compass deviation, east positive: "4E", "3.5W"
// (either case), or a signed number.
text::Result<float> parseVariation(std::string_view text, bool decimalComma = false);

// A speed, the number perhaps followed by its unit: "105", "105kt" (or
// "105kts"), "195kmh", "120mph" (the unit in either case).
struct Speed {
  float value;
  SpeedUnit unit = SpeedUnit::none;
};
text::Result<Speed> parseSpeed(std::string_view text);

// A wind as "DIR/SPEED" ("270/15", "240/18kt"): direction in degrees, speed.
struct Wind {
  float direction;
  Speed speed;
};
text::Result<Wind> parseWind(std::string_view text);
// The two parts of a wind's text, each without the blanks around it; empty
// when there is no "/".
struct WindText {
  std::string_view direction;
  std::string_view speed;
};
std::optional<WindText> splitWind(std::string_view text);
// A speed's text split into its number and its unit suffix (empty when it
// has none).
struct SpeedText {
  std::string_view number;
  SpeedUnit unit;
};
SpeedText splitSpeed(std::string_view text);

// A time of day as pilots write it: "13:00", "9:05" or "1300", and as the
// dialogue takes it, "9:5", "14h30" or "14 30" (one or two digits each side
// of a colon, an h or a blank); with a Z (or z) after any of them for UTC.
struct ClockTime {
  std::int32_t minute;  // after midnight, 0 to 1439
  bool utc;             // written with a Z
};
text::Result<ClockTime> parseClock(std::string_view text);

// A length of time "H:MM", any number of hours, in minutes.
text::Result<std::int32_t> parseDuration(std::string_view text);

// The limits a value must keep; every value must also be finite.
enum class Limits {
  finite,
  notNegative,  // 0 or more: a distance, a wind speed, a fuel rate
  positive,     // above 0: a true air speed
  direction,    // 0 to 360, both ends included
  variation,    // 180W to 180E (-180 to 180)
};
// Why `value` is outside `limits` ("is below 0"), or empty when it is not.
std::string_view outside(float value, Limits limits) noexcept;

}  // namespace vantorel::values
