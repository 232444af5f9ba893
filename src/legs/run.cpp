#include "legs/run.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "aircraft/performance.hpp"
#include "magnetic/magnetic_variation.hpp"
#include "nav/atmosphere.hpp"
#include "nav/leg_figures.hpp"
#include "plan/csv.hpp"
#include "plan/values.hpp"
#include "profile/climb_descent.hpp"
#include "route/route_file.hpp"
#include "text/diagnostics.hpp"
#include "text/number_format.hpp"
#include "text/quote.hpp"
#include "text/writer.hpp"
#include "weather/forecast.hpp"

namespace vantorel::legs {
namespace {

std::optional<double> higher(std::optional<double> a, std::optional<double> b) {
  if (!a) return b;
  if (!b) return a;
  return std::max(*a, *b);
}

std::string pointName(const route::Waypoint& point) {
  return route::pointLabel(point.number, point.name);
}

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
// them, and a note of each skip.
struct DistinctPoints {
  std::vector<route::Waypoint> kept;
  std::vector<std::string> notes;
};
DistinctPoints distinctPoints(const std::vector<route::Waypoint>& route, nav::LegPath path,
                              const std::string& file) {
  std::vector<route::Waypoint> kept;
  std::vector<std::string> notes;
  std::size_t skipped = 0;
  for (const route::Waypoint& point : route) {
    if (!kept.empty() &&
        (samePlace(kept.back().place, point.place) ||
         nav::measureLeg(kept.back().place, point.place, path).metres < kSamePlaceMetres)) {
      if (++skipped <= kSkipsNamed) {
        notes.push_back(file + ":" + std::to_string(point.line) + ": " + pointName(point) +
                        " is at the same place as " + pointName(kept.back()) + "; it is skipped");
      }
      continue;
    }
    kept.push_back(point);
  }
  if (skipped > kSkipsNamed) {
    notes.push_back(file + ": " + std::to_string(skipped - kSkipsNamed) +
                    " more points at the same place as the point before them are skipped");
  }
  return {kept, notes};
}

// The option columns of every row: names and cells.  A speed's unit goes
// into its column's name, so that the table states it.
struct TableColumn {
  std::string name;
  std::string_view cell;
  std::vector<std::string> perLeg = {};  // each leg's own cell, when not empty
};

std::vector<TableColumn> optionColumns(const plan::LegOptionTexts& given, bool worldMagneticModel) {
  using plan::Column;
  const auto speedColumn = [](Column column, std::string_view text) {
    const plan::SpeedText speed = plan::splitSpeed(text);
    return TableColumn{speed.unit == plan::SpeedUnit::none
                           ? std::string(plan::columnName(column))
                           : plan::columnName(column, plan::suffix(speed.unit)),
                       speed.number};
  };
  std::vector<TableColumn> columns;
  if (!given.tas.empty()) columns.push_back(speedColumn(Column::tas, given.tas));
  for (const auto& [text, column] :
       {std::pair{&given.windFrom, Column::windFrom}, std::pair{&given.windTo, Column::windTo}}) {
    if (const auto wind = plan::splitWind(*text)) {
      columns.push_back({std::string(plan::columnName(column)), wind->direction});
      columns.push_back(speedColumn(Column::windSpeed, wind->speed));
    }
  }
  if (!given.variation.empty() || worldMagneticModel) {
    columns.push_back(
        {std::string(plan::columnName(Column::var)), plan::trimmedCell(given.variation)});
  }
  if (!given.fuelRate.empty()) {
    columns.push_back(
        {std::string(plan::columnName(Column::fuelRate)), plan::trimmedCell(given.fuelRate)});
  }
  return columns;
}

// Each leg's variation cell from the World Magnetic Model at its
// midpoint, at --time, else the forecast's validity time, else today; or
// why there are none.  A leg in the model's blackout zone is noted.
struct ModelVariations {
  std::vector<std::string> cells;
  std::vector<std::string> notes;
};
text::Outcome<ModelVariations> modelVariations(const Options& options,
                                               std::optional<plan::Instant> forecastTime,
                                               const std::vector<profile::RouteRow>& rows,
                                               const std::vector<route::Waypoint>& points,
                                               const std::vector<std::string>& magneticDirectories,
                                               const std::string& file) {
  auto loaded = magnetic::MagneticVariation::load(magneticDirectories);
  if (const auto* failure = std::get_if<text::Failure>(&loaded)) return *failure;
  const magnetic::MagneticVariation& model = std::get<magnetic::MagneticVariation>(loaded);
  const std::optional<plan::Instant> when = options.time   ? options.time
                                            : forecastTime ? forecastTime
                                                           : plan::today();
  if (!when) return text::Failure{"today's date cannot be read: give --time"};
  const double year = plan::fractionalYear(*when);
  if (!(year >= model.minTime() && year < model.maxTime())) {
    const auto tenths = [](double y) {
      return std::string(text::fixed(static_cast<float>(y), 1).view());
    };
    const std::string span = " is outside the World Magnetic Model's span, " +
                             tenths(model.minTime()) + " up to (not including) " +
                             tenths(model.maxTime());
    if (options.time) {
      return text::Failure{"--time " + text::quoted(options.timeText) + span, text::kUsageError};
    }
    if (forecastTime) {
      return text::Failure{"the forecast's validity time, " + plan::instantText(*when) + "," +
                           span + ": give --time"};
    }
    return text::Failure{"today, " + plan::instantText(*when).substr(0, 10) + "," + span +
                         ": give --time"};
  }
  ModelVariations found;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const profile::RouteRow& row = rows[i];
    const double metres = (row.startFeet + row.endFeet) / 2 * nav::kMetresPerFoot;
    const magnetic::MagneticField field =
        model.at(year, nav::midpoint(row.start, row.end, options.path), metres);
    found.cells.push_back(magnetic::variationCell(field.declination));
    if (field.horizontal < magnetic::kBlackoutNanotesla) {
      const route::Waypoint& to = points[row.leg + 1];
      found.notes.push_back(file + ":" + std::to_string(to.line) + ": leg " +
                            std::to_string(i + 1) + (row.to.empty() ? "" : " ") +
                            (row.to.empty() ? "" : text::quoted(row.to)) +
                            ": the horizontal magnetic field at its midpoint is " +
                            std::to_string(static_cast<long>(std::lround(field.horizontal))) +
                            " nT, below 2000 nT, where the model's variation is unreliable");
    }
  }
  return found;
}

// A phase's TAS (in the distances' unit per hour) and fuel flow, where
// known.
struct PhaseFigures {
  std::optional<double> tas;
  std::optional<double> fuel;
};

// What the options and the aircraft file give: the climb and descent, each
// phase's figures, and the wind the options set (else calm).
struct Phases {
  std::optional<profile::VerticalSpeeds> climb, descent;
  PhaseFigures climbFigures, cruiseFigures, descentFigures;
  profile::RowWind wind{0, 0};
  const PhaseFigures& of(profile::Phase phase) const {
    return phase == plan::Phase::climb     ? climbFigures
           : phase == plan::Phase::descent ? descentFigures
                                           : cruiseFigures;
  }
};

Phases phasesOf(const Options& options, const std::optional<aircraft::Performance>& performance) {
  const plan::SpeedUnit perHour = plan::speedPer(options.unit);
  // A speed in the table's unit and in knots.
  const auto inTable = [&](const plan::Speed& v) {
    return static_cast<double>(plan::convertSpeed(
        v.value, v.unit == plan::SpeedUnit::none ? perHour : v.unit, options.unit));
  };
  const auto inKnots = [&](const plan::Speed& v) {
    return static_cast<double>(plan::convertSpeed(
        v.value, v.unit == plan::SpeedUnit::none ? perHour : v.unit, plan::DistanceUnit::nm));
  };
  Phases phases;
  const auto set = [&](const std::optional<PhaseOption>& option, const aircraft::Phase* file,
                       std::optional<profile::VerticalSpeeds>& speeds, PhaseFigures& figures) {
    if (option) {
      speeds = profile::VerticalSpeeds{inKnots(option->tas), option->feetPerMinute};
      figures.tas = inTable(option->tas);
      if (option->fuelPerHour) figures.fuel = *option->fuelPerHour;
    } else if (file) {
      const plan::Speed tas{static_cast<float>(file->tasKnots), plan::SpeedUnit::kt};
      speeds = profile::VerticalSpeeds{file->tasKnots, file->feetPerMinute.value_or(0)};
      figures.tas = inTable(tas);
      figures.fuel = file->fuelPerHour;
    }
  };
  set(options.climb, performance ? &performance->climb : nullptr, phases.climb,
      phases.climbFigures);
  set(options.descent, performance ? &performance->descent : nullptr, phases.descent,
      phases.descentFigures);
  if (const auto tas = plan::parseSpeed(options.columns.tas).value) {
    phases.cruiseFigures.tas = inTable(*tas);
  } else if (performance) {
    phases.cruiseFigures.tas =
        inTable({static_cast<float>(performance->cruise.tasKnots), plan::SpeedUnit::kt});
  }
  if (const auto rate = plan::parseNumber(options.columns.fuelRate).value) {
    phases.cruiseFigures.fuel = *rate;
  } else if (performance) {
    phases.cruiseFigures.fuel = performance->cruise.fuelPerHour;
  }
  for (const auto& [text, from] :
       {std::pair{&options.columns.windFrom, true}, std::pair{&options.columns.windTo, false}}) {
    if (const auto wind = plan::parseWind(*text).value) {
      phases.wind = {from ? nav::windTowardFrom(wind->direction) : wind->direction,
                     static_cast<float>(inKnots(wind->speed))};
    }
  }
  return phases;
}

// The weather a forecast gives each row, and the validity time it was
// read at.
struct RowWeather {
  std::vector<weather::LegWeather> rows;
  std::optional<plan::Instant> validity;
  std::vector<std::string> notes;  // the forecast's, naming the file
};

std::string shortest(double v) { return std::string(text::shortest(v + 0.0).view()); }

// Where a wind of u and v (m/s, east and north) blows from, in [0, 360);
// a calm blows from 0.
double windFromDirection(const weather::LegWeather& w) {
  double direction = 0;
  if (std::hypot(w.u, w.v) > 0) {
    direction = std::atan2(-w.u, -w.v) * 180 / std::numbers::pi;
    if (direction < 0) direction += 360;
    if (direction >= 360) direction = 0;
  }
  return direction;
}

// Each row's wind and temperature from the forecast, its altitude going
// from the row's start to its end; or why there are none.
text::Outcome<RowWeather> readRowWeather(const Options& options,
                                         const std::vector<profile::RouteRow>& rows) {
  weather::ForecastRequest request{options.windsFile, {}, std::nullopt, "--time"};
  for (const profile::RouteRow& row : rows) {
    request.legs.push_back(weather::legSamples(row.start, row.end, options.path, row.metres,
                                               row.startFeet, row.endFeet));
  }
  if (options.time) request.minute = plan::minutesSinceEpoch(*options.time);
  auto read = weather::readForecastIsolated(request);
  if (const auto* failure = std::get_if<text::Failure>(&read)) return *failure;
  weather::Forecast& forecast = std::get<weather::Forecast>(read);
  std::vector<std::string> notes;
  for (const std::string& note : forecast.notes) notes.push_back(options.windsFile + ": " + note);
  return RowWeather{std::move(forecast.legs), plan::instantAt(forecast.minute), std::move(notes)};
}

// Whether two lists of rows are the same legs and pieces, flown at the
// same altitudes.
bool sameRows(const std::vector<profile::RouteRow>& a, const std::vector<profile::RouteRow>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const auto& x, const auto& y) {
    return x.leg == y.leg && x.phase == y.phase && x.metres == y.metres &&
           x.startFeet == y.startFeet && x.endFeet == y.endFeet &&
           x.start.latitude == y.start.latitude && x.start.longitude == y.start.longitude &&
           x.end.latitude == y.end.latitude && x.end.longitude == y.end.longitude;
  });
}

