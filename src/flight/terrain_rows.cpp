/*
 * Sets the terrain beside each row of a route. Each row is cut into places, a separate program
 * reads the tiles for the whole list at once, and its text answer is parsed into heights in metres
 * for the pieces between neighbouring places. From these terrainColumns makes cells in whole feet,
 * notes and the unrounded ground under each track. The rows, the planned altitudes from
 * plannedFeet, the places asked for and the answer are matched by index, so they must stem from
 * the same rows in the same order.
 */
#include "flight/terrain_rows.hpp"

#include <algorithm>
#include <cmath>

#include "flight/row_places.hpp"
#include "platform/isolated.hpp"
#include "table/leg_columns.hpp"
#include "table/units.hpp"
#include "terrain/safe_altitude.hpp"
#include "terrain/terrain_wire.hpp"
#include "text/number_format.hpp"

namespace vantorel::flight {
namespace {

// The reader's bounds: a world of tiles read a band at a time.
constexpr platform::IsolationLimits kReaderLimits{std::size_t{2} << 30, 300};

// Terrain in whole feet, up: never shown lower than it is (a millionth of
// a foot spares an exact metre figure its rounding).
double feetUp(double metres) { return std::ceil(metres * terrain::kFeetPerMetre - 1e-6); }

// A row's terrain_profile_ft: each piece's highest terrain within the
// corridor, "-" where it is not known.
std::string profileCell(const std::vector<terrain::PieceHeights>& pieces) {
  // Heights of 100 m, unknown and 30.48 m give 329, - and 100, parted by spaces, so a piece keeps
  // its position in the cell.
  std::string cell;
  for (const terrain::PieceHeights& piece : pieces) {
    if (!cell.empty()) cell += ' ';
    cell += piece.corridor ? numberCell(feetUp(*piece.corridor)) : "-";
  }
  return cell;
}

// The stretch of a row where `below` holds of its pieces: from where to
// where along it (metres), and by how much at most (feet).
struct Stretch {
  double from = 0, to = 0, most = 0;
  // The other fields count only once this is set. One Stretch runs from the first piece that holds
  // to the last, over any between that do not.
  bool found = false;
};

}  // namespace

std::vector<PlannedFeet> plannedFeet(const std::vector<profile::RouteRow>& rows,
                                     const std::vector<std::optional<double>>& legAltitudes,
                                     bool profiled) {
  std::vector<PlannedFeet> planned;
  // Each row adds an entry, an empty one if need be, since terrainColumns looks them up by row
  // index.
  for (const profile::RouteRow& row : rows) {
    if (profiled) {
      planned.emplace_back(std::pair{row.startFeet, row.endFeet});
    } else if (row.leg < legAltitudes.size() && legAltitudes[row.leg]) {
      // A leg's altitude is level, so both ends get it and the interpolation later yields the same
      // figure throughout.
      planned.emplace_back(std::pair{*legAltitudes[row.leg], *legAltitudes[row.leg]});
    } else {
      planned.emplace_back();
    }
  }
  return planned;
}

text::Result<TerrainColumns> terrainColumns(const TerrainRequest& request,
                                            const std::vector<profile::RouteRow>& rows,
                                            const std::vector<PlannedFeet>& planned) {
  terrain::TerrainRequest asked{request.corridorNm * table::kMetresPerNauticalMile, {}};
  for (const profile::RouteRow& row : rows) asked.rows.push_back(rowPlaces(row, request.path));
  const platform::IsolatedResult run =
      platform::runProgramIsolated(request.program, {"vantorel-legs-terrain", request.folder},
                                   terrain::requestText(asked), kReaderLimits);
  if (!run.output) {
    return text::Failure{"--terrain: reading the tiles of " + request.folder +
                         " failed: " + run.failure};
  }
  const std::string& said = *run.output;
  // Here the reader ran but reports its own reason. The prefix is 8 characters long: in "failure
  // no tiles" and a newline, the newline is at 16, so 16 - 8 = 8 characters are kept.
  if (said.rfind("failure ", 0) == 0) {
    return text::Failure{"--terrain: " + said.substr(8, said.find('\n') - 8)};
  }
  const std::optional<terrain::TerrainAnswer> answer = terrain::answerOf(said);
  if (!answer || answer->rows.size() != rows.size()) {
    return text::Failure{"--terrain: the tiles' reader gave no answer that can be read"};
  }

  TerrainColumns made;
  // Cells start empty, so a row that the loop below leaves early stays blank. The order matters:
  // cells are set by index 0, 1 and 2, and clearance stands last so that it can be popped.
  made.columns = {{"terrain_ft", "", std::vector<std::string>(rows.size())},
                  {"safe_ft", "", std::vector<std::string>(rows.size())},
                  {std::string(table::columnName(table::Column::clearance)), "",
                   std::vector<std::string>(rows.size())}};
  bool anyClearance = false;
  const auto joined = [](const std::vector<std::string>& cells) {
    std::string text;
    for (const std::string& cell : cells) text += (text.empty() ? "" : ", ") + cell;
    return text;
  };
  if (!answer->missing.empty()) {
    made.notes.push_back("--terrain: no tile in " + request.folder + " covers " +
                         joined(answer->missing) +
                         "; the rows there have no terrain_ft or safe_ft");
  }
  if (!answer->voids.empty()) {
    made.notes.push_back("--terrain: the tiles have voids in " + joined(answer->voids) +
                         "; the rows there have no terrain_ft or safe_ft");
  }
  // Filled for each row, in unrounded feet, before the loop that skips rows whose corridor is not
  // fully known.
  for (const std::vector<terrain::PieceHeights>& pieces : answer->rows) {
    std::vector<GroundFeet>& under = made.ground.emplace_back();
    for (const terrain::PieceHeights& piece : pieces) {
      const auto feet = [](const std::optional<double>& metres) {
        return metres ? std::optional(*metres * terrain::kFeetPerMetre) : std::nullopt;
      };
      under.push_back({feet(piece.trackLowest), feet(piece.track)});
    }
  }
  TableColumn profile{std::string(table::columnName(table::Column::terrainProfile)), "",
                      std::vector<std::string>(rows.size())};
  for (std::size_t k = 0; k < rows.size(); ++k) {
    const std::vector<terrain::PieceHeights>& pieces = answer->rows[k];
    // Places bound pieces, so 11 places must come back as 10 pieces.
    if (pieces.size() + 1 != asked.rows[k].size()) {
      return text::Failure{"--terrain: the tiles' reader gave no answer that can be read"};
    }
    profile.perLeg[k] = profileCell(pieces);
    std::optional<double> highest;
    bool known = true;
    // One unknown piece makes the row's highest terrain unknown, since the peak might be there;
    // the profile cell above still shows the rest.
    for (const terrain::PieceHeights& piece : pieces) {
      if (!piece.corridor)
        known = false;
      else
        highest = std::max(highest.value_or(piece.corridor.value()), *piece.corridor);
    }
    if (!known || !highest) continue;
    const double terrainFeet = feetUp(*highest);
    const double safe = terrain::safeFeet(terrainFeet);
    made.columns[0].perLeg[k] = numberCell(terrainFeet);
    made.columns[1].perLeg[k] = numberCell(safe);
    if (!planned[k]) continue;
    // The planned altitude along the row, linear between its ends; the
    // aircraft is on its field at the route's first and last place.
    const auto [startFeet, endFeet] = *planned[k];
    // Not 0 here: a known highest means there is at least one piece.
    const double n = static_cast<double>(pieces.size());
    Stretch below, meets;
    double meetsAt = 0, meetsTerrain = 0, meetsPlanned = 0;
    std::optional<double> clearance;  // the least, feet
    for (std::size_t p = 0; p < pieces.size(); ++p) {
      // From 2000 to 4000 ft in 4 pieces, piece 1 goes from 2500 to 3000 ft; being linear, its
      // lowest is at one end.
      const double a = startFeet + (endFeet - startFeet) * static_cast<double>(p) / n;
      const double b = startFeet + (endFeet - startFeet) * static_cast<double>(p + 1) / n;
      const double lowest = std::min(a, b);
      const double from = rows[k].metres * static_cast<double>(p) / n;
      const double to = rows[k].metres * static_cast<double>(p + 1) / n;
      if (lowest < safe) {
        if (!below.found) below.from = from;
        below.found = true;
        below.to = to;
        below.most = std::max(below.most, safe - lowest);
      }
      const bool onField = (k == 0 && p == 0) || (k + 1 == rows.size() && p + 1 == pieces.size());
      if (!onField && pieces[p].track) {
        // The piece's lowest planned altitude is set against its highest ground, wherever on the
        // piece each falls, so the gap is not overstated. The first piece that meets the ground is
        // the one noted, at its middle.
        const double ground = *pieces[p].track * terrain::kFeetPerMetre;
        clearance = std::min(clearance.value_or(lowest - ground), lowest - ground);
        if (lowest < ground && !meets.found) {
          meets.found = true;
          meetsAt = (from + to) / 2;
          meetsTerrain = ground;
          meetsPlanned = lowest;
        }
      }
    }
    if (clearance) {
      // Whole feet, down: the clearance is never shown larger than it is.
      made.columns[2].perLeg[k] = numberCell(std::floor(*clearance + 1e-6) + 0.0);
      anyClearance = true;
    }
    if (below.found) {
      made.notes.push_back(rowName(k, rows[k]) + " is planned below its safe altitude of " +
                           feetText(safe) + " ft from " + alongText(below.from) + " to " +
                           alongText(below.to) + " nm along it, by up to " + feetText(below.most) +
                           " ft");
    }
    if (meets.found) {
      made.notes.push_back(rowName(k, rows[k]) + " meets the terrain: " + feetText(meetsTerrain) +
                           " ft under its track about " + alongText(meetsAt) +
                           " nm along it, planned at " + feetText(meetsPlanned) + " ft");
    }
  }
  // Must come before the profile is added, as pop_back takes whichever column is last.
  if (!anyClearance) made.columns.pop_back();
  made.columns.push_back(std::move(profile));
  return made;
}

}  // namespace vantorel::flight
