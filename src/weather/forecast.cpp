#include "weather/forecast.hpp"

#include <eccodes.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <map>
#include <set>
#include <tuple>

#include "nav/atmosphere.hpp"
#include "plan/instant.hpp"
#include "plan/units.hpp"
#include "platform/isolated.hpp"
#include "text/diagnostics.hpp"
#include "text/quote.hpp"
#include "text/time_text.hpp"

namespace vantorel::weather {
namespace {

// The most values in one field: a global grid of 0.05 degrees and more.
constexpr long kMaxValues = 30'000'000;
constexpr double kMissing = 1e30;   // stands for a missing value while decoding
constexpr double kNoteFeet = 2000;  // how far below the lowest level its values are used
constexpr double kSampleNauticalMiles = 5;
// How far from a file's one validity time a flight may be and still take it.
constexpr std::int64_t kNearbyMinutes = 3 * 60;
// The isobaric levels weather centres publish (GFS's), hPa, highest
// pressure first: what a file missing an altitude's levels is told to add.
constexpr double kPublishedLevels[] = {1000, 975, 950, 925, 900, 850, 800, 750, 700, 650, 600,
                                       550,  500, 450, 400, 350, 300, 250, 200, 150, 100};

struct Grid {
  long ni = 0, nj = 0;
  double latitude1 = 0, longitude1 = 0, latitude2 = 0, longitude2 = 0;
  long iNegative = 0, jPositive = 0, jConsecutive = 0;
  bool operator==(const Grid&) const = default;
};

struct FieldKey {
  char kind;  // 'u', 'v' or 't'
  double pascals;
  std::int64_t minute;
  bool operator<(const FieldKey& o) const {
    return std::tie(kind, pascals, minute) < std::tie(o.kind, o.pascals, o.minute);
  }
};

// Where a field is: its message, and its place in the message, which may
// hold several (NCEP pairs each level's u and v); every field shares the
// file's one grid.
struct FieldHeader {
  off_t offset;
  std::size_t number;  // the message's place in the file, from 1
  std::size_t field;   // the field's place in the message, from 0
};

class File {
 public:
  explicit File(const std::string& path) : f_(std::fopen(path.c_str(), "rb")) {}
  ~File() {
    if (f_) std::fclose(f_);
  }
  File(const File&) = delete;
  File& operator=(const File&) = delete;
  FILE* get() const { return f_; }

 private:
  FILE* f_;
};

class Handle {
 public:
  explicit Handle(codes_handle* h) : h_(h) {}
  ~Handle() {
    if (h_) codes_handle_delete(h_);
  }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  codes_handle* get() const { return h_; }
  void reset(codes_handle* h) {
    if (h_) codes_handle_delete(h_);
    h_ = h;
  }
  std::string text(const char* key) const {
    char value[128] = {};
    std::size_t length = sizeof value;
    if (codes_get_string(h_, key, value, &length) != 0) return {};
    return value;
  }
  std::optional<long> whole(const char* key) const {
    long value = 0;
    if (codes_get_long(h_, key, &value) != 0) return std::nullopt;
    return value;
  }
  std::optional<double> real(const char* key) const {
    double value = 0;
    if (codes_get_double(h_, key, &value) != 0) return std::nullopt;
    return value;
  }