// The rows' winds: the forecast's, at each row's altitude; else the
// option's; else calm.  It keeps the forecast's weather of the last rows
// it sampled, which the table's columns then take, and the first
// sampling's notes until they are taken.
class WindSampler {
 public:
  WindSampler(const Options& options, profile::RowWind wind) : options_(options), wind_(wind) {}

  text::Outcome<std::vector<profile::RowWind>> operator()(
      const std::vector<profile::RouteRow>& rows) {
    if (options_.windsFile.empty()) return std::vector<profile::RowWind>(rows.size(), wind_);
    auto sampled = readRowWeather(options_, rows);
    if (const auto* failure = std::get_if<text::Failure>(&sampled)) return *failure;
    if (!sampled_) notes_ = std::get<RowWeather>(sampled).notes;
    sampled_ = std::get<RowWeather>(std::move(sampled));
    rows_ = rows;
    std::vector<profile::RowWind> winds;
    for (const weather::LegWeather& l : sampled_->rows) {
      const double knots = std::hypot(l.u, l.v) * 3600 / plan::metres(plan::DistanceUnit::nm);
      winds.push_back({nav::windTowardFrom(static_cast<float>(windFromDirection(l))),
                       static_cast<float>(knots)});
    }
    return winds;
  }

  // The forecast's weather on `rows` (none without --winds): the last
  // sampling's when it was of these rows, else sampled now.
  text::Outcome<RowWeather> weatherOn(const std::vector<profile::RouteRow>& rows) {
    if (options_.windsFile.empty()) return RowWeather{};
    if (!sampled_ || !sameRows(rows, rows_)) {
      auto sampled = (*this)(rows);
      if (const auto* failure = std::get_if<text::Failure>(&sampled)) return *failure;
    }
    return *sampled_;
  }

