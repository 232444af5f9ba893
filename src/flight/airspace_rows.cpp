#include "flight/airspace_rows.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <unordered_map>
#include <utility>

#include "airspace/crossing.hpp"
#include "airspace/openair.hpp"
#include "flight/row_places.hpp"
#include "platform/fd_streams.hpp"
#include "text/characters.hpp"
#include "text/diagnostics.hpp"
#include "text/number_format.hpp"
#include "text/quote.hpp"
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

// The highest ground on Earth, feet: Mount Everest's 8,849 m.
constexpr double kHighestGroundFeet = 29032;

// An OpenAir file's airspaces, or why the file cannot be read.
text::Result<airspace::OpenAirFile> readAirspaceFile(const std::string& name) {
  const text::WholeInput whole = platform::readNamedFile(name, kMaxAirspaceBytes);
  if (whole.error != 0) return text::Failure{text::inputFailure(name, whole.error)};
  if (whole.tooLarge) {
    return text::Failure{name + ": larger than 256 MiB, too large for an airspace file"};
  }
  auto text = airspace::openAirText(whole.bytes);
  if (!text) return text::failureIn(name, text.error());
  return airspace::readOpenAir(*text);
}

// Whether a file's name says it is OpenAir: .txt, .air or .openair.
bool namesOpenAir(const std::string& name) {
  const std::string lower = text::lowerCase(name);
  return lower.ends_with(".txt") || lower.ends_with(".air") || lower.ends_with(".openair");
}

// The files one --airspace value names: itself, or a folder's OpenAir
// files in name order, with a note naming its other files.
text::Result<std::vector<std::string>> filesOf(const std::string& given,
                                               std::vector<std::string>& notes) {
  namespace fs = std::filesystem;
  std::error_code error;
  if (!fs::is_directory(given, error)) return std::vector<std::string>{given};
  std::vector<std::string> files, others;
  for (fs::directory_iterator entry(given, error), end; !error && entry != end;
       entry.increment(error)) {
    std::error_code kind;
    if (!entry->is_regular_file(kind)) continue;
    const std::string name = entry->path().filename().string();
    (namesOpenAir(name) ? files : others).push_back(name);
  }
  if (error) return text::Failure{text::inputFailure(given, error.value())};
  std::sort(files.begin(), files.end());
  std::sort(others.begin(), others.end());
  if (!others.empty()) {
    std::string said;
    for (const std::string& name : others) said += (said.empty() ? "" : ", ") + text::quoted(name);
    notes.push_back(given +
                    ": not read, their names ending in none of .txt, .air and .openair: " + said);
  }
  if (files.empty()) notes.push_back(given + ": holds no OpenAir file");
  for (std::string& name : files) name = (fs::path(given) / name).string();
  return files;
}

// What makes two airspaces one: class, name, limits and shape.
bool sameAirspace(const airspace::Airspace& a, const airspace::Airspace& b) {
  return a.kind == b.kind && a.name == b.name && a.lower.text == b.lower.text &&
         a.upper.text == b.upper.text &&
         std::equal(a.polygon.begin(), a.polygon.end(), b.polygon.begin(), b.polygon.end(),
                    [](nav::GeoPoint p, nav::GeoPoint q) {
                      return p.latitude == q.latitude && p.longitude == q.longitude;
                    });
}

}  // namespace

text::Result<AirspaceFiles> readAirspaceFiles(const std::vector<std::string>& given) {
  AirspaceFiles made;
  // Where each airspace taken was read, and the airspaces by name.
  std::vector<std::pair<std::string, std::size_t>> from;
  std::unordered_multimap<std::string, std::size_t> byName;
  for (const std::string& value : given) {
    auto files = filesOf(value, made.notes);
    if (!files) return files.error();
    for (const std::string& name : *files) {
      auto read = readAirspaceFile(name);
      if (!read) return read.error();
      for (const std::string& note : read->notes) made.notes.push_back(name + ": " + note);
      if (read->airspaces.empty()) {
        made.notes.push_back(name + ": no airspace in it could be read");
      }
      for (airspace::Airspace& space : read->airspaces) {
        const auto [first, last] = byName.equal_range(space.name);
        const auto again = std::find_if(first, last, [&](const auto& entry) {
          return sameAirspace(made.airspaces[entry.second], space);
        });
        if (again != last) {
          const auto& [file, line] = from[again->second];
          made.notes.push_back(name + ": line " + std::to_string(space.line) + ": airspace " +
                               text::oneLine(space.name) + " is " + file + "'s, line " +
                               std::to_string(line) + ", again; taken once");
          continue;
        }
        byName.emplace(space.name, made.airspaces.size());
        from.emplace_back(name, space.line);
        made.airspaces.push_back(std::move(space));
      }
    }
  }
  return made;
}

