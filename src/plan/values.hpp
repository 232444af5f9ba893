// The values of a leg table's cells and of the route programs' options,
// read from text with the dialogue's number rules.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vantorel::plan {

// A value read from text, or why it is not one.
template <typename T>
struct Parsed {
  std::optional<T> value;
  std::string problem;  // when empty: "is not a number", "is out of range", ...
};

// The whole text, blanks (space, tab) around it allowed, as one decimal
// number of the dialogue: correctly rounded to double, then to float.
Parsed<float> parseNumber(std::string_view text);

// A magnetic variation, east positive: "4E", "3.5W" (either case), or a
// signed number.
Parsed<float> parseVariation(std::string_view text);

// A wind as "DIR/SPEED" ("270/15"): direction in degrees, speed.
struct Wind {
  float direction;
  float speed;
};
Parsed<Wind> parseWind(std::string_view text);
// The two parts of a wind's text, each without the blanks around it; empty
// when there is no "/".
struct WindText {
  std::string_view direction;
  std::string_view speed;
};
std::optional<WindText> splitWind(std::string_view text);

// A clock time "H:MM" or "HH:MM" of a 24-hour day, in minutes after
// midnight (0 to 1439).
Parsed<std::int32_t> parseClock(std::string_view text);

}  // namespace vantorel::plan