  // The first sampling's notes, once.
  std::vector<std::string> takeNotes() { return std::exchange(notes_, {}); }

 private:
  const Options& options_;
  profile::RowWind wind_;
  std::optional<RowWeather> sampled_;
  std::vector<std::string> notes_;
  std::vector<profile::RouteRow> rows_;  // what sampled_ is of
};

// The forecast's columns: each row's TAS (with --cas, on rows flown at the
// cruise speed), wind and temperature; or why there are none.
text::Outcome<std::vector<TableColumn>> forecastColumns(
    const Options& options, const std::vector<profile::RouteRow>& rows,
    const std::vector<weather::LegWeather>& weather, std::vector<std::string>& tas) {
  const plan::SpeedUnit speed = plan::speedPer(options.unit);
  const double metresPerUnit = plan::metres(options.unit);
  constexpr double kCelsiusZero = 273.15;
  std::vector<std::string> from, wind, oat;
  for (std::size_t i = 0; i < weather.size(); ++i) {
    const weather::LegWeather& w = weather[i];
    from.push_back(shortest(windFromDirection(w)));
    wind.push_back(shortest(std::hypot(w.u, w.v) * 3600 / metresPerUnit));
    oat.push_back(w.kelvin ? shortest(*w.kelvin - kCelsiusZero) : std::string());
    if (options.casKnots && rows[i].phase == plan::Phase::cruise) {
      if (!w.kelvin) {
        return text::Failure{options.windsFile +
                             ": --cas needs the forecast's temperatures, and the file holds none"};
      }
      const double knots =
          nav::trueAirspeed(*options.casKnots, nav::pressureAtAltitude(rows[i].endFeet), *w.kelvin);
      tas[i] = shortest(knots * plan::metres(plan::DistanceUnit::nm) / metresPerUnit);
    }
  }
  using plan::Column;
  return std::vector<TableColumn>{
      {std::string(plan::columnName(Column::windFrom)), {}, from},
      {plan::columnName(Column::windSpeed, plan::suffix(speed)), {}, wind},
      {std::string(plan::columnName(Column::oat)), {}, oat}};
}

