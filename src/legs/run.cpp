#include "legs/run.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "legs/forecast.hpp"
#include "legs/magnetic_variation.hpp"
#include "legs/route_file.hpp"
#include "nav/atmosphere.hpp"
#include "plan/csv.hpp"
#include "plan/values.hpp"
#include "text/diagnostics.hpp"
#include "text/number_format.hpp"
#include "text/quote.hpp"
#include "text/writer.hpp"

namespace vantorel::legs {
namespace {

struct Leg {
  const Waypoint* to;
  nav::LegMeasure measure;
  // The cruising altitude; where the file states none, the higher of its
  // ends' planned altitudes: the legs out of and into an airport are flown
  // at the cruising altitude, not the field's.
  std::optional<double> altitudeFeet;
};

std::optional<double> higher(std::optional<double> a, std::optional<double> b) {
  if (!a) return b;
  if (!b) return a;
  return std::max(*a, *b);
}

std::string pointName(const Waypoint& point) { return pointLabel(point.number, point.name); }

// Every longitude at a pole is the same place, and so are longitudes 180
// and -180 on one latitude.
bool samePlace(nav::GeoPoint a, nav::GeoPoint b) {
  return a.latitude == b.latitude &&
         (std::fabs(a.latitude) == 90 || a.longitude == b.longitude ||
          (std::fabs(a.longitude) == 180 && a.longitude == -b.longitude));
}

// Two points closer than this are one waypoint: a shorter leg has no
// meaningful course.
constexpr double kSamePlaceMetres = 1;
// How many skipped points are named one by one.
constexpr std::size_t kSkipsNamed = 10;

// The route without the points at the same place as the point kept before
// them, each skip said to `diagnostics`.
std::vector<Waypoint> distinctPoints(const std::vector<Waypoint>& route, nav::LegPath path,
                                     const std::string& file, text::Diagnostics& diagnostics) {
  std::vector<Waypoint> kept;
  std::size_t skipped = 0;
  for (const Waypoint& point : route) {
    if (!kept.empty() &&
        (samePlace(kept.back().place, point.place) ||
         nav::measureLeg(kept.back().place, point.place, path).metres < kSamePlaceMetres)) {
      if (++skipped <= kSkipsNamed) {
        diagnostics.say(file + ":" + std::to_string(point.line) + ": " + pointName(point) +
                        " is at the same place as " + pointName(kept.back()) + "; it is skipped");
      }
      continue;
    }
    kept.push_back(point);
  }
  if (skipped > kSkipsNamed) {
    diagnostics.say(file + ": " + std::to_string(skipped - kSkipsNamed) +
                    " more points at the same place as the point before them are skipped");
  }
  return kept;
}

// The option columns of every row: names and cells.  A speed's unit goes
// into its column's name, so that the table states it.
struct TableColumn {
  std::string name;
  std::string_view cell;
  std::vector<std::string> perLeg = {};  // each leg's own cell, when not empty
};

std::vector<TableColumn> optionColumns(const plan::LegOptionTexts& given, bool worldMagneticModel) {
  const auto speedColumn = [](std::string_view stem, std::string_view text) {
    const plan::SpeedText speed = plan::splitSpeed(text);
    std::string name(stem);
    if (speed.unit != plan::SpeedUnit::none) name.append("_").append(plan::suffix(speed.unit));
    return TableColumn{name, speed.number};
  };
  std::vector<TableColumn> columns;
  if (!given.tas.empty()) columns.push_back(speedColumn("tas", given.tas));
  for (const auto& [text, column] :
       {std::pair{&given.windFrom, "wind_from"}, std::pair{&given.windTo, "wind_to"}}) {
    if (const auto wind = plan::splitWind(*text)) {
      columns.push_back({column, wind->direction});
      columns.push_back(speedColumn("wind_speed", wind->speed));
    }
  }
  if (!given.variation.empty() || worldMagneticModel) {
    columns.push_back({"var", plan::trimmedCell(given.variation)});
  }
  if (!given.fuelRate.empty()) columns.push_back({"fuel_rate", plan::trimmedCell(given.fuelRate)});
  return columns;
}

// Each leg's variation from the World Magnetic Model at its midpoint, at
// --time, else the forecast's validity time, else today; or the exit status
// and line of a failure.
struct Variations {
  std::vector<std::string> cells;
  int status = 0;
};

Variations modelVariations(const Options& options, std::optional<Instant> forecastTime,
                           const std::vector<Waypoint>& points,
                           const std::vector<std::string>& magneticDirectories,
                           const std::string& file, text::Diagnostics& diagnostics) {
  auto loaded = MagneticVariation::load(magneticDirectories);
  if (const auto* problem = std::get_if<std::string>(&loaded)) {
    return {{}, diagnostics.fail(*problem)};
  }
  const MagneticVariation& model = std::get<MagneticVariation>(loaded);
  const std::optional<Instant> when = options.time   ? options.time
                                      : forecastTime ? forecastTime
                                                     : today();
  if (!when) return {{}, diagnostics.fail("today's date cannot be read: give --time")};
  const double year = fractionalYear(*when);
  if (!(year >= model.minTime() && year < model.maxTime())) {
    const auto tenths = [](double y) {
      return std::string(text::fixed(static_cast<float>(y), 1).view());
    };
    const std::string span = " is outside the World Magnetic Model's span, " +
                             tenths(model.minTime()) + " up to (not including) " +
                             tenths(model.maxTime());
    if (options.time) {
      return {{}, diagnostics.fail("--time " + text::quoted(options.timeText) + span, 2)};
    }
    if (forecastTime) {
      return {{},
              diagnostics.fail("the forecast's validity time, " + instantText(*when) + "," + span +
                               ": give --time")};
    }
    return {{},
            diagnostics.fail("today, " + instantText(*when).substr(0, 10) + "," + span +
                             ": give --time")};
  }
  const double metres =
      static_cast<double>(options.altitudeFeet.value_or(0.0f)) * nav::kMetresPerFoot;
  Variations variations;
  for (std::size_t i = 1; i < points.size(); ++i) {
    const MagneticField field =
        model.at(year, nav::midpoint(points[i - 1].place, points[i].place, options.path), metres);
    variations.cells.push_back(variationText(field.declination));
    if (field.horizontal < kBlackoutNanotesla) {
      diagnostics.say(file + ":" + std::to_string(points[i].line) + ": leg " + std::to_string(i) +
                      (points[i].name.empty() ? "" : " ") +
                      (points[i].name.empty() ? "" : text::quoted(points[i].name)) +
                      ": the horizontal magnetic field at its midpoint is " +
                      std::to_string(static_cast<long>(std::lround(field.horizontal))) +
                      " nT, below 2000 nT, where the model's variation is unreliable");
    }
  }
  return variations;
}

// The columns a forecast fills, and the validity time it was read at.
struct WeatherColumns {
  std::vector<TableColumn> columns;
  std::optional<Instant> validity;
};

std::string shortest(double v) { return std::string(text::shortest(v + 0.0).view()); }

// Each leg's wind and temperature from the forecast (and TAS, with --cas),
// or the exit status after the diagnostic.
std::variant<WeatherColumns, int> forecastColumns(const Options& options,
                                                  const std::vector<Waypoint>& points,
                                                  const std::vector<Leg>& legs,
                                                  const std::string& file,
                                                  text::Diagnostics& diagnostics) {
  ForecastRequest request{options.windsFile, {}, std::nullopt, "--time"};
  for (std::size_t i = 0; i < legs.size(); ++i) {
    if (!legs[i].altitudeFeet) {
      return diagnostics.fail("--winds needs --altitude: " + file + " gives no altitude for " +
                                  pointName(points[i]) + " to " + pointName(points[i + 1]),
                              2);
    }
    LegSamples samples =
        legSamples(points[i].place, points[i + 1].place, options.path, legs[i].measure.metres);
    samples.altitudeFeet = *legs[i].altitudeFeet;
    samples.pascals = nav::pressureAtAltitude(samples.altitudeFeet);
    request.legs.push_back(std::move(samples));
  }
  if (options.time) {
    request.minute = minutesSinceEpoch(*options.time);
  }
  auto read = readForecastIsolated(request);
  if (const auto* problem = std::get_if<std::string>(&read)) return diagnostics.fail(*problem);
  const Forecast& forecast = std::get<Forecast>(read);
  for (const std::string& note : forecast.notes) {
    diagnostics.say(options.windsFile + ": " + note);
  }
  const plan::SpeedUnit speed = plan::speedPer(options.unit);
  const double metresPerUnit = plan::metres(options.unit);
  constexpr double kCelsiusZero = 273.15;
  std::vector<std::string> tas, from, wind, oat;
  for (std::size_t i = 0; i < forecast.legs.size(); ++i) {
    const LegWeather& w = forecast.legs[i];
    const double metresPerSecond = std::hypot(w.u, w.v);
    double direction = 0;  // a calm blows from 0
    if (metresPerSecond > 0) {
      direction = std::atan2(-w.u, -w.v) * 180 / std::numbers::pi;
      if (direction < 0) direction += 360;
      if (direction >= 360) direction = 0;
    }
    from.push_back(shortest(direction));
    wind.push_back(shortest(metresPerSecond * 3600 / metresPerUnit));
    oat.push_back(w.kelvin ? shortest(*w.kelvin - kCelsiusZero) : std::string());
    if (options.casKnots) {
      if (!w.kelvin) {
        return diagnostics.fail(options.windsFile +
                                ": --cas needs the forecast's temperatures, "
                                "and the file holds none");
      }
      const double knots = nav::trueAirspeed(*options.casKnots, request.legs[i].pascals, *w.kelvin);
      tas.push_back(shortest(knots * plan::metres(plan::DistanceUnit::nm) / metresPerUnit));
    }
  }
  WeatherColumns weather;
  const std::string unit(plan::suffix(speed));
  if (options.casKnots) weather.columns.push_back({"tas_" + unit, {}, tas});
  weather.columns.push_back({"wind_from", {}, from});
  weather.columns.push_back({"wind_speed_" + unit, {}, wind});
  weather.columns.push_back({"oat", {}, oat});
  weather.validity = instantAt(forecast.minute);
  return weather;
}

}  // namespace

int writeLegTable(const Options& options, text::InputSource& route, std::string_view routeName,
                  const std::vector<std::string>& magneticDirectories, text::OutputSink& out,
                  text::Diagnostics& diagnostics) {
  const std::string file(routeName);
  const text::WholeInput content = text::readWhole(route, kMaxRouteBytes);
  if (content.error != 0) return diagnostics.fail(text::inputFailure(file, content.error));
  if (content.tooLarge) {
    return diagnostics.fail(file + ": larger than " + std::to_string(kMaxRouteBytes >> 20) +
                            " MiB, too large for a route");
  }

  const auto read = readRoute(content.bytes, options.choice);
  if (const auto* problem = std::get_if<RouteError>(&read)) {
    return diagnostics.fail(file + ":" +
                            (problem->line ? std::to_string(problem->line) + ":" : "") + " " +
                            problem->message);
  }
  const RouteFile& routeFile = std::get<RouteFile>(read);
  const std::vector<Waypoint> points =
      distinctPoints(routeFile.points, options.path, file, diagnostics);
  if (points.size() < 2) {
    return diagnostics.fail(file + ": the route has " +
                            (points.size() == 1 ? "1 distinct point" : "no point") +
                            "; a leg needs two");
  }
  std::vector<Leg> legs;
  bool altitudes = false;
  for (std::size_t i = 1; i < points.size(); ++i) {
    legs.push_back({&points[i], nav::measureLeg(points[i - 1].place, points[i].place, options.path),
                    higher(points[i - 1].altitudeFeet, points[i].altitudeFeet)});
    altitudes = altitudes || legs.back().altitudeFeet;
  }

  // Every leg is flown at the cruising altitude: the option's, else the
  // plan's own, which a plan straight from one airport to another gives
  // nowhere else.
  if (const std::optional<double> cruise =
          options.altitudeFeet ? std::optional<double>(*options.altitudeFeet)
                               : routeFile.cruiseAltitudeFeet) {
    for (Leg& leg : legs) leg.altitudeFeet = *cruise;
    altitudes = true;
  }

  std::vector<TableColumn> columns;
  std::optional<Instant> forecastTime;
  if (!options.windsFile.empty()) {
    auto weather = forecastColumns(options, points, legs, file, diagnostics);
    if (const int* status = std::get_if<int>(&weather)) return *status;
    auto& found = std::get<WeatherColumns>(weather);
    columns = std::move(found.columns);
    forecastTime = found.validity;
  }
  Variations variations;
  if (options.worldMagneticModel) {
    variations =
        modelVariations(options, forecastTime, points, magneticDirectories, file, diagnostics);
    if (variations.status != 0) return variations.status;
  }
  for (TableColumn& c : optionColumns(options.columns, options.worldMagneticModel)) {
    if (options.worldMagneticModel && c.name == "var") c.perLeg = variations.cells;
    columns.push_back(std::move(c));
  }

  text::Writer writer(out);
  writer.text("name,tc,dist_");
  writer.text(plan::suffix(options.unit));
  if (altitudes) writer.text(",alt");
  for (const TableColumn& c : columns) {
    writer.text(",");
    writer.text(c.name);
  }
  writer.endLine();
  for (std::size_t i = 0; i < legs.size(); ++i) {
    const Leg& leg = legs[i];
    plan::writeCsvCell(writer, leg.to->name);
    writer.text(",");
    writer.text(text::shortest(leg.measure.course).view());
    writer.text(",");
    writer.text(text::shortest(leg.measure.metres / plan::metres(options.unit)).view());
    if (altitudes) {
      writer.text(",");
      if (leg.altitudeFeet) writer.text(text::shortest(*leg.altitudeFeet).view());
    }
    for (const TableColumn& c : columns) {
      writer.text(",");
      plan::writeCsvCell(writer, c.perLeg.empty() ? c.cell : std::string_view(c.perLeg[i]));
    }
    writer.endLine();
  }
  writer.flush();
  if (writer.error() != 0) {
    return diagnostics.fail(text::outputFailure(writer.error()));
  }
  return 0;
}

}  // namespace vantorel::legs
