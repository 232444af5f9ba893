/*
 * Cuts a row into equal pieces of at most a nautical mile, lists the places where they meet, and
 * words rows and distances for notes.
 */
#include "flight/row_places.hpp"

#include <algorithm>
#include <cmath>

#include "geodesy/geodesy.hpp"
#include "nav/units.hpp"
#include "text/number_format.hpp"

namespace vantorel::flight {

std::size_t rowPieces(double metres) {
  // A row of 2.3 nm gives 3 pieces. The minimum of 1 keeps rowPlaces from dividing by zero on a
  // row without length.
  return std::max<std::size_t>(
      1, static_cast<std::size_t>(std::ceil(metres / nav::kMetresPerNauticalMile)));
}

std::string alongText(double metres) {
  return std::string(
      text::fixed(static_cast<float>(metres / nav::kMetresPerNauticalMile), 1).view());
}

std::string rowName(std::size_t k, const rows::RouteRow& row) {
  return "row " + std::to_string(k + 1) + " (" + row.from + " to " + row.to + ")";
}

std::vector<nav::GeoPoint> rowPlaces(const rows::RouteRow& row, nav::LegPath path) {
  const std::size_t pieces = rowPieces(row.metres);
  const geodesy::LegLine line(row.start, row.end, path);
  // The row's own ends are used as stored, not recomputed, so pieces + 1 places come back.
  std::vector<nav::GeoPoint> places{row.start};
  for (std::size_t k = 1; k < pieces; ++k) {
    places.push_back(line.at(line.metres() * static_cast<double>(k) / static_cast<double>(pieces)));
  }
  places.push_back(row.end);
  return places;
}

}  // namespace vantorel::flight
