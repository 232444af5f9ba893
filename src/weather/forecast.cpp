#include "weather/forecast.hpp"

#include <eccodes.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <tuple>

#include "nav/atmosphere.hpp"
#include "plan/instant.hpp"
#include "plan/units.hpp"
#include "platform/isolated.hpp"
#include "text/diagnostics.hpp"
#include "text/quote.hpp"
#include "weather/brackets.hpp"
#include "weather/grid.hpp"

namespace vantorel::weather {
namespace {

// The most values in one field: a global grid of 0.05 degrees and more.
constexpr long kMaxValues = 30'000'000;
constexpr double kMissing = 1e30;   // stands for a missing value while decoding
constexpr double kNoteFeet = 2000;  // how far below the lowest level its values are used
constexpr double kSampleNauticalMiles = 5;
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
             validityText(minute);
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
                                                      const std::vector<GridCell>& cells,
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
  for (const GridCell& c : cells) {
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

text::Outcome<Forecast> readForecast(const ForecastRequest& request) {
  codes_set_codes_assertion_failed_proc(stopOnAssertion);
  // Every field of a message that holds several.
  codes_grib_multi_support_on(nullptr);
  const File f(request.file);
  if (!f.get()) return text::Failure{text::inputFailure(request.file, errno)};
  auto indexed = indexFile(f.get(), request.file);
  if (auto* problem = std::get_if<std::string>(&indexed)) return text::Failure{*problem};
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
  const auto bracketed = timeBracket(times, request.minute, request.file, request.timeName);
  if (const auto* problem = std::get_if<std::string>(&bracketed)) return text::Failure{*problem};
  const TimeBracket& time = std::get<TimeBracket>(bracketed);
  if (time.note) notes.push_back(*time.note);

  // Each sample point's levels.  A leg is named at its lowest (highest)
  // point when any of it lies below (above) the file's levels.
  const double lowest = *levels.rbegin();
  const auto levelList = [&] {
    return text::joined(std::vector<double>(levels.rbegin(), levels.rend()), levelText);
  };
  std::vector<LevelBracket> brackets;  // one per sample point, in order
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
          notes.push_back(text);
        }
        legBelow = true;
      }
      brackets.push_back(*bracket);
    }
  }
  if (below > 1) {
    notes.back() += " (and for " + std::to_string(below - 1) + " more legs)";
  }

  // Where each sample point lies in the grid.
  std::vector<GridCell> cells;
  for (std::size_t i = 0; i < request.legs.size(); ++i) {
    for (const nav::GeoPoint& p : request.legs[i].points) {
      const std::optional<GridCell> c = cellOf(read.grid, p);
      if (!c) {
        char text[200];
        std::snprintf(text, sizeof text,
                      "leg %zu lies outside the forecast's area (latitudes %g to %g, "
                      "longitudes %g to %g)",
                      i + 1, read.grid.latitude1, read.grid.latitude2, read.grid.longitude1,
                      read.grid.longitude2);
        return text::Failure{request.file + ": " + text};
      }
      cells.push_back(*c);
    }
  }

  // Decode the fields the legs need, one at a time.
  std::map<FieldKey, std::vector<double>> sampled;
  bool temperatures = read.temperatures;
  for (const LevelBracket& b : brackets) {
    for (const double level : {b.lower, b.upper}) {
      for (const std::int64_t t : {time.before, time.after}) {
        for (const char kind : {'u', 'v', 't'}) {
          const FieldKey key{kind, level, t};
          if (sampled.count(key) != 0) continue;
          const auto found = read.fields.find(key);
          if (found == read.fields.end()) {
            if (kind == 't') {
              temperatures = false;
              continue;
            }
            return text::Failure{request.file + ": no " + std::string(1, kind) + " field at " +
                                 levelText(level) + " valid " + validityText(t)};
          }
          auto values = sample(f.get(), found->second, read.grid, cells, request.file);
          if (auto* problem = std::get_if<std::string>(&values)) return text::Failure{*problem};
          sampled.emplace(key, std::get<std::vector<double>>(std::move(values)));
        }
      }
    }
  }

  Forecast forecast{{}, time.minute, notes};
  std::size_t first = 0;  // the leg's first sample point
  for (std::size_t i = 0; i < request.legs.size(); ++i) {
    const LegSamples& leg = request.legs[i];
    const auto value = [&](char kind, std::size_t point) {
      const LevelBracket& b = brackets[point];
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

text::Outcome<Forecast> readForecastIsolated(const ForecastRequest& request) {
  const platform::IsolatedResult result = platform::runIsolated(
      [&] {
        const auto read = readForecast(request);
        if (const auto* failure = std::get_if<text::Failure>(&read))
          return "error " + failure->message + "\n";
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
    return text::Failure{request.file + ": ecCodes could not decode it: " + result.failure};
  }
  const std::string& out = *result.output;
  Forecast forecast{};
  bool ok = false;
  for (std::size_t at = 0; at < out.size();) {
    const std::size_t end = std::min(out.find('\n', at), out.size());
    const std::string_view line(out.data() + at, end - at);
    at = end + 1;
    if (line.starts_with("error ")) return text::Failure{std::string(line.substr(6))};
    if (line.starts_with("ok ")) {
      // Read without exceptions: nothing here may throw past the program.
      const std::string_view digits = line.substr(3);
      const auto [stop, error] =
          std::from_chars(digits.data(), digits.data() + digits.size(), forecast.minute);
      if (error != std::errc() || stop != digits.data() + digits.size()) {
        return text::Failure{request.file + ": the forecast's reader answered nonsense"};
      }
      ok = true;
    } else if (line.starts_with("note ")) {
      forecast.notes.emplace_back(line.substr(5));
    } else if (line.starts_with("leg ")) {
      const std::string_view rest = line.substr(4);
      const std::size_t a = rest.find(' '), b = rest.find(' ', a + 1);
      const auto u = fromHex(rest.substr(0, a)), v = fromHex(rest.substr(a + 1, b - a - 1));
      const std::string_view t = rest.substr(b + 1);
      if (!u || !v)
        return text::Failure{request.file + ": the forecast's reader answered nonsense"};
      forecast.legs.push_back({*u, *v, t == "-" ? std::nullopt : fromHex(t)});
    }
  }
  if (!ok || forecast.legs.size() != request.legs.size()) {
    return text::Failure{request.file + ": the forecast's reader gave no answer"};
  }
  return forecast;
}

}  // namespace vantorel::weather
