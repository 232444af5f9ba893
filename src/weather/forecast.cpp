#include "weather/forecast.hpp"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <map>
#include <set>

#include "nav/atmosphere.hpp"
#include "plan/units.hpp"
#include "platform/isolated.hpp"
#include "text/quote.hpp"
#include "weather/brackets.hpp"
#include "weather/grib_file.hpp"

namespace vantorel::weather {
namespace {

constexpr double kNoteFeet = 2000;  // how far below the lowest level its values are used
constexpr double kSampleNauticalMiles = 5;

// How a request is answered from a file's fields: the validity times and
// each sample point's levels and grid cell, the fields that gives, and the
// notes to say; found from the file's index alone.
struct Plan {
  std::vector<TimeBracket> times;      // one per sample point, in order
  std::vector<LevelBracket> brackets;  // likewise
  std::vector<GridCell> cells;         // likewise
  std::vector<FieldKey> fields;        // the fields needed, in the order they are checked
  std::set<double> levels;             // the file's wind levels, pascals
  bool temperatures = false;           // whether every needed temperature is in the file
  std::vector<std::string> notes;
};

text::Result<Plan> planFor(const ForecastRequest& request, const Grid& grid,
                           const std::map<FieldKey, std::size_t>& messages) {
  std::set<std::int64_t> times;
  Plan plan;
  std::set<double>& levels = plan.levels;
  for (const auto& [key, message] : messages) {
    if (key.kind == 'u') {
      times.insert(key.minute);
      levels.insert(key.pascals);
    }
    plan.temperatures = plan.temperatures || key.kind == 't';
  }
  // The times: one validity time, or the two around the flight's, or
  // around each point's.  Of the notes that a single validity time serves
  // the flight, the one of the point farthest from it is said.
  std::optional<TimeBracket> farthest;
  std::map<std::optional<std::int64_t>, TimeBracket> found;  // by the time asked for
  for (const LegSamples& leg : request.legs) {
    for (std::size_t k = 0; k < leg.points.size(); ++k) {
      const std::optional<std::int64_t> minute =
          leg.minutes.empty() ? request.minute : std::optional(leg.minutes[k]);
      if (const auto known = found.find(minute); known != found.end()) {
        plan.times.push_back(known->second);
        continue;
      }
      const auto bracketed = timeBracket(times, minute, request.file, request.timeName);
      if (!bracketed) return bracketed.error();
      const TimeBracket& time = *bracketed;
      if (time.note && (!farthest || std::llabs(time.minute - time.before) >
                                         std::llabs(farthest->minute - farthest->before))) {
        farthest = time;
      }
      found.emplace(minute, time);
      plan.times.push_back(time);
    }
  }
  if (farthest) plan.notes.push_back(*farthest->note);

  // Each sample point's levels.  A leg is named at its lowest (highest)
  // point when any of it lies below (above) the file's levels.
  const double lowest = *levels.rbegin();
  const auto levelList = [&] {
    return text::joined(std::vector<double>(levels.rbegin(), levels.rend()), levelText);
  };
  std::vector<LevelBracket>& brackets = plan.brackets;
  std::size_t below = 0;
  for (std::size_t i = 0; i < request.legs.size(); ++i) {
    const LegSamples& leg = request.legs[i];
    const auto [low, high] =
        std::minmax_element(leg.altitudesFeet.begin(), leg.altitudesFeet.end());
    bool legBelow = false;
    for (const double feet : leg.altitudesFeet) {
      const double p = nav::pressureAtAltitude(feet);
      const std::optional<LevelBracket> bracket = levelBracket(levels, p);
      if (!bracket) {
        return text::Failure{"leg " + std::to_string(i + 1) + " at " +
                             std::to_string(std::lround(*high)) +
                             " ft lies above the forecast's highest level; the file holds " +
                             levelList() + levelsToAdd(nav::pressureAtAltitude(*high), levels)};
      }
      if (p > lowest) {
        const double lowestFeet = nav::altitudeOfPressure(lowest);
        if (lowestFeet - *low > kNoteFeet) {
          return text::Failure{
              "leg " + std::to_string(i + 1) + " at " + std::to_string(std::lround(*low)) +
              " ft lies more than 2000 ft below the forecast's lowest level; the file holds " +
              levelList() + levelsToAdd(nav::pressureAtAltitude(*low), levels)};
        }
        if (!legBelow && below++ == 0) {
          char text[160];
          std::snprintf(text, sizeof text,
                        "leg %zu at %ld ft lies below the forecast's lowest level, %s (%ld ft): "
                        "that level's wind is used",
                        i + 1, std::lround(*low), levelText(lowest).c_str(),
                        std::lround(lowestFeet));
          plan.notes.push_back(text);
        }
        legBelow = true;
      }
      brackets.push_back(*bracket);
    }
  }
  if (below > 1) {
    plan.notes.back() += " (and for " + std::to_string(below - 1) + " more legs)";
  }

  // Where each sample point lies in the grid.
  for (std::size_t i = 0; i < request.legs.size(); ++i) {
    for (const nav::GeoPoint& p : request.legs[i].points) {
      const std::optional<GridCell> c = cellOf(grid, p);
      if (!c) {
        char text[200];
        std::snprintf(text, sizeof text,
                      "leg %zu lies outside the forecast's area (latitudes %g to %g, "
                      "longitudes %g to %g)",
                      i + 1, grid.latitude1, grid.latitude2, grid.longitude1, grid.longitude2);
        return text::Failure{request.file + ": " + text};
      }
      plan.cells.push_back(*c);
    }
  }

  // The fields those need.
  std::set<FieldKey> seen;
  for (std::size_t point = 0; point < plan.brackets.size(); ++point) {
    const LevelBracket& b = plan.brackets[point];
    const TimeBracket& time = plan.times[point];
    for (const double level : {b.lower, b.upper}) {
      for (const std::int64_t t : {time.before, time.after}) {
        for (const char kind : {'u', 'v', 't'}) {
          const FieldKey key{kind, level, t};
          if (!seen.insert(key).second) continue;
          if (messages.count(key) == 0) {
            if (kind == 't') {
              plan.temperatures = false;
              continue;
            }
            return text::Failure{request.file + ": no " + std::string(1, kind) + " field at " +
                                 levelText(level) + " valid " + validityText(t)};
          }
          plan.fields.push_back(key);
        }
      }
    }
  }
  return plan;
}

// The grid points around every leg of `request`.
std::vector<GridNode> nodesOf(const ForecastRequest& request, const Grid& grid) {
  std::vector<GridNode> nodes;
  for (const LegSamples& leg : request.legs) {
    if (leg.points.empty()) continue;
    const std::vector<GridNode> along =
        nodesAlong(grid, leg.points.front(), leg.points.back(), request.path);
    nodes.insert(nodes.end(), along.begin(), along.end());
  }
  std::sort(nodes.begin(), nodes.end());
  nodes.erase(std::unique(nodes.begin(), nodes.end()), nodes.end());
  return nodes;
}

// Every field of the kinds the plan reads at its levels and times, and at
// those between and around the request's other altitudes: what requests
// along the same legs, within those altitudes and the same times, can need.
std::vector<FieldKey> fieldsToRead(const Plan& plan, const ForecastRequest& request,
                                   const std::map<FieldKey, std::size_t>& messages) {
  if (plan.fields.empty()) return {};
  double lowest = plan.fields.front().pascals, highest = lowest;
  for (const FieldKey& key : plan.fields) {
    lowest = std::max(lowest, key.pascals);
    highest = std::min(highest, key.pascals);
  }
  for (const double feet : request.alsoFeet) {
    if (const auto b = levelBracket(plan.levels, nav::pressureAtAltitude(feet))) {
      lowest = std::max(lowest, b->lower);
      highest = std::min(highest, b->upper);
    }
  }
  // The times: those the points lie between, and when each point has its
  // own, every later one too, which a slower flight can reach.
  std::int64_t first = plan.times.front().before, last = plan.times.front().after;
  for (const TimeBracket& t : plan.times) {
    first = std::min(first, t.before);
    last = std::max(last, t.after);
  }
  const bool ownTimes = std::any_of(request.legs.begin(), request.legs.end(),
                                    [](const LegSamples& leg) { return !leg.minutes.empty(); });
  std::vector<FieldKey> read;
  for (const auto& [key, message] : messages) {
    if (key.pascals <= lowest && key.pascals >= highest && key.minute >= first &&
        (ownTimes || key.minute <= last) && (key.kind != 't' || plan.temperatures)) {
      read.push_back(key);
    }
  }
  return read;
}

std::string hex(double v) {
  char text[48];
  std::snprintf(text, sizeof text, "%a", v);
  return text;
}

std::optional<double> fromHex(std::string_view text) {
  double v = 0;
  bool negative = !text.empty() && text.front() == '-';
  if (negative) text.remove_prefix(1);
  if (text.starts_with("0x")) text.remove_prefix(2);
  const auto [end, error] =
      std::from_chars(text.data(), text.data() + text.size(), v, std::chars_format::hex);
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return negative ? -v : v;
}

// A part as the child hands it to the parent: its header in lines of text,
// then the values as the bytes of doubles.
std::string partText(const ForecastPart& part) {
  const Grid& g = part.grid;
  std::string out = "grid " + std::to_string(g.ni) + " " + std::to_string(g.nj) + " " +
                    hex(g.latitude1) + " " + hex(g.longitude1) + " " + hex(g.latitude2) + " " +
                    hex(g.longitude2) + " " + std::to_string(g.iNegative) + " " +
                    std::to_string(g.jPositive) + " " + std::to_string(g.jConsecutive) + "\n";
  const auto keyText = [](const FieldKey& key) {
    return std::string(1, key.kind) + " " + hex(key.pascals) + " " + std::to_string(key.minute);
  };
  for (const auto& [key, message] : part.messages) {
    out += "field " + keyText(key) + " " + std::to_string(message) + "\n";
  }
  out += "nodes " + std::to_string(part.nodes.size()) + "\n";
  for (const GridNode& n : part.nodes) {
    out += std::to_string(n.i) + " " + std::to_string(n.j) + "\n";
  }
  for (const auto& [key, values] : part.values) out += "read " + keyText(key) + "\n";
  out += "values\n";
  for (const auto& [key, values] : part.values) {
    out.append(reinterpret_cast<const char*>(values.data()), values.size() * sizeof(double));
  }
  return out;
}

// Reads the words of a line of partText, each as a number.
class Words {
 public:
  explicit Words(std::string_view line) : rest_(line) {}
  std::string_view next() {
    const std::size_t end = std::min(rest_.find(' '), rest_.size());
    const std::string_view word = rest_.substr(0, end);
    rest_.remove_prefix(std::min(end + 1, rest_.size()));
    return word;
  }
  template <typename T>
  std::optional<T> whole() {
    const std::string_view word = next();
    T v{};
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), v);
    if (error != std::errc() || end != word.data() + word.size() || word.empty()) {
      return std::nullopt;
    }
    return v;
  }
  std::optional<double> real() { return fromHex(next()); }
  std::optional<FieldKey> key() {
    const std::string_view kind = next();
    const auto pascals = real();
    const auto minute = whole<std::int64_t>();
    if (kind.size() != 1 || !pascals || !minute) return std::nullopt;
    return FieldKey{kind[0], *pascals, *minute};
  }
  bool done() const { return rest_.empty(); }

