/*
 * Reads a filed route in one pass from left to right. Each blank-separated word is tried as a
 * filler word, then as a speed and level group, then as a position, and only then split at a
 * slash, so the order of the tests decides what an ambiguous word means. The parsers of groups and
 * positions answer an empty optional for text they do not take, which lets the reader go on to the
 * next reading. The tokens that come out are sorted into wanted points and airways by their place
 * in the list.
 */
#include "navdata/route_tokens.hpp"

#include <algorithm>
#include <cmath>

#include "nav/units.hpp"
#include "text/characters.hpp"
#include "text/quote.hpp"
#include "values/coordinates.hpp"

namespace vantorel::navdata {
namespace {

// True for an empty string too, so callers check the length themselves.
bool allDigits(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return text::isDigit(c); });
}

// Degrees, minutes and seconds as the ICAO writes them: "47", "4715" or
// "471530" (with `degreeDigits` 2; "008..." with 3).
std::optional<double> icaoAngle(std::string_view digits, std::size_t degreeDigits, double most) {
  // After the degrees only whole pairs of digits may follow, two at most: "47", "4715" and
  // "471530" pass, "471" does not.
  if (!allDigits(digits) || digits.size() < degreeDigits ||
      (digits.size() - degreeDigits) % 2 != 0 || digits.size() > degreeDigits + 4) {
    return std::nullopt;
  }
  const auto part = [&](std::size_t at, std::size_t n) {
    int value = 0;
    for (std::size_t k = at; k < at + n; ++k) value = value * 10 + (digits[k] - '0');
    return value;
  };
  const int degrees = part(0, degreeDigits);
  const int minutes = digits.size() > degreeDigits ? part(degreeDigits, 2) : 0;
  const int seconds = digits.size() > degreeDigits + 2 ? part(degreeDigits + 2, 2) : 0;
  if (minutes >= 60 || seconds >= 60) return std::nullopt;
  // "4715" gives 47 + 15 / 60 = 47.25. The limit is tested on the sum, so "9030" as a latitude
  // makes 90.5 and is refused.
  const double angle = degrees + minutes / 60.0 + seconds / 3600.0;
  return angle <= most ? std::optional<double>(angle) : std::nullopt;
}

// 47N008E, 4715N00830E, 471530N0083015E.
std::optional<nav::GeoPoint> icaoPosition(std::string_view token) {
  const std::size_t hemisphere = token.find_first_of("NS");
  // At least one character must follow the hemisphere letter, or the unsigned length of the
  // longitude below would wrap round.
  if (hemisphere == std::string_view::npos || token.size() < hemisphere + 2) return std::nullopt;
  const char east = token.back();
  if (east != 'E' && east != 'W') return std::nullopt;
  const std::string_view latitude = token.substr(0, hemisphere);
  const std::string_view longitude = token.substr(hemisphere + 1, token.size() - hemisphere - 2);
  // Longitude degrees take one digit more than latitude degrees, so this holds both angles to the
  // same precision: 4715N00830E has four digits and five.
  if (longitude.size() != latitude.size() + 1) return std::nullopt;
  const std::optional<double> lat = icaoAngle(latitude, 2, 90), lon = icaoAngle(longitude, 3, 180);
  if (!lat || !lon) return std::nullopt;
  return nav::GeoPoint{token[hemisphere] == 'S' ? -*lat : *lat, east == 'W' ? -*lon : *lon};
}

// A latitude and a longitude as route files write them, joined by "," or "/".
std::optional<nav::GeoPoint> joinedPosition(std::string_view token) {
  const std::size_t join = token.find_first_of(",/");
  // A second separator refuses the word, which lets readRouteText cut the change off
  // "47.25/8.5/N0120F075" and try the rest again.
  if (join == std::string_view::npos ||
      token.find_first_of(",/", join + 1) != std::string_view::npos) {
    return std::nullopt;
  }
  const auto lat = values::parseCoordinate(token.substr(0, join), values::Axis::latitude);
  const auto lon = values::parseCoordinate(token.substr(join + 1), values::Axis::longitude);
  if (!lat || !lon || std::fabs(*lat) > 90 || std::fabs(*lon) > 180) return std::nullopt;
  return nav::GeoPoint{*lat, *lon};
}

// "N0110A050": a TAS in knots (N, four digits) or km/h (K, four), or a
// Mach number (M, three); then a level in hundreds of feet (A, three), a
// flight level (F, three), tens of metres (S or M, four), or VFR.
std::optional<SpeedLevel> speedLevel(std::string_view group) {
  const auto digits = [&](std::size_t from, std::size_t n) {
    return group.size() >= from + n && allDigits(group.substr(from, n));
  };
  const auto value = [&](std::size_t from, std::size_t n) {
    double v = 0;
    for (std::size_t k = from; k < from + n; ++k) v = v * 10 + (group[k] - '0');
    return v;
  };
  SpeedLevel made;
  std::size_t at = 0;
  if ((group.starts_with('N') || group.starts_with('K')) && digits(1, 4)) {
    // Going through int drops the leading zeros: N0110 becomes "110kt".
    const int speed = static_cast<int>(value(1, 4));
    made.tas = std::to_string(speed) + (group[0] == 'N' ? "kt" : "kmh");
    at = 5;
  } else if (group.starts_with('M') && digits(1, 3)) {
    at = 4;
  } else {
    return std::nullopt;
  }
  const std::string_view level = group.substr(at);
  if (level == "VFR") return made;
  // The digits are counted from the start of the whole group, not of the level, hence at + 1 for
  // those after the level's letter.
  if (level.size() == 4 && (level[0] == 'A' || level[0] == 'F') && digits(at + 1, 3)) {
    made.feet = value(at + 1, 3) * 100;
  } else if (level.size() == 5 && (level[0] == 'S' || level[0] == 'M') && digits(at + 1, 4)) {
    // M0150 is 1500 m, about 4921 ft.
    made.feet = value(at + 1, 4) * 10 / nav::kMetresPerFoot;
  } else {
    return std::nullopt;
  }
  return made;
}

