#include "navdata/route_tokens.hpp"

#include <algorithm>
#include <cmath>

#include "table/coordinates.hpp"
#include "text/characters.hpp"

namespace vantorel::navdata {
namespace {

bool allDigits(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return text::isDigit(c); });
}

// Degrees, minutes and seconds as the ICAO writes them: "47", "4715" or
// "471530" (with `degreeDigits` 2; "008..." with 3).
std::optional<double> icaoAngle(std::string_view digits, std::size_t degreeDigits, double most) {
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
  const double angle = degrees + minutes / 60.0 + seconds / 3600.0;
  return angle <= most ? std::optional<double>(angle) : std::nullopt;
}

// 47N008E, 4715N00830E, 471530N0083015E.
std::optional<nav::GeoPoint> icaoPosition(std::string_view token) {
  const std::size_t hemisphere = token.find_first_of("NS");
  if (hemisphere == std::string_view::npos || token.size() < hemisphere + 2) return std::nullopt;
  const char east = token.back();
  if (east != 'E' && east != 'W') return std::nullopt;
  const std::string_view latitude = token.substr(0, hemisphere);
  const std::string_view longitude = token.substr(hemisphere + 1, token.size() - hemisphere - 2);
  if (longitude.size() != latitude.size() + 1) return std::nullopt;
  const std::optional<double> lat = icaoAngle(latitude, 2, 90), lon = icaoAngle(longitude, 3, 180);
  if (!lat || !lon) return std::nullopt;
  return nav::GeoPoint{token[hemisphere] == 'S' ? -*lat : *lat, east == 'W' ? -*lon : *lon};
}

// A latitude and a longitude as route files write them, joined by "," or "/".
std::optional<nav::GeoPoint> joinedPosition(std::string_view token) {
  const std::size_t join = token.find_first_of(",/");
  if (join == std::string_view::npos ||
      token.find_first_of(",/", join + 1) != std::string_view::npos) {
    return std::nullopt;
  }
  const auto lat = table::parseCoordinate(token.substr(0, join), table::Axis::latitude);
  const auto lon = table::parseCoordinate(token.substr(join + 1), table::Axis::longitude);
  if (!lat || !lon || std::fabs(*lat) > 90 || std::fabs(*lon) > 180) return std::nullopt;
  return nav::GeoPoint{*lat, *lon};
}

}  // namespace

std::vector<RouteToken> routeTokens(std::string_view text) {
  std::vector<RouteToken> tokens;
  std::size_t number = 0, at = 0;
  while (at < text.size()) {
    while (at < text.size() && text::isWhiteSpace(text[at])) ++at;
    if (at == text.size()) break;
    const std::size_t start = at;
    while (at < text.size() && !text::isWhiteSpace(text[at])) ++at;
    const std::string_view word = text.substr(start, at - start);
    ++number;
    std::string ident = text::upperCase(word);
    if (ident == "DCT") continue;
    std::optional<nav::GeoPoint> position = icaoPosition(ident);
    if (!position) position = joinedPosition(word);
    tokens.push_back({std::string(word), std::move(ident), number, position});
  }
  return tokens;
}

Wanted wantedBy(const std::vector<RouteToken>& tokens) {
  std::vector<std::string> idents, airways;
  for (std::size_t k = 0; k < tokens.size(); ++k) {
    if (tokens[k].position) continue;
    idents.push_back(tokens[k].ident);
    if (k > 0 && k + 1 < tokens.size() && !tokens[k].namesPoint) airways.push_back(tokens[k].ident);
  }
  return Wanted(idents, airways);
}

}  // namespace vantorel::navdata