// The route file's points, each at a place of its own, and the cruise
// altitude it states; or why they make no route.
struct RoutePoints {
  std::vector<route::Waypoint> points;
  std::optional<double> cruiseAltitudeFeet;
  std::vector<std::string> notes;  // the points skipped
};
text::Outcome<RoutePoints> readRoutePoints(const Options& options, text::InputSource& input,
                                           const std::string& file) {
  const text::WholeInput content = text::readWhole(input, route::kMaxRouteBytes);
  if (content.error != 0) return text::Failure{text::inputFailure(file, content.error)};
  if (content.tooLarge) {
    return text::Failure{file + ": larger than " + std::to_string(route::kMaxRouteBytes >> 20) +
                         " MiB, too large for a route"};
  }
  const auto read = route::readRoute(content.bytes, options.choice);
  if (const auto* problem = std::get_if<text::LineFailure>(&read)) {
    return text::failureIn(file, *problem);
  }
  const route::RouteFile& routeFile = std::get<route::RouteFile>(read);
  DistinctPoints distinct = distinctPoints(routeFile.points, options.path, file);
  return RoutePoints{std::move(distinct.kept), routeFile.cruiseAltitudeFeet,
                     std::move(distinct.notes)};
}

// Why the route's distinct points make no leg, if they do not.
std::optional<text::Failure> tooFewPoints(const RoutePoints& route, const std::string& file) {
  if (route.points.size() >= 2) return std::nullopt;
  return text::Failure{file + ": the route has " +
                       (route.points.size() == 1 ? "1 distinct point" : "no point") +
                       "; a leg needs two"};
}

