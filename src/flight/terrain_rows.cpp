#include "flight/terrain_rows.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "flight/row_places.hpp"
#include "nav/units.hpp"
#include "platform/isolated.hpp"
#include "table/leg_columns.hpp"
#include "terrain/safe_altitude.hpp"
#include "terrain/terrain_wire.hpp"
#include "text/number_format.hpp"
#include "text/quote.hpp"

namespace vantorel::flight {
namespace {

// The reader's bounds: a world of tiles read a band at a time.
constexpr platform::IsolationLimits kReaderLimits{std::size_t{2} << 30, 300, 300};

// Terrain in whole feet, up: never shown lower than it is (a millionth of
// a foot spares an exact metre figure its rounding).
double feetUp(double metres) { return std::ceil(metres * nav::kFeetPerMetre - 1e-6); }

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

std::vector<PlannedFeet> plannedFeet(const std::vector<rows::RouteRow>& rows,
                                     const std::vector<std::optional<double>>& legAltitudes,
                                     bool profiled) {
  std::vector<PlannedFeet> planned;
  for (const rows::RouteRow& row : rows) {
    if (profiled) {
      planned.emplace_back(std::pair{row.startFeet, row.endFeet});
    } else if (row.leg < legAltitudes.size() && legAltitudes[row.leg]) {
      planned.emplace_back(std::pair{*legAltitudes[row.leg], *legAltitudes[row.leg]});
    } else {
      planned.emplace_back();
    }
  }
  return planned;
}

// The tiles' reader's command line: the folder, and the index it keeps.
std::vector<std::string> readerArguments(const TerrainRequest& request) {
  std::vector<std::string> arguments{"vantorel-legs-terrain", request.folder};
  if (!request.extentIndex.empty()) arguments.push_back(request.extentIndex);
  return arguments;
}

// The tiles' reader's answer for the rows' places, read apart from the
// program; or why there is none.
text::Result<terrain::TerrainAnswer> readTerrain(const TerrainRequest& request,
                                                 const terrain::TerrainRequest& asked) {
  const platform::IsolatedResult run = platform::runProgramIsolated(
      request.program, readerArguments(request), terrain::requestText(asked), kReaderLimits);
  if (!run.output) {
    return text::Failure{"--terrain: reading the tiles of " + request.folder +
                         " failed: " + run.failure};
  }
  const std::string& said = *run.output;
  if (said.rfind("failure ", 0) == 0) {
    return text::Failure{"--terrain: " + said.substr(8, said.find('\n') - 8)};
  }
  std::optional<terrain::TerrainAnswer> answer = terrain::answerOf(said);
  const auto answered = [&] {
    if (!answer || answer->rows.size() != asked.rows.size()) return false;
    for (std::size_t k = 0; k < asked.rows.size(); ++k) {
      if (answer->rows[k].size() + 1 != asked.rows[k].size()) return false;
    }
    return true;
  };
  if (!answered()) {
    return text::Failure{"--terrain: the tiles' reader gave no answer that can be read"};
  }
  return *std::move(answer);
}

namespace {

// Degrees to a hundredth with their side: "49.45N", "6.12E".
std::string degreesText(double degrees, char positive, char negative) {
  char shown[32];
  std::snprintf(shown, sizeof shown, "%.2f%c", std::fabs(degrees),
                degrees < 0 ? negative : positive);
  return shown;
}

// The part of a cell no tile covers: "(its part 49.00N to 49.45N, 6.00E to
// 6.12E)".
std::string partText(const terrain::Uncovered& part) {
  return "(its part " + degreesText(part.south, 'N', 'S') + " to " +
         degreesText(part.north, 'N', 'S') + ", " + degreesText(part.west, 'E', 'W') + " to " +
         degreesText(part.east, 'E', 'W') + ")";
}

// A note for the tiles' cells that are missing or have voids.
std::vector<std::string> tileNotes(const TerrainRequest& request,
                                   const terrain::TerrainAnswer& answer) {
  const auto joined = [](const std::vector<std::string>& cells) {
    return text::joined(cells, [](const std::string& cell) { return cell; });
  };
  std::vector<std::string> notes;
  if (!answer.missing.empty()) {
    // A cell tiles cover in part is named with the part they leave.
    std::vector<std::string> cells;
    for (const std::string& cell : answer.missing) {
      const auto part = std::find_if(answer.uncovered.begin(), answer.uncovered.end(),
                                     [&](const terrain::Uncovered& u) { return u.cell == cell; });
      cells.push_back(part == answer.uncovered.end() ? cell : cell + " " + partText(*part));
    }
    notes.push_back("--terrain: no tile in " + request.folder + " covers " + joined(cells) +
                    "; the rows there have no terrain_ft or safe_ft");
  }
  if (!answer.voids.empty()) {
    notes.push_back("--terrain: the tiles have voids in " + joined(answer.voids) +
                    "; a row whose corridor meets one has the highest terrain known as its "
                    "terrain_ft, a lower bound marked in terrain_partial, and no safe_ft");
  }
  for (const terrain::Misfit& misfit : answer.misfits) {
    notes.push_back("--terrain: " + misfit.name + " in " + request.folder + " is no SRTM tile (" +
                    std::to_string(misfit.bytes) +
                    " bytes, where a 1\" tile has 25934402 and a 3\" tile 2884802); the rows "
                    "there have no terrain_ft or safe_ft");
  }
  return notes;
}

// The ground under each piece of each row's track, feet.
std::vector<std::vector<GroundFeet>> groundOf(const terrain::TerrainAnswer& answer) {
  const auto feet = [](const std::optional<double>& metres) {
    return metres ? std::optional(*metres * nav::kFeetPerMetre) : std::nullopt;
  };
  std::vector<std::vector<GroundFeet>> ground;
  for (const std::vector<terrain::PieceHeights>& pieces : answer.rows) {
    std::vector<GroundFeet>& under = ground.emplace_back();
    for (const terrain::PieceHeights& piece : pieces) {
      under.push_back({feet(piece.trackLowest), feet(piece.track)});
    }
  }
  return ground;
}

// The highest terrain within the corridor of every piece of a row, metres,
// and whether voids leave it a lower bound; empty where any piece's is not
// known.
struct RowHighest {
  double metres;
  bool partial;
};
std::optional<RowHighest> highestOf(const std::vector<terrain::PieceHeights>& pieces) {
  std::optional<RowHighest> highest;
  for (const terrain::PieceHeights& piece : pieces) {
    if (!piece.corridor) return std::nullopt;
    if (!highest) highest = RowHighest{*piece.corridor, false};
    highest->metres = std::max(highest->metres, *piece.corridor);
    highest->partial = highest->partial || piece.corridorPartial;
  }
  return highest;
}

// How near the fields a take-off or a landing is below the safe altitude.
constexpr double kNearFieldMetres = 5 * nav::kMetresPerNauticalMile;

// Where a row lies in its part of the flight, from a field to a field:
// metres from the field the part leaves to the row's start, and from the
// row's end to the field it reaches; and whether the row itself leaves
// or reaches it.
struct BetweenFields {
  double afterDeparture = 0, beforeArrival = 0;
  bool leaves = false, reaches = false;
};
std::vector<BetweenFields> betweenFields(const std::vector<rows::RouteRow>& rows,
                                         const std::vector<std::size_t>& partStarts) {
  std::vector<BetweenFields> where(rows.size());
  for (std::size_t part = 0; part < partStarts.size(); ++part) {
    const std::size_t first = partStarts[part];
    const std::size_t end = part + 1 < partStarts.size() ? partStarts[part + 1] : rows.size();
    if (first >= end || end > rows.size()) continue;
    double along = 0;
    for (std::size_t k = first; k < end; ++k) {
      where[k].afterDeparture = along;
      along += rows[k].metres;
    }
    for (std::size_t k = first; k < end; ++k) {
      where[k].beforeArrival = along - where[k].afterDeparture - rows[k].metres;
    }
    where[first].leaves = true;
    where[end - 1].reaches = true;
  }
  return where;
}

// A row's planned path against the terrain beneath it: where it is below
// the safe altitude (but for a climb or descent within 5 nm of the
// fields, `nearField`), where it first meets the terrain under its track,
// and its least clearance (feet), the first and last piece of a part of
// the flight, on its fields, left out.
struct PathAgainstTerrain {
  Stretch below;
  bool nearField = false;
  bool meets = false;
  double meetsAt = 0, meetsTerrain = 0, meetsPlanned = 0;
  std::optional<double> clearance;
};
PathAgainstTerrain pathAgainst(const std::vector<terrain::PieceHeights>& pieces,
                               const rows::RouteRow& row, std::pair<double, double> planned,
                               double safe, const BetweenFields& where) {
  // The planned altitude along the row, linear between its ends; the
  // aircraft is on its field at the route's first and last place.
  const auto [startFeet, endFeet] = planned;
  const double n = static_cast<double>(pieces.size());
  PathAgainstTerrain path;
  for (std::size_t p = 0; p < pieces.size(); ++p) {
    const double a = startFeet + (endFeet - startFeet) * static_cast<double>(p) / n;
    const double b = startFeet + (endFeet - startFeet) * static_cast<double>(p + 1) / n;
    const double lowest = std::min(a, b);
    const double from = row.metres * static_cast<double>(p) / n;
    const double to = row.metres * static_cast<double>(p + 1) / n;
    // A climb's or a descent's, the take-off's or the landing's.
    const bool nearField = row.phase != table::Phase::cruise &&
                           (where.afterDeparture + to <= kNearFieldMetres + 1 ||
                            where.beforeArrival + (row.metres - from) <= kNearFieldMetres + 1);
    if (lowest < safe && nearField) {
      path.nearField = true;
    } else if (lowest < safe) {
      if (!path.below.found) path.below.from = from;
      path.below.found = true;
      path.below.to = to;
      path.below.most = std::max(path.below.most, safe - lowest);
    }
    const bool onField = (where.leaves && p == 0) || (where.reaches && p + 1 == pieces.size());
    if (onField || !pieces[p].track) continue;
    const double ground = *pieces[p].track * nav::kFeetPerMetre;
    path.clearance = std::min(path.clearance.value_or(lowest - ground), lowest - ground);
    if (lowest < ground && !path.meets) {
      path.meets = true;
      path.meetsAt = (from + to) / 2;
      path.meetsTerrain = ground;
      path.meetsPlanned = lowest;
    }
  }
  return path;
}

// The notes of a row planned below its safe altitude or into the terrain.
void sayPath(std::vector<std::string>& notes, std::size_t k, const rows::RouteRow& row, double safe,
             const PathAgainstTerrain& path) {
  if (path.below.found) {
    notes.push_back(rowName(k, row) + " is planned below its safe altitude of " +
                    text::groupedWhole(safe) + " ft from " + alongText(path.below.from) + " to " +
                    alongText(path.below.to) + " nm along it, by up to " +
                    text::groupedWhole(path.below.most) + " ft");
  }
  if (path.meets) {
    notes.push_back(rowName(k, row) +
                    " meets the terrain: " + text::groupedWhole(path.meetsTerrain) +
                    " ft under its track about " + alongText(path.meetsAt) +
                    " nm along it, planned at " + text::groupedWhole(path.meetsPlanned) + " ft");
  }
}

}  // namespace

text::Result<TerrainColumns> terrainColumns(const TerrainRequest& request,
                                            const std::vector<rows::RouteRow>& rows,
                                            const std::vector<PlannedFeet>& planned,
                                            const std::vector<std::size_t>& partStarts) {
  terrain::TerrainRequest asked{request.corridorNm * nav::kMetresPerNauticalMile, {}};
  for (const rows::RouteRow& row : rows) asked.rows.push_back(rowPlaces(row, request.path));
  auto read = readTerrain(request, asked);
  if (!read) return read.error();
  const terrain::TerrainAnswer& answer = *read;

  TerrainColumns made;
  made.columns = {{"terrain_ft", "", std::vector<std::string>(rows.size())},
                  {"safe_ft", "", std::vector<std::string>(rows.size())},
                  {std::string(table::columnName(table::Column::clearance)), "",
                   std::vector<std::string>(rows.size())}};
  made.notes = tileNotes(request, answer);
  made.ground = groundOf(answer);
  TableColumn profile{std::string(table::columnName(table::Column::terrainProfile)), "",
                      std::vector<std::string>(rows.size())};
  bool anyClearance = false, nearField = false, anyPartial = false;
  TableColumn partial{"terrain_partial", "", std::vector<std::string>(rows.size())};
  const std::vector<BetweenFields> where = betweenFields(rows, partStarts);
  for (std::size_t k = 0; k < rows.size(); ++k) {
    const std::vector<terrain::PieceHeights>& pieces = answer.rows[k];
    profile.perLeg[k] = profileCell(pieces);
    const std::optional<RowHighest> highest = highestOf(pieces);
    if (!highest) continue;
    const double terrainFeet = feetUp(highest->metres);
    made.columns[0].perLeg[k] = numberCell(terrainFeet);
    // A lower bound has no safe altitude over it.
    if (highest->partial) {
      partial.perLeg[k] = "partial";
      anyPartial = true;
      continue;
    }
    const double safe = terrain::safeFeet(terrainFeet);
    made.columns[1].perLeg[k] = numberCell(safe);
    if (!planned[k]) continue;
    const PathAgainstTerrain path = pathAgainst(pieces, rows[k], *planned[k], safe, where[k]);
    nearField = nearField || path.nearField;
    if (path.clearance) {
      // Whole feet, down: the clearance is never shown larger than it is.
      made.columns[2].perLeg[k] = numberCell(std::floor(*path.clearance + 1e-6) + 0.0);
      anyClearance = true;
    }
    sayPath(made.notes, k, rows[k], safe, path);
  }
  if (nearField) {
    made.notes.push_back(
        "--terrain: the climbs and descents within 5 nm of the fields are below the safe "
        "altitude there, as take-offs and landings are");
  }
  if (!anyClearance) made.columns.pop_back();
  if (anyPartial) made.columns.insert(made.columns.begin() + 2, std::move(partial));
  made.columns.push_back(std::move(profile));
  return made;
}

}  // namespace vantorel::flight