 private:
  codes_handle* h_;
};

std::string levelText(double pascals) {
  char text[32];
  if (std::fmod(pascals, 100) == 0) {
    std::snprintf(text, sizeof text, "%.0f hPa", pascals / 100);
  } else {
    std::snprintf(text, sizeof text, "%.0f Pa", pascals);
  }
  return text;
}

std::string timeText(std::int64_t minute) { return plan::instantText(plan::instantAt(minute)); }

// The clock time of a minute, "13:30Z", and a span of minutes, "1:30".
std::string clockText(std::int64_t minute) {
  return std::string(text::clock(plan::instantAt(minute).minute, true).view());
}
std::string spanText(std::int64_t minutes) {
  return std::string(text::hoursAndMinutes(minutes).view());
}

// The published levels a file needs besides its own to reach a pressure
// beyond them: those between its nearest level and the first at or beyond
// the pressure, e.g. "900 hPa, 925 hPa, 950 hPa".
std::string levelsToAdd(double pascals, const std::set<double>& levels) {
  const double lowest = *levels.rbegin(), highest = *levels.begin();
  std::vector<double> add;
  if (pascals > lowest) {
    for (auto level = std::rbegin(kPublishedLevels); level != std::rend(kPublishedLevels);
         ++level) {
      const double at = *level * 100;
      if (at <= lowest) continue;
      add.push_back(at);
      if (at >= pascals) break;
    }
  } else {
    for (const double level : kPublishedLevels) {
      const double at = level * 100;
      if (at >= highest) continue;
      add.push_back(at);
      if (at <= pascals) break;
    }
  }
  if (add.empty()) return "";
  return ": add " + text::joined(add, levelText);
}

// Where a place lies in the grid: the four points around it and the
// weights of the farther ones.
struct Cell {
  std::size_t i0, i1, j0, j1;
  double fx, fy;
};

std::optional<Cell> cellOf(const Grid& g, nav::GeoPoint p) {
  const double dLongitude = [&] {
    double span = g.iNegative ? g.longitude1 - g.longitude2 : g.longitude2 - g.longitude1;
    span = std::fmod(span, 360.0);
    if (span < 0) span += 360;
    return g.ni > 1 ? span / static_cast<double>(g.ni - 1) : 0.0;
  }();
  const double dLatitude =
      g.nj > 1 ? std::fabs(g.latitude2 - g.latitude1) / static_cast<double>(g.nj - 1) : 0.0;
  if (dLongitude <= 0 || dLatitude <= 0) return std::nullopt;
  const bool global = std::fabs(dLongitude * static_cast<double>(g.ni) - 360) < 1e-6;
  double x =
      std::fmod(g.iNegative ? g.longitude1 - p.longitude : p.longitude - g.longitude1, 360.0);
  if (x < 0) x += 360;
  x /= dLongitude;
  const double last = static_cast<double>(g.ni - 1);
  if (!global && x > last + 1e-9) return std::nullopt;
  const double y = (g.jPositive ? p.latitude - g.latitude1 : g.latitude1 - p.latitude) / dLatitude;
  if (y < -1e-9 || y > static_cast<double>(g.nj - 1) + 1e-9) return std::nullopt;
  Cell c{};
  const double fx0 = std::floor(x), fy0 = std::floor(std::max(0.0, y));
  c.i0 = static_cast<std::size_t>(fx0) % static_cast<std::size_t>(g.ni);
  c.i1 = global ? (c.i0 + 1) % static_cast<std::size_t>(g.ni)
                : std::min(c.i0 + 1, static_cast<std::size_t>(g.ni - 1));
  c.j0 = std::min(static_cast<std::size_t>(fy0), static_cast<std::size_t>(g.nj - 1));
  c.j1 = std::min(c.j0 + 1, static_cast<std::size_t>(g.nj - 1));
  c.fx = std::min(1.0, x - fx0);
  c.fy = std::min(1.0, std::max(0.0, y) - fy0);
  if (c.i1 == c.i0) c.fx = 0;
  if (c.j1 == c.j0) c.fy = 0;
  return c;
}

// The levels a leg is interpolated between, pressures descending: one
// level (the lowest, when the leg is a little below it) or two.
struct Bracket {
  double lower, upper;  // pascals; equal for one level
  double pascals;       // the point's own pressure
};

struct Read {
  std::map<FieldKey, FieldHeader> fields;
  Grid grid;
  bool temperatures = false;
};

std::variant<Read, std::string> indexFile(FILE* f, const std::string& file) {
  Read read;
  std::size_t number = 0, inMessage = 0;
  off_t previous = -1;
  bool first = true;
  for (;;) {
    int error = 0;
    Handle h(codes_handle_new_from_file(nullptr, f, PRODUCT_GRIB, &error));
    if (!h.get()) {
      if (error != 0) {
        return file + ": not a readable GRIB file (message " + std::to_string(number + 1) + ": " +
               codes_get_error_message(error) + ")";
      }
      break;
    }
    off_t offset = 0;
    codes_get_message_offset(h.get(), &offset);
    if (offset != previous) {
      ++number;
      inMessage = 0;
      previous = offset;
    } else {
      ++inMessage;
    }
    const std::string level = h.text("typeOfLevel");
    const std::string name = h.text("shortName");
    if ((level != "isobaricInhPa" && level != "isobaricInPa") ||
        (name != "u" && name != "v" && name != "t")) {
      continue;  // fields on other levels, and other quantities, are not needed
    }
    const std::string where = file + ": message " + std::to_string(number) + " (" + name + ")";
    const std::string gridType = h.text("gridType");
    if (gridType != "regular_ll") {
      return where + ": a grid of type " + gridType +
             "; only regular latitude/longitude grids (regular_ll) are read";
    }
    const auto ni = h.whole("Ni"), nj = h.whole("Nj"), points = h.whole("numberOfDataPoints");
    const auto lat1 = h.real("latitudeOfFirstGridPointInDegrees"),
               lon1 = h.real("longitudeOfFirstGridPointInDegrees"),
               lat2 = h.real("latitudeOfLastGridPointInDegrees"),
               lon2 = h.real("longitudeOfLastGridPointInDegrees");
    const auto iNegative = h.whole("iScansNegatively"), jPositive = h.whole("jScansPositively"),
               jConsecutive = h.whole("jPointsAreConsecutive");
    const auto levelValue = h.whole("level");
    const auto date = h.whole("validityDate"), time = h.whole("validityTime");
    if (!ni || !nj || !points || !lat1 || !lon1 || !lat2 || !lon2 || !iNegative || !jPositive ||
        !jConsecutive || !levelValue || !date || !time) {
      return where + ": its headers are incomplete";
    }
    if (*ni < 2 || *nj < 2 || *points != *ni * *nj || *points > kMaxValues || *jConsecutive != 0) {
      return where + ": a grid of " + std::to_string(*ni) + " by " + std::to_string(*nj) +
             " points claiming " + std::to_string(*points) + " values";
    }
    const Grid g{*ni, *nj, *lat1, *lon1, *lat2, *lon2, *iNegative, *jPositive, *jConsecutive};
    const double pascals = static_cast<double>(*levelValue) * (level == "isobaricInhPa" ? 100 : 1);
    const std::int64_t minute = plan::minutesSinceEpoch(plan::Instant{
        static_cast<std::int32_t>(*date / 10000), static_cast<std::int32_t>(*date / 100 % 100),
        static_cast<std::int32_t>(*date % 100),
        static_cast<std::int32_t>(*time / 100 * 60 + *time % 100)});
    if (first) {
      read.grid = g;
      first = false;
    } else if (!(g == read.grid)) {
      return where + ": its grid differs from the other fields'";
    }
    const FieldKey key{name[0], pascals, minute};
    if (read.fields.count(key) != 0) {
      return where + ": a second " + name + " field at " + levelText(pascals) + " valid " +
             timeText(minute);
    }
    read.fields.emplace(key, FieldHeader{offset, number, inMessage});
    read.temperatures = read.temperatures || name == "t";
  }
  if (number == 0) return file + ": not a GRIB file: it holds no GRIB message";
  const auto has = [&](char kind) {
    return std::any_of(read.fields.begin(), read.fields.end(),
                       [&](const auto& field) { return field.first.kind == kind; });
  };
  for (const char kind : {'u', 'v'}) {
    if (!has(kind)) {
      return file + ": no " + std::string(1, kind) +
             " wind on isobaric levels of a regular latitude/longitude grid";
    }
  }
  return read;
}

// The values of one field at every sample point.
std::variant<std::vector<double>, std::string> sample(FILE* f, const FieldHeader& field,
                                                      const Grid& grid,
                                                      const std::vector<Cell>& cells,
                                                      const std::string& file) {
  const std::string where = file + ": message " + std::to_string(field.number);
  if (fseeko(f, field.offset, SEEK_SET) != 0) return where + ": cannot be read again";
  codes_grib_multi_support_reset_file(nullptr, f);
  int error = 0;
  Handle h(codes_handle_new_from_file(nullptr, f, PRODUCT_GRIB, &error));
  for (std::size_t k = 0; k < field.field && h.get(); ++k) {
    h.reset(codes_handle_new_from_file(nullptr, f, PRODUCT_GRIB, &error));
  }
  if (!h.get()) return where + ": " + (error ? codes_get_error_message(error) : "gone");
  codes_set_double(h.get(), "missingValue", kMissing);
  std::size_t size = 0;
  if (codes_get_size(h.get(), "values", &size) != 0 ||
      size != static_cast<std::size_t>(grid.ni * grid.nj)) {
    return where + ": its values do not fill its grid";
  }
  std::vector<double> values(size);
  if (const int e = codes_get_double_array(h.get(), "values", values.data(), &size); e != 0) {
    return where + ": its values cannot be decoded: " + codes_get_error_message(e);
  }
  std::vector<double> sampled;
  sampled.reserve(cells.size());
  const auto ni = static_cast<std::size_t>(grid.ni);
  for (const Cell& c : cells) {
    const double v00 = values[c.j0 * ni + c.i0], v10 = values[c.j0 * ni + c.i1],
                 v01 = values[c.j1 * ni + c.i0], v11 = values[c.j1 * ni + c.i1];
    for (const double v : {v00, v10, v01, v11}) {
      if (!(std::fabs(v) < kMissing / 2)) {
        return where + ": a missing value at a grid point around the route";
      }
    }
    sampled.push_back((1 - c.fx) * (1 - c.fy) * v00 + c.fx * (1 - c.fy) * v10 +
                      (1 - c.fx) * c.fy * v01 + c.fx * c.fy * v11);
  }
  return sampled;
}

// ecCodes' own checks end the reading, not the program: the parent reports
// the child's status.
void stopOnAssertion(const char*) { std::_Exit(4); }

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

}  // namespace

LegSamples legSamples(nav::GeoPoint from, nav::GeoPoint to, nav::LegPath path, double metres,
                      double fromFeet, double toFeet) {
  const auto parts = static_cast<std::size_t>(std::max(
      1.0, std::ceil(metres / plan::metres(plan::DistanceUnit::nm) / kSampleNauticalMiles)));
  LegSamples samples;
  samples.points = nav::pointsAlong(from, to, path, parts);
  for (std::size_t k = 0; k <= parts; ++k) {
    const double share = static_cast<double>(k) / static_cast<double>(parts);
    samples.weights.push_back((k == 0 || k == parts ? 0.5 : 1.0) / static_cast<double>(parts));
    samples.altitudesFeet.push_back(k == parts ? toFeet : fromFeet + (toFeet - fromFeet) * share);
  }
  return samples;
}

std::variant<Forecast, std::string> readForecast(const ForecastRequest& request) {
  codes_set_codes_assertion_failed_proc(stopOnAssertion);
  // Every field of a message that holds several.
  codes_grib_multi_support_on(nullptr);
  const File f(request.file);
  if (!f.get()) return text::inputFailure(request.file, errno);
  auto indexed = indexFile(f.get(), request.file);
  if (auto* problem = std::get_if<std::string>(&indexed)) return *problem;
  const Read& read = std::get<Read>(indexed);

  std::set<std::int64_t> times;
  std::set<double> levels;
  for (const auto& [key, field] : read.fields) {
    if (key.kind == 'u') {
      times.insert(key.minute);
      levels.insert(key.pascals);
    }
  }
  // The time: one validity time, or the two around the flight's.
  std::vector<std::string> notes;
  std::int64_t before = *times.begin(), after = before;
  if (!request.minute) {
    if (times.size() != 1) {
      return request.file + ": the file holds " + std::to_string(times.size()) +
             " validity times (" + text::joined(times, timeText) + "): give " +
             std::string(request.timeName);
    }
  } else if (times.size() == 1 && std::llabs(*request.minute - before) <= kNearbyMinutes) {
    // One forecast hour, downloaded for a flight near it: taken as it is.
    if (*request.minute != before) {
      notes.push_back("forecast valid " + clockText(before) + ", flight at " +
                      clockText(*request.minute) + ": " +
                      spanText(std::llabs(*request.minute - before)) + " from it");
    }
  } else {
    const auto next = times.lower_bound(*request.minute);
    if (next == times.end() || (*next != *request.minute && next == times.begin())) {
      return "the flight's time, " + timeText(*request.minute) + ", is outside the forecast's (" +
             text::joined(times, timeText) + ")" +
             (times.size() == 1 ? " and more than " + spanText(kNearbyMinutes) + " from it" : "");
    }
    after = *next;
    before = *next == *request.minute ? *next : *std::prev(next);
  }
  const std::int64_t minute = request.minute.value_or(before);
  const double timeWeight =
      after == before ? 0.0
                      : static_cast<double>(minute - before) / static_cast<double>(after - before);

  // Each sample point's levels.  A leg is named at its lowest (highest)
  // point when any of it lies below (above) the file's levels.
  const double lowest = *levels.rbegin(), highest = *levels.begin();
  const auto levelList = [&] {
    return text::joined(std::vector<double>(levels.rbegin(), levels.rend()), levelText);
  };
  std::vector<Bracket> brackets;  // one per sample point, in order
  std::size_t below = 0;
  for (std::size_t i = 0; i < request.legs.size(); ++i) {
    const LegSamples& leg = request.legs[i];
    const auto [low, high] =
        std::minmax_element(leg.altitudesFeet.begin(), leg.altitudesFeet.end());
    bool legBelow = false;
    for (const double feet : leg.altitudesFeet) {
      const double p = nav::pressureAtAltitude(feet);
      if (p > lowest) {
        const double lowestFeet = nav::altitudeOfPressure(lowest);
        if (lowestFeet - *low > kNoteFeet) {
          return "leg " + std::to_string(i + 1) + " at " + std::to_string(std::lround(*low)) +
                 " ft lies more than 2000 ft below the forecast's lowest level; the file holds " +
                 levelList() + levelsToAdd(nav::pressureAtAltitude(*low), levels);
        }
        if (!legBelow && below++ == 0) {
          char text[160];
          std::snprintf(text, sizeof text,
                        "leg %zu at %ld ft lies below the forecast's lowest level, %s (%ld ft): "
                        "that level's wind is used",
                        i + 1, std::lround(*low), levelText(lowest).c_str(),
                        std::lround(lowestFeet));
          notes.push_back(text);
        }
        legBelow = true;
        brackets.push_back({lowest, lowest, p});
      } else if (p < highest) {
        return "leg " + std::to_string(i + 1) + " at " + std::to_string(std::lround(*high)) +
               " ft lies above the forecast's highest level; the file holds " + levelList() +
               levelsToAdd(nav::pressureAtAltitude(*high), levels);
      } else {
        const auto upper = levels.lower_bound(p);  // the first level at or below p in pressure
        const double at = *upper;
        brackets.push_back(at == p ? Bracket{at, at, p} : Bracket{at, *std::prev(upper), p});
      }
    }
  }
  if (below > 1) {
    notes.back() += " (and for " + std::to_string(below - 1) + " more legs)";
  }

  // Where each sample point lies in the grid.
  std::vector<Cell> cells;
  for (std::size_t i = 0; i < request.legs.size(); ++i) {
    for (const nav::GeoPoint& p : request.legs[i].points) {
      const std::optional<Cell> c = cellOf(read.grid, p);
      if (!c) {
        char text[200];
        std::snprintf(text, sizeof text,
                      "leg %zu lies outside the forecast's area (latitudes %g to %g, "
                      "longitudes %g to %g)",
                      i + 1, read.grid.latitude1, read.grid.latitude2, read.grid.longitude1,
                      read.grid.longitude2);
        return request.file + ": " + text;
      }
      cells.push_back(*c);
    }
  }

  // Decode the fields the legs need, one at a time.
  std::map<FieldKey, std::vector<double>> sampled;
  bool temperatures = read.temperatures;
  for (const Bracket& b : brackets) {
    for (const double level : {b.lower, b.upper}) {
      for (const std::int64_t t : {before, after}) {
        for (const char kind : {'u', 'v', 't'}) {
          const FieldKey key{kind, level, t};
          if (sampled.count(key) != 0) continue;
          const auto found = read.fields.find(key);
          if (found == read.fields.end()) {
            if (kind == 't') {
              temperatures = false;
              continue;
            }
            return request.file + ": no " + std::string(1, kind) + " field at " + levelText(level) +
                   " valid " + timeText(t);
          }
          auto values = sample(f.get(), found->second, read.grid, cells, request.file);
          if (auto* problem = std::get_if<std::string>(&values)) return *problem;
          sampled.emplace(key, std::get<std::vector<double>>(std::move(values)));
        }
      }
    }
  }

  Forecast forecast{{}, minute, notes};
  std::size_t first = 0;  // the leg's first sample point
  for (std::size_t i = 0; i < request.legs.size(); ++i) {
    const LegSamples& leg = request.legs[i];
    const auto value = [&](char kind, std::size_t point) {
      const Bracket& b = brackets[point];
      const double levelWeight = b.lower == b.upper ? 0.0
                                                    : (std::log(b.pascals) - std::log(b.upper)) /
                                                          (std::log(b.lower) - std::log(b.upper));
      const auto at = [&](double level, std::int64_t t) {
        return sampled.at({kind, level, t})[point];
      };
      const auto inTime = [&](double level) {
        return at(level, before) + timeWeight * (at(level, after) - at(level, before));
      };
      return inTime(b.upper) + levelWeight * (inTime(b.lower) - inTime(b.upper));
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

std::variant<Forecast, std::string> readForecastIsolated(const ForecastRequest& request) {
  const platform::IsolatedResult result = platform::runIsolated(
      [&] {
        const auto read = readForecast(request);
        if (const auto* problem = std::get_if<std::string>(&read))
          return "error " + *problem + "\n";
        const Forecast& forecast = std::get<Forecast>(read);
        std::string out = "ok " + std::to_string(forecast.minute) + "\n";
        for (const std::string& note : forecast.notes) out += "note " + note + "\n";
        for (const LegWeather& w : forecast.legs) {
          out +=
              "leg " + hex(w.u) + " " + hex(w.v) + " " + (w.kelvin ? hex(*w.kelvin) : "-") + "\n";
        }
        return out;
      },
      {1024u * 1024 * 1024, 60});
  if (!result.output) {
    return request.file + ": ecCodes could not decode it: " + result.failure;
  }
  const std::string& out = *result.output;
  Forecast forecast{};
  bool ok = false;
  for (std::size_t at = 0; at < out.size();) {
    const std::size_t end = std::min(out.find('\n', at), out.size());
    const std::string_view line(out.data() + at, end - at);
    at = end + 1;
    if (line.starts_with("error ")) return std::string(line.substr(6));
    if (line.starts_with("ok ")) {
      // Read without exceptions: nothing here may throw past the program.
      const std::string_view digits = line.substr(3);
      const auto [stop, error] =
          std::from_chars(digits.data(), digits.data() + digits.size(), forecast.minute);
      if (error != std::errc() || stop != digits.data() + digits.size()) {
        return request.file + ": the forecast's reader answered nonsense";
      }
      ok = true;
    } else if (line.starts_with("note ")) {
      forecast.notes.emplace_back(line.substr(5));
    } else if (line.starts_with("leg ")) {
      const std::string_view rest = line.substr(4);
      const std::size_t a = rest.find(' '), b = rest.find(' ', a + 1);
      const auto u = fromHex(rest.substr(0, a)), v = fromHex(rest.substr(a + 1, b - a - 1));
      const std::string_view t = rest.substr(b + 1);
      if (!u || !v) return request.file + ": the forecast's reader answered nonsense";
      forecast.legs.push_back({*u, *v, t == "-" ? std::nullopt : fromHex(t)});
    }
  }
  if (!ok || forecast.legs.size() != request.legs.size()) {
    return request.file + ": the forecast's reader gave no answer";
  }
  return forecast;
}

}  // namespace vantorel::weather