// The aircraft's climb, cruise and descent: the options', else the
// performance file's; or why the file cannot be used.
text::Outcome<Phases> aircraftPhases(const Options& options) {
  std::optional<aircraft::Performance> performance;
  if (!options.aircraftFile.empty()) {
    auto loaded = aircraft::loadPerformance(options.aircraftFile);
    if (const auto* failure = std::get_if<text::Failure>(&loaded)) return *failure;
    performance = std::get<aircraft::Performance>(std::move(loaded));
  }
  return phasesOf(options, performance);
}

// One row per leg, flown at the cruising altitude: the option's, else the
// plan's own, which a plan straight from one airport to another gives
// nowhere else; else, without a climb or descent, the higher of the leg's
// ends' planned altitudes.
struct Legs {
  std::vector<profile::RouteRow> rows;
  std::vector<std::optional<double>> altitudes;  // each leg's, where known
  std::optional<double> cruise;
};
text::Outcome<Legs> measureLegs(const Options& options, const RoutePoints& route, bool profile,
                                const std::string& file) {
  const std::vector<route::Waypoint>& points = route.points;
  Legs legs;
  legs.cruise = options.altitudeFeet ? std::optional<double>(*options.altitudeFeet)
                                     : route.cruiseAltitudeFeet;
  for (std::size_t i = 1; i < points.size(); ++i) {
    const nav::LegMeasure measure =
        nav::measureLeg(points[i - 1].place, points[i].place, options.path);
    const std::optional<double> alt =
        legs.cruise ? legs.cruise : higher(points[i - 1].altitudeFeet, points[i].altitudeFeet);
    legs.rows.push_back({points[i - 1].name, points[i].name, i - 1, points[i - 1].place,
                         points[i].place, measure.course, measure.metres, plan::Phase::cruise,
                         alt.value_or(0), alt.value_or(0)});
    legs.altitudes.push_back(alt);
    if (!options.windsFile.empty() && !profile && !alt) {
      return text::Failure{"--winds needs --altitude: " + file + " gives no altitude for " +
                               pointName(points[i - 1]) + " to " + pointName(points[i]),
                           text::kUsageError};
    }
  }
  return legs;
}

