/*
 * Finds the highest minimum off-route altitude under each row. moraColumn reads the grid from the
 * first folder that has one, splits each row into short pieces with rowPlaces, and looks up every
 * sector that sectorsCrossed returns for a piece. The results go out twice, as table cells and as
 * numbers, both indexed by row.
 */
#include "flight/mora_rows.hpp"

#include <algorithm>
#include <cmath>

#include "flight/row_places.hpp"
#include "navdata/data_folder.hpp"
#include "navdata/navigation_data.hpp"

namespace vantorel::flight {
namespace {

// Brings a longitude into -180 to 179: 180 becomes -180 and -181 becomes 179. The second remainder
// is needed because % keeps a negative sign.
int wrapped(int west) { return ((west + 180) % 360 + 360) % 360 - 180; }

}  // namespace

std::vector<std::pair<int, int>> sectorsCrossed(nav::GeoPoint a, nav::GeoPoint b) {
  double east = b.longitude - a.longitude;
  // From 179.5 to -179.5 the difference is -359, which becomes 1, so the piece runs on to 180.5
  // and wrapped names the sector past 180 as -180.
  east -= 360 * std::round(east / 360);  // the shorter way round
  const double north = b.latitude - a.latitude;
  // Where the piece crosses a whole degree, as fractions of it.
  std::vector<double> crossings{0, 1};
  const auto crossingsOf = [&crossings](double from, double change) {
    // A piece along a meridian or parallel crosses no lines in that direction, and dividing by its
    // change would fail.
    if (change == 0) return;
    const double to = from + change;
    for (double d = std::ceil(std::min(from, to)); d <= std::floor(std::max(from, to)); ++d) {
      crossings.push_back((d - from) / change);
    }
  };
  crossingsOf(a.latitude, north);
  crossingsOf(a.longitude, east);
  std::sort(crossings.begin(), crossings.end());
  std::vector<std::pair<int, int>> sectors;
  for (std::size_t k = 0; k + 1 < crossings.size(); ++k) {
    // A piece through a sector's corner, or starting on a whole degree, lists the same fraction
    // twice; the empty stretch between them is dropped.
    if (crossings[k + 1] - crossings[k] < 1e-12) continue;
    // The middle of a stretch lies inside its sector, where floor is unambiguous; its ends lie on
    // the borders.
    const double t = (crossings[k] + crossings[k + 1]) / 2;
    // The pole at 90 belongs to the row of sectors starting at 89.
    const int south = std::clamp(static_cast<int>(std::floor(a.latitude + north * t)), -90, 89);
    const int west = wrapped(static_cast<int>(std::floor(a.longitude + east * t)));
    if (sectors.empty() || sectors.back() != std::pair{south, west})
      sectors.emplace_back(south, west);
  }
  return sectors;
}

text::Result<MoraColumn> moraColumn(const std::vector<std::string>& navdataFolders,
                                    const std::vector<rows::RouteRow>& rows, nav::LegPath path) {
  MoraColumn made;
  // The first set that holds X-Plane's grid.
  std::optional<std::string> file;
  for (const std::string& folder : navdataFolders) {
    if ((file = navdata::findMoraFile(folder))) break;
  }
  if (!file) return made;
  auto read = navdata::readMoraGrid(*file);
  if (!read) return read.error();
  made.notes = std::move(read->notes);
  TableColumn column{"mora_ft", "", std::vector<std::string>(rows.size())};
  made.feet.resize(rows.size());
  for (std::size_t k = 0; k < rows.size(); ++k) {
    const std::vector<nav::GeoPoint> places = rowPlaces(rows[k], path);
    std::optional<double> highest;
    bool known = true;
    for (std::size_t p = 0; p + 1 < places.size() && known; ++p) {
      for (const auto& [south, west] : sectorsCrossed(places[p], places[p + 1])) {
        const std::optional<double> feet = read->grid.feet(south, west);
        if (!feet) {
          // One sector without a value leaves the whole row blank, since the highest of the others
          // could be too low. The flag also ends the outer loop.
          known = false;
          break;
        }
        highest = std::max(highest.value_or(*feet), *feet);
      }
    }
    if (known && highest) {
      column.perLeg[k] = numberCell(*highest);
      made.feet[k] = highest;
    }
  }
  made.column = std::move(column);
  return made;
}

}  // namespace vantorel::flight