// A runway as filed after an airport: "25C", "RW16", "RWY07L".
bool runway(std::string_view suffix) {
  if (suffix.starts_with("RWY")) {
    suffix.remove_prefix(3);
  } else if (suffix.starts_with("RW")) {
    suffix.remove_prefix(2);
  }
  if (!suffix.empty() && (suffix.back() == 'L' || suffix.back() == 'R' || suffix.back() == 'C')) {
    suffix.remove_suffix(1);
  }
  // With the prefix and side letter gone, exactly two digits must be left: "RWY07L" leaves "07",
  // while "7L" is no runway.
  return suffix.size() == 2 && allDigits(suffix);
}

}  // namespace

std::vector<RouteToken> routeTokens(std::string_view text) { return readRouteText(text).tokens; }

FiledRoute readRouteText(std::string_view text, std::string_view where) {
  FiledRoute route;
  std::size_t number = 0, at = 0;
  const auto passedOver = [&](const std::string& word, const std::string& why) {
    route.notes.push_back(std::string(where) + ": token " + std::to_string(number) + " " +
                          text::quoted(word) + why);
  };
  while (at < text.size()) {
    while (at < text.size() && text::isWhiteSpace(text[at])) ++at;
    if (at == text.size()) break;
    const std::size_t start = at;
    while (at < text.size() && !text::isWhiteSpace(text[at])) ++at;
    const std::string_view word = text.substr(start, at - start);
    // Counted before any word is skipped, so messages give the place in the text: in "EGKA DCT
    // SFD", SFD is number 3 but has index 1 in the tokens.
    ++number;
    std::string ident = text::upperCase(word);
    if (ident == "DCT") continue;
    if (ident == "SID" || ident == "STAR") {
      passedOver(std::string(word), " is passed over: the procedure is not part of the legs");
      continue;
    }
    if (std::optional<SpeedLevel> group = speedLevel(ident)) {
      group->group = word;
      // A second group before the first point does not replace the cruise; it is noted instead.
      if (route.tokens.empty() && !route.cruise) {
        route.cruise = std::move(group);
      } else {
        passedOver(std::string(word),
                   " is passed over: a speed and level group is read first, or after a point "
                   "and \"/\"");
      }
      continue;
    }
    std::optional<nav::GeoPoint> position = icaoPosition(ident);
    if (!position) position = joinedPosition(word);
    std::string typed(word);
    // Split only when the whole word is no position, since "N47°15'/E8°30'" holds a slash itself.
    // The last slash is taken, so that a position written with one can still carry a change.
    if (const std::size_t slash = ident.rfind('/'); !position && slash != std::string::npos) {
      const std::string suffix = ident.substr(slash + 1);
      std::optional<SpeedLevel> group = speedLevel(suffix);
      // With any other suffix the word stays whole, slash included, as the ident to look up.
      if (!group && !runway(suffix)) {
        route.tokens.push_back({typed, std::move(ident), number, position});
        continue;
      }
      typed = std::string(word.substr(0, slash));
      // The offset was found in ident and is used on word as well, so both must have the same
      // length.
      ident.resize(slash);
      position = icaoPosition(ident);
      if (!position) position = joinedPosition(typed);
      if (group) {
        group->group = std::string(word.substr(slash + 1));
        // The token itself is pushed at the end of the loop, so the present size is the index it
        // will have.
        route.changes.emplace_back(route.tokens.size(), std::move(*group));
      } else {
        passedOver(std::string(word),
                   " is taken as " + typed + ": the runway " + suffix + " is passed over");
      }
    }
    route.tokens.push_back({std::move(typed), std::move(ident), number, position});
  }
  return route;
}

Wanted wantedBy(const std::vector<RouteToken>& tokens) {
  std::vector<std::string> idents, airways;
  for (std::size_t k = 0; k < tokens.size(); ++k) {
    if (tokens[k].position) continue;
    idents.push_back(tokens[k].ident);
    // A middle token is asked for both as a point and as an airway, since the text alone does not
    // tell which. Positions count as neighbours here, though they are not looked up themselves.
    if (k > 0 && k + 1 < tokens.size() && !tokens[k].namesPoint) airways.push_back(tokens[k].ident);
  }
  return Wanted(idents, airways);
}

}  // namespace vantorel::navdata