// The legs cut at the top of climb and descent, each piece with its own
// wind, and the notes on them; or why they cannot be.
text::Outcome<profile::Profile> placeClimbAndDescent(const Options& options, const Phases& phases,
                                                     const Legs& legs, const RoutePoints& route,
                                                     const std::string& file, WindSampler& winds) {
  if (!legs.cruise) {
    return text::Failure{file +
                         " gives no cruise altitude for the climb and descent: give --altitude"};
  }
  // A field's elevation: the option's, else the ground's, else the plan's
  // altitude at the point.
  const auto field = [](const route::Waypoint& p) {
    return p.elevationFeet ? p.elevationFeet : p.altitudeFeet;
  };
  const std::vector<route::Waypoint>& points = route.points;
  const std::optional<double> departure =
      options.elevations ? std::optional<double>(options.elevations->first) : field(points.front());
  const std::optional<double> arrival =
      options.elevations ? std::optional<double>(options.elevations->second) : field(points.back());
  if ((phases.climb && !departure) || (phases.descent && !arrival)) {
    return text::Failure{
        file + " gives no elevation for " +
        (phases.climb && !departure ? pointName(points.front()) : pointName(points.back())) +
        ": give --elevations DEP/ARR"};
  }
  const profile::ProfileRequest request{*legs.cruise, departure.value_or(0), arrival.value_or(0),
                                        phases.climb, phases.descent,        options.path,
                                        file};
  auto found = profile::climbAndDescent(legs.rows, request, std::ref(winds));
  if (auto* p = std::get_if<profile::Profile>(&found)) {
    for (std::string& note : p->notes) note.insert(0, file + ": ");
  }
  return found;
}

// The table's columns after the rows' own: each row's TAS (the one --cas
// gave it, else its phase's) and fuel rate, the forecast's, the options'
// (with --var wmm, each leg's variation).
std::vector<TableColumn> tableColumns(const Options& options, const Phases& phases,
                                      const std::vector<profile::RouteRow>& rows,
                                      std::vector<TableColumn> weatherColumns,
                                      std::vector<std::string> tas,
                                      const std::vector<std::string>& variations) {
  const bool profile = phases.climb || phases.descent;
  std::vector<TableColumn> columns;
  std::vector<std::string> fuel(rows.size());
  if (profile) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const PhaseFigures& f = phases.of(rows[i].phase);
      if (f.tas && tas[i].empty()) tas[i] = shortest(*f.tas);  // --cas's comes first
      if (f.fuel) fuel[i] = shortest(*f.fuel);
    }
  }
  const auto filled = [](const std::vector<std::string>& cells) {
    return std::any_of(cells.begin(), cells.end(), [](const auto& c) { return !c.empty(); });
  };
  if ((profile || options.casKnots) && filled(tas)) {
    columns.push_back(
        {plan::columnName(plan::Column::tas, plan::suffix(plan::speedPer(options.unit))), {}, tas});
  }
  for (TableColumn& c : weatherColumns) columns.push_back(std::move(c));
  for (TableColumn& c : optionColumns(options.columns, options.worldMagneticModel)) {
    if (profile && (c.name == plan::columnName(plan::Column::fuelRate) ||
                    c.name.starts_with(plan::columnName(plan::Column::tas)))) {
      continue;
    }
    if (options.worldMagneticModel && c.name == plan::columnName(plan::Column::var)) {
      c.perLeg = variations;
    }
    columns.push_back(std::move(c));
  }
  if (profile && filled(fuel)) {
    columns.push_back({std::string(plan::columnName(plan::Column::fuelRate)), {}, fuel});
  }
  return columns;
}

// Writes the table: a header in the names the table's reader knows, then a
// row per leg or piece; 0, or the error (an errno value) that stopped it.
int writeTable(const Options& options, const std::vector<profile::RouteRow>& rows, const Legs& legs,
               bool profile, const std::vector<TableColumn>& columns, text::OutputSink& out) {
  using plan::Column;
  text::Writer writer(out);
  const bool altitudeColumn = profile || std::any_of(legs.altitudes.begin(), legs.altitudes.end(),
                                                     [](const auto& a) { return a; });
  std::vector<std::string> header{std::string(plan::columnName(Column::from)),
                                  std::string(plan::columnName(Column::name))};
  if (profile) header.emplace_back(plan::columnName(Column::phase));
  header.emplace_back(plan::columnName(Column::tc));
  header.push_back(plan::columnName(Column::dist, plan::suffix(options.unit)));
  if (altitudeColumn) header.emplace_back(plan::columnName(Column::alt));
  for (const TableColumn& c : columns) header.push_back(c.name);
  for (std::size_t i = 0; i < header.size(); ++i) {
    if (i != 0) writer.text(",");
    writer.text(header[i]);
  }
  writer.endLine();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const profile::RouteRow& row = rows[i];
    plan::writeCsvCell(writer, row.from);
    writer.text(",");
    plan::writeCsvCell(writer, row.to);
    writer.text(",");
    if (profile) {
      writer.text(plan::phaseName(row.phase));
      writer.text(",");
    }
    writer.text(text::shortest(row.course).view());
    writer.text(",");
    writer.text(text::shortest(row.metres / plan::metres(options.unit)).view());
    if (altitudeColumn) {
      writer.text(",");
      if (profile) {
        writer.text(text::shortest(row.endFeet).view());
      } else if (legs.altitudes[row.leg]) {
        writer.text(text::shortest(*legs.altitudes[row.leg]).view());
      }
    }
    for (const TableColumn& c : columns) {
      writer.text(",");
      plan::writeCsvCell(writer, c.perLeg.empty() ? c.cell : std::string_view(c.perLeg[i]));
    }
    writer.endLine();
  }
  writer.flush();
  return writer.error();
}

}  // namespace