namespace {

// A stretch of a row inside an airspace, metres along the row, and
// whether it is there whatever the ground under it (placed).
struct Inside {
  double from, to;
  bool placed = true;
};

// Adds the part from `from` to `to` to `inside`, on from the one before
// where they meet.
void addInside(std::vector<Inside>& inside, double from, double to, bool placed) {
  if (!inside.empty() && inside.back().placed == placed && from <= inside.back().to) {
    inside.back().to = std::max(inside.back().to, to);
  } else {
    inside.push_back({from, to, placed});
  }
}

// Where along a stretch of row `k` inside an airspace's shape its planned
// altitude, linear along the row, is within the airspace's limits: piece
// by piece where the ground decides them; without the ground, where it is
// whatever the ground from the sea to `highestGround`, and, not placed,
// where that is not known.
std::vector<Inside> insideLimits(const airspace::Airspace& space, const airspace::Stretch& stretch,
                                 const rows::RouteRow& row, const PlannedFeet& planned,
                                 const std::vector<GroundFeet>* ground, double highestGround) {
  using Kind = airspace::Limit::Kind;
  std::vector<Inside> inside;
  if (!planned || row.metres <= 0) {
    inside.push_back({stretch.enter, stretch.leave});
    return inside;
  }
  const double start = planned->first;
  const double slope = (planned->second - start) / row.metres;
  const bool aboveGround = space.lower.kind == Kind::agl || space.upper.kind == Kind::agl;
  if (aboveGround && ground == nullptr) {
    const auto sure = within(stretch.enter, stretch.leave, start, slope,
                             floorFeet(space.lower, highestGround), ceilingFeet(space.upper, 0.0));
    const auto maybe = within(stretch.enter, stretch.leave, start, slope,
                              floorFeet(space.lower, 0.0), ceilingFeet(space.upper, highestGround));
    if (!maybe) return inside;
    if (!sure) {
      inside.push_back({maybe->first, maybe->second, false});
      return inside;
    }
    if (maybe->first < sure->first) inside.push_back({maybe->first, sure->first, false});
    inside.push_back({sure->first, sure->second, true});
    if (sure->second < maybe->second) inside.push_back({sure->second, maybe->second, false});
    return inside;
  }
  const bool byGround = ground != nullptr && aboveGround;
  const std::size_t pieces = byGround ? ground->size() : 1;
  for (std::size_t p = 0; p < pieces; ++p) {
    const double n = static_cast<double>(pieces), at = static_cast<double>(p);
    const double from = std::max(stretch.enter, row.metres * at / n);
    const double to = std::min(stretch.leave, row.metres * (at + 1) / n);
    const GroundFeet under = byGround ? (*ground)[p] : GroundFeet{};
    const auto part = within(from, to, start, slope, floorFeet(space.lower, under.lowest),
                             ceilingFeet(space.upper, under.highest));
    if (part) addInside(inside, part->first, part->second, true);
  }
  return inside;
}

// How the cell names an airspace a row is in, from `enter` to `leave`.
std::string entryText(const airspace::Airspace& space, const Inside& part) {
  std::string text =
      space.kind + " " + space.name + " (" + space.lower.text + "-" + space.upper.text;
  if (!space.activations.empty()) {
    text += ", active ";
    for (std::size_t k = 0; k < space.activations.size(); ++k) {
      if (k != 0) text += " and ";
      text += space.activations[k];
    }
  }
  if (!part.placed) text += ", not placed";
  return text + ", " + alongText(part.from) + "-" + alongText(part.to) + " nm)";
}

}  // namespace

text::Result<AirspaceColumns> airspaceColumns(const AirspaceRequest& request,
                                              const std::vector<rows::RouteRow>& rows,
                                              const std::vector<PlannedFeet>& planned,
                                              const std::vector<std::vector<GroundFeet>>* ground) {
  auto read = readAirspaceFiles(request.given);
  if (!read) return read.error();
  const AirspaceFiles& files = *read;
  AirspaceColumns made{{"airspace", "", std::vector<std::string>(rows.size())}, files.notes};
  bool unplaced = false;
  // The shapes searched through their boxes, the index built once.
  std::vector<const std::vector<nav::GeoPoint>*> polygons;
  std::vector<spatial::Box> bounds;
  polygons.reserve(files.airspaces.size());
  bounds.reserve(files.airspaces.size());
  for (const airspace::Airspace& space : files.airspaces) {
    polygons.push_back(&space.polygon);
    bounds.push_back(space.bounds);
  }
  airspace::ShapeSearch search(std::move(polygons), bounds);
  for (std::size_t k = 0; k < rows.size(); ++k) {
    const rows::RouteRow& row = rows[k];
    const std::vector<nav::GeoPoint> places = rowPlaces(row, request.path);
    const double highestGround = k < request.moraFeet.size() && request.moraFeet[k]
                                     ? *request.moraFeet[k]
                                     : kHighestGroundFeet;
    std::string& cell = made.column.perLeg[k];
    for (const auto& [shape, stretches] : search.stretchesInside(places, row.metres)) {
      const airspace::Airspace& space = files.airspaces[shape];
      for (const airspace::Stretch& stretch : stretches) {
        for (const Inside& part :
             insideLimits(space, stretch, row, planned[k],
                          ground != nullptr ? &(*ground)[k] : nullptr, highestGround)) {
          if (!cell.empty()) cell += "; ";
          cell += entryText(space, part);
          unplaced = unplaced || !part.placed;
        }
      }
    }
  }
  if (unplaced) {
    made.notes.push_back(
        "--airspace: without --terrain, an airspace whose floor or ceiling is above the ground "
        "is \"not placed\" where the ground could put the flight in it or out: --terrain "
        "places them");
  }
  return made;
}

}  // namespace vantorel::flight