 private:
  std::string_view rest_;
};

// The part partText wrote, or empty when the text is not one.
std::optional<ForecastPart> partOf(std::string_view text, const std::string& file) {
  ForecastPart part;
  part.file = file;
  std::vector<FieldKey> read;
  std::size_t nodes = 0;
  bool gridRead = false;
  for (;;) {
    const std::size_t end = text.find('\n');
    if (end == std::string_view::npos) return std::nullopt;
    const std::string_view line = text.substr(0, end);
    text.remove_prefix(end + 1);
    if (line == "values") break;
    Words words(line);
    const std::string_view what = words.next();
    if (what == "grid") {
      const auto ni = words.whole<long>(), nj = words.whole<long>();
      const auto lat1 = words.real(), lon1 = words.real(), lat2 = words.real(), lon2 = words.real();
      const auto iNegative = words.whole<long>(), jPositive = words.whole<long>(),
                 jConsecutive = words.whole<long>();
      if (!ni || !nj || !lat1 || !lon1 || !lat2 || !lon2 || !iNegative || !jPositive ||
          !jConsecutive) {
        return std::nullopt;
      }
      part.grid = {*ni, *nj, *lat1, *lon1, *lat2, *lon2, *iNegative, *jPositive, *jConsecutive};
      gridRead = true;
    } else if (what == "field") {
      const auto key = words.key();
      const auto message = words.whole<std::size_t>();
      if (!key || !message) return std::nullopt;
      part.messages.emplace(*key, *message);
    } else if (what == "nodes") {
      const auto count = words.whole<std::size_t>();
      if (!count || *count > text.size()) return std::nullopt;
      nodes = *count;
      part.nodes.reserve(nodes);
      for (std::size_t k = 0; k < nodes; ++k) {
        const std::size_t stop = text.find('\n');
        if (stop == std::string_view::npos) return std::nullopt;
        Words node(text.substr(0, stop));
        text.remove_prefix(stop + 1);
        const auto i = node.whole<std::size_t>(), j = node.whole<std::size_t>();
        if (!i || !j) return std::nullopt;
        part.nodes.push_back({*i, *j});
      }
    } else if (what == "read") {
      const auto key = words.key();
      if (!key) return std::nullopt;
      read.push_back(*key);
    } else {
      return std::nullopt;
    }
    if (!words.done()) return std::nullopt;
  }
  if (!gridRead || text.size() != read.size() * nodes * sizeof(double)) return std::nullopt;
  for (const FieldKey& key : read) {
    std::vector<double> values(nodes);
    std::memcpy(values.data(), text.data(), nodes * sizeof(double));
    text.remove_prefix(nodes * sizeof(double));
    part.values.emplace(key, std::move(values));
  }
  return part;
}

}  // namespace