int writeLegTable(const Options& options, text::InputSource& input, std::string_view routeName,
                  const std::vector<std::string>& magneticDirectories, text::OutputSink& out,
                  text::Diagnostics& diagnostics) {
  const std::string file(routeName);
  const auto say = [&](const std::vector<std::string>& notes) {
    for (const std::string& note : notes) diagnostics.say(note);
  };
  auto route = readRoutePoints(options, input, file);
  if (const auto* failure = std::get_if<text::Failure>(&route)) return diagnostics.fail(*failure);
  const RoutePoints& points = std::get<RoutePoints>(route);
  say(points.notes);
  if (const auto failure = tooFewPoints(points, file)) return diagnostics.fail(*failure);
  auto phased = aircraftPhases(options);
  if (const auto* failure = std::get_if<text::Failure>(&phased)) return diagnostics.fail(*failure);
  const Phases& phases = std::get<Phases>(phased);
  const bool profile = phases.climb || phases.descent;
  auto measured = measureLegs(options, points, profile, file);
  if (const auto* failure = std::get_if<text::Failure>(&measured)) {
    return diagnostics.fail(*failure);
  }
  const Legs& legs = std::get<Legs>(measured);

  WindSampler winds(options, phases.wind);
  std::vector<profile::RouteRow> rows = legs.rows;
  if (profile) {
    auto placed = placeClimbAndDescent(options, phases, legs, points, file, winds);
    say(winds.takeNotes());
    if (const auto* failure = std::get_if<text::Failure>(&placed)) {
      return diagnostics.fail(*failure);
    }
    profile::Profile& placedProfile = std::get<profile::Profile>(placed);
    say(placedProfile.notes);
    rows = std::move(placedProfile.rows);
  }
  auto weather = winds.weatherOn(rows);
  say(winds.takeNotes());
  if (const auto* failure = std::get_if<text::Failure>(&weather)) return diagnostics.fail(*failure);
  const RowWeather& sampled = std::get<RowWeather>(weather);

  std::vector<std::string> tas(rows.size());
  std::vector<TableColumn> weatherColumns;
  if (!options.windsFile.empty()) {
    auto made = forecastColumns(options, rows, sampled.rows, tas);
    if (const auto* failure = std::get_if<text::Failure>(&made)) return diagnostics.fail(*failure);
    weatherColumns = std::get<std::vector<TableColumn>>(std::move(made));
  }
  std::vector<std::string> variations;
  if (options.worldMagneticModel) {
    auto found =
        modelVariations(options, sampled.validity, rows, points.points, magneticDirectories, file);
    if (const auto* failure = std::get_if<text::Failure>(&found)) return diagnostics.fail(*failure);
    ModelVariations& model = std::get<ModelVariations>(found);
    say(model.notes);
    variations = std::move(model.cells);
  }
  const std::vector<TableColumn> columns =
      tableColumns(options, phases, rows, std::move(weatherColumns), tas, variations);
  if (const int error = writeTable(options, rows, legs, profile, columns, out); error != 0) {
    return diagnostics.fail(text::outputFailure(error));
  }
  return 0;
}

}  // namespace vantorel::legs
