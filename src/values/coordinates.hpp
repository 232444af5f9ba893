// Latitudes and longitudes as route files write them: decimal degrees with
// the dialogue's number rules, or degrees, minutes and seconds with a
// hemisphere letter.
#pragma once

#include <optional>
#include <string_view>

namespace vantorel::values {

enum class Axis { latitude, longitude };

// The coordinate in `text` (blanks around it allowed), in degrees, north
// and east positive; empty when the text is neither form.  Not checked
// against the axis' range.
//
//   decimal degrees:  an optional sign, digits with at most one point, an
//                     optional exponent (50.3667, -7.15, +1e1); with
//                     `decimalComma`, a comma may stand for the point
//   degrees-minutes-seconds:  a hemisphere letter that fits the axis (N or
//                     S, E or W, capitals) before or after; degrees,
//                     then optional minutes and seconds, separated by
//                     blanks or by the marks ° (also Â°, d and *), ' and ";
//                     a fraction only on the last part, minutes and seconds
//                     below 60, no sign or exponent (N37 39.55, 37°39.55'N,
//                     122°18'32.4"W, N59* 52.88').  Without a letter, the
//                     same with the marks, north or east.
std::optional<double> parseCoordinate(std::string_view text, Axis axis, bool decimalComma = false);

}  // namespace vantorel::values
