// Units of distance and speed that a leg table's columns and the route
// programs' options may state, and the conversion of a speed into the
// distance's unit per hour.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace vantorel::values {

enum class DistanceUnit { none, nm, km, sm };
enum class SpeedUnit { none, kt, kmh, mph };

// A unit's length in millimetres, exactly: 1852000, 1000000, 1609344 (0
// for none).
std::int64_t millimetres(DistanceUnit unit) noexcept;
std::int64_t millimetres(SpeedUnit unit) noexcept;  // travelled in an hour
// The same length in metres, as a double (1609.344 for sm): for distances
// measured in metres on the ellipsoid.
double metres(DistanceUnit unit) noexcept;

// The unit as a column name's or an option value's suffix: "nm", "km",
// "sm"; "kt", "kmh", "mph"; empty for none.
std::string_view suffix(DistanceUnit unit) noexcept;
std::string_view suffix(SpeedUnit unit) noexcept;
std::optional<DistanceUnit> distanceUnitOf(std::string_view suffix) noexcept;
std::optional<SpeedUnit> speedUnitOf(std::string_view suffix) noexcept;  // any case

// The speed that is a distance unit per hour: kt, kmh, mph.
SpeedUnit speedPer(DistanceUnit unit) noexcept;
// How a log names it: "kt", "km/h", "mph".
std::string_view symbol(SpeedUnit unit) noexcept;

// A speed in `unit` as the distance's unit per hour: v x (its millimetres)
// / (the distance's millimetres) at working precision, rounded to float.
// Unchanged when either unit is none.
float convertSpeed(float v, SpeedUnit unit, DistanceUnit distance) noexcept;

}  // namespace vantorel::values