LegSamples legSamples(nav::GeoPoint from, nav::GeoPoint to, nav::LegPath path, double metres,
                      double fromFeet, double toFeet) {
  const auto parts = static_cast<std::size_t>(
      std::max(1.0, std::ceil(metres / plan::kMetresPerNauticalMile / kSampleNauticalMiles)));
  LegSamples samples;
  samples.points = nav::pointsAlong(from, to, path, parts);
  for (std::size_t k = 0; k <= parts; ++k) {
    const double share = static_cast<double>(k) / static_cast<double>(parts);
    samples.weights.push_back((k == 0 || k == parts ? 0.5 : 1.0) / static_cast<double>(parts));
    samples.altitudesFeet.push_back(k == parts ? toFeet : fromFeet + (toFeet - fromFeet) * share);
  }
  return samples;
}

text::Result<ForecastPart> readForecastPart(const ForecastRequest& request) {
  prepareEcCodes();
  const File f(request.file);
  if (!f.get()) return text::Failure{text::inputFailure(request.file, errno)};
  auto indexed = indexGrib(f.get(), request.file);
  if (!indexed) return indexed.error();
  const GribIndex& index = *indexed;
  ForecastPart part{request.file, index.grid, {}, {}, {}};
  for (const auto& [key, place] : index.fields) part.messages.emplace(key, place.number);
  // What the index alone can say is said before any field is decoded.
  auto planned = planFor(request, part.grid, part.messages);
  if (!planned) return planned.error();
  part.nodes = nodesOf(request, part.grid);
  for (const FieldKey& key : fieldsToRead(*planned, request, part.messages)) {
    auto values = decodeAt(f.get(), index.fields.at(key), part.grid, part.nodes, request.file);
    if (!values) return values.error();
    part.values.emplace(key, *std::move(values));
  }
  return part;
}

