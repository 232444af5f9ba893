#include "flight/airspace_rows.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "airspace/crossing.hpp"
#include "airspace/openair.hpp"
#include "flight/row_places.hpp"
#include "platform/fd_streams.hpp"
#include "text/diagnostics.hpp"
#include "text/number_format.hpp"
#include "text/utf8.hpp"

namespace vantorel::flight {
namespace {

constexpr std::size_t kMaxAirspaceBytes = std::size_t{256} << 20;
constexpr double kNone = std::numeric_limits<double>::infinity();

// A limit's feet above the sea, as a floor and as a ceiling: the ground is
// below everything; above the ground, from the ground under the piece
// where the terrain says (the lowest for a floor, the highest for a
// ceiling), else from the sea for a floor and as none for a ceiling, so
// that no airspace the row may be in is left out.
double floorFeet(const airspace::Limit& limit, const std::optional<double>& lowestGround) {
  using Kind = airspace::Limit::Kind;
  switch (limit.kind) {
    case Kind::ground:
    case Kind::unlimited:
      return -kNone;
    case Kind::agl:
      return limit.feet + lowestGround.value_or(0);
    default:
      return limit.feet;
  }
}
double ceilingFeet(const airspace::Limit& limit, const std::optional<double>& highestGround) {
  using Kind = airspace::Limit::Kind;
  switch (limit.kind) {
    case Kind::unlimited:
      return kNone;
    case Kind::agl:
      return highestGround ? limit.feet + *highestGround : kNone;
    default:
      return limit.feet;
  }
}

// The part of [from, to] (metres along a row) where an altitude going
// from `start` with `slope` feet a metre is between `low` and `high`; empty
// when there is none.
std::optional<std::pair<double, double>> within(double from, double to, double start, double slope,
                                                double low, double high) {
  for (const auto& [bound, above] : {std::pair{low, true}, {high, false}}) {
    if (std::isinf(bound)) continue;
    if (slope == 0) {
      if (above ? start < bound : start > bound) return std::nullopt;
      continue;
    }
    const double at = (bound - start) / slope;
    if ((slope > 0) == above)
      from = std::max(from, at);
    else
      to = std::min(to, at);
  }
  if (!(to > from)) return std::nullopt;
  return std::pair{from, to};
}

}  // namespace

namespace {

// The OpenAir file, read as UTF-8 (or Windows-1252 where it is not).
text::Result<airspace::OpenAirFile> readAirspaceFile(const std::string& name) {
  const text::WholeInput whole = platform::readNamedFile(name, kMaxAirspaceBytes);
  if (whole.error != 0) return text::Failure{text::inputFailure(name, whole.error)};
  if (whole.tooLarge) {
    return text::Failure{name + ": larger than 256 MiB, too large for an airspace file"};
  }
  const std::string_view bytes = text::withoutByteOrderMark(whole.bytes);
  const std::string utf8 = text::isUtf8(bytes) ? std::string(bytes) : text::fromWindows1252(bytes);
  return airspace::readOpenAir(utf8);
}

// Where along a stretch of row `k` inside an airspace's shape its planned
// altitude, linear along the row, is within the airspace's limits: piece
// by piece where the ground decides them.
std::vector<std::pair<double, double>> insideLimits(const airspace::Airspace& space,
                                                    const airspace::Stretch& stretch,
                                                    const rows::RouteRow& row,
                                                    const PlannedFeet& planned,
                                                    const std::vector<GroundFeet>* ground) {
  using Kind = airspace::Limit::Kind;
  std::vector<std::pair<double, double>> inside;
  if (!planned || row.metres <= 0) {
    inside.emplace_back(stretch.enter, stretch.leave);
    return inside;
  }
  const double start = planned->first;
  const double slope = (planned->second - start) / row.metres;
  const bool byGround =
      ground != nullptr && (space.lower.kind == Kind::agl || space.upper.kind == Kind::agl);
  const std::size_t pieces = byGround ? ground->size() : 1;
  for (std::size_t p = 0; p < pieces; ++p) {
    const double n = static_cast<double>(pieces), at = static_cast<double>(p);
    const double from = std::max(stretch.enter, row.metres * at / n);
    const double to = std::min(stretch.leave, row.metres * (at + 1) / n);
    const GroundFeet under = byGround ? (*ground)[p] : GroundFeet{};
    const auto part = within(from, to, start, slope, floorFeet(space.lower, under.lowest),
                             ceilingFeet(space.upper, under.highest));
    if (!part) continue;
    if (!inside.empty() && part->first <= inside.back().second) {
      inside.back().second = part->second;  // on from the piece before
    } else {
      inside.push_back(*part);
    }
  }
  return inside;
}

}  // namespace

text::Result<AirspaceColumns> airspaceColumns(const AirspaceRequest& request,
                                              const std::vector<rows::RouteRow>& rows,
                                              const std::vector<PlannedFeet>& planned,
                                              const std::vector<std::vector<GroundFeet>>* ground) {
  auto read = readAirspaceFile(request.file);
  if (!read) return read.error();
  const airspace::OpenAirFile& file = *read;
  AirspaceColumns made{{"airspace", "", std::vector<std::string>(rows.size())}, {}};
  for (const std::string& note : file.notes) made.notes.push_back(request.file + ": " + note);
  if (file.airspaces.empty()) {
    made.notes.push_back(request.file + ": no airspace in it could be read");
  }
  for (std::size_t k = 0; k < rows.size(); ++k) {
    const rows::RouteRow& row = rows[k];
    const std::vector<nav::GeoPoint> places = rowPlaces(row, request.path);
    std::string& cell = made.column.perLeg[k];
    for (const airspace::Airspace& space : file.airspaces) {
      for (const airspace::Stretch& stretch :
           airspace::stretchesInside(space.polygon, places, row.metres)) {
        for (const auto& [enter, leave] : insideLimits(
                 space, stretch, row, planned[k], ground != nullptr ? &(*ground)[k] : nullptr)) {
          if (!cell.empty()) cell += "; ";
          cell += space.kind + " " + space.name + " (" + space.lower.text + "-" + space.upper.text +
                  ", " + alongText(enter) + "-" + alongText(leave) + " nm)";
        }
      }
    }
  }
  return made;
}

}  // namespace vantorel::flight