text::Result<ForecastPart> readForecastPartIsolated(const ForecastRequest& request) {
  const platform::IsolatedResult result = platform::runIsolated(
      [&] {
        const auto read = readForecastPart(request);
        if (!read) return "error " + read.error().message + "\n";
        return partText(*read);
      },
      {1024u * 1024 * 1024, 60});
  if (!result.output) {
    return text::Failure{request.file + ": ecCodes could not decode it: " + result.failure};
  }
  const std::string_view out = *result.output;
  if (out.starts_with("error ")) {
    return text::Failure{std::string(out.substr(6, out.find('\n') - 6))};
  }
  std::optional<ForecastPart> part = partOf(out, request.file);
  if (!part) return text::Failure{request.file + ": the forecast's reader answered nonsense"};
  return *std::move(part);
}

text::Result<Forecast> weatherAlong(const ForecastPart& part, const ForecastRequest& request) {
  auto planned = planFor(request, part.grid, part.messages);
  if (!planned) return planned.error();
  const Plan& plan = *planned;

  // Each needed field's value at each sample point, from the four grid
  // points around it.
  std::map<FieldKey, std::vector<double>> sampled;
  const auto nodeIndex = [&](std::size_t i, std::size_t j) -> std::optional<std::size_t> {
    const auto at = std::lower_bound(part.nodes.begin(), part.nodes.end(), GridNode{i, j});
    if (at == part.nodes.end() || !(*at == GridNode{i, j})) return std::nullopt;
    return static_cast<std::size_t>(at - part.nodes.begin());
  };
  // Where each cell's four points are among the part's.
  std::vector<std::array<std::size_t, 4>> corners;
  corners.reserve(plan.cells.size());
  for (const GridCell& c : plan.cells) {
    const auto n00 = nodeIndex(c.i0, c.j0), n10 = nodeIndex(c.i1, c.j0),
               n01 = nodeIndex(c.i0, c.j1), n11 = nodeIndex(c.i1, c.j1);
    if (!n00 || !n10 || !n01 || !n11) {
      return text::Failure{part.file + ": the forecast was read for other places"};
    }
    corners.push_back({*n00, *n10, *n01, *n11});
  }
  for (const FieldKey& key : plan.fields) {
    const auto values = part.values.find(key);
    if (values == part.values.end()) {
      return text::Failure{part.file + ": the forecast was read for other altitudes or times"};
    }
    const std::string where = part.file + ": message " + std::to_string(part.messages.at(key));
    std::vector<double> atPoints;
    atPoints.reserve(plan.cells.size());
    for (std::size_t point = 0; point < plan.cells.size(); ++point) {
      const GridCell& c = plan.cells[point];
      const auto& [n00, n10, n01, n11] = corners[point];
      const double v00 = values->second[n00], v10 = values->second[n10], v01 = values->second[n01],
                   v11 = values->second[n11];
      for (const double v : {v00, v10, v01, v11}) {
        if (!(std::fabs(v) < kMissing / 2)) {
          return text::Failure{where + ": a missing value at a grid point around the route"};
        }
      }
      atPoints.push_back((1 - c.fx) * (1 - c.fy) * v00 + c.fx * (1 - c.fy) * v10 +
                         (1 - c.fx) * c.fy * v01 + c.fx * c.fy * v11);
    }
    sampled.emplace(key, std::move(atPoints));
  }

  const bool temperatures = plan.temperatures;
  const std::vector<LevelBracket>& brackets = plan.brackets;
  Forecast forecast{{}, plan.times.empty() ? 0 : plan.times.front().minute, plan.notes};
  std::size_t first = 0;  // the leg's first sample point
  for (std::size_t i = 0; i < request.legs.size(); ++i) {
    const LegSamples& leg = request.legs[i];
    const auto value = [&](char kind, std::size_t point) {
      const LevelBracket& b = brackets[point];
      const TimeBracket& time = plan.times[point];
      const auto at = [&](double level, std::int64_t t) {
        return sampled.at({kind, level, t})[point];
      };
      const auto inTime = [&](double level) {
        return at(level, time.before) +
               time.weight * (at(level, time.after) - at(level, time.before));
      };
      return inTime(b.upper) + lowerWeight(b) * (inTime(b.lower) - inTime(b.upper));
    };
    LegWeather weather{0, 0, std::nullopt};
    double kelvin = 0;
    for (std::size_t k = 0; k < leg.points.size(); ++k) {
      weather.u += leg.weights[k] * value('u', first + k);
      weather.v += leg.weights[k] * value('v', first + k);
      if (temperatures) kelvin += leg.weights[k] * value('t', first + k);
    }
    if (temperatures) weather.kelvin = kelvin;
    forecast.legs.push_back(weather);
    first += leg.points.size();
  }
  return forecast;
}

}  // namespace vantorel::weather
