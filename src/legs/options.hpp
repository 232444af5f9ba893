// The command line of vantorel-legs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "cli/command_line.hpp"
#include "flight/fetched_navdata.hpp"
#include "flight/field_air.hpp"
#include "flight/phases.hpp"
#include "flight/route_legs.hpp"
#include "flight/row_weather.hpp"
#include "nav/cruising_levels.hpp"
#include "nav/geo_point.hpp"
#include "route/plan_writer.hpp"
#include "route/route_file.hpp"
#include "text/diagnostics.hpp"
#include "values/instant.hpp"
#include "values/units.hpp"

namespace vantorel::legs {

struct Options {
  std::string file = "-";  // the route; "-" is standard input
  // --route-text TEXT: the route typed, in place of a file, its points
  // found in the navigation data under --navdata DIR (or VANTOREL_NAVDATA).
  std::optional<std::string> routeText;
  std::vector<std::string> navdataFolders;  // in order, VANTOREL_NAVDATA's last
  bool allowLongLegs = false;
  // --export FORMAT: the route written as a plan of that format, not the
  // leg table.
  std::optional<route::PlanFormat> exportFormat;
  // --export icao: the flight plan's items 13, 15 and 16, from the whole
  // flight (its speed, levels and time); --transition: the altitude above
  // which its levels are flight levels.
  bool exportIcao = false;
  std::optional<double> transitionFeet;
  // --output FILE: where the table or the plan goes, whole or not at all;
  // empty or "-" is standard output.
  std::string output;
  route::RouteChoice choice{{}, {}, "--route", "--track"};  // --route N or --track N, from 1
  nav::LegPath path = nav::LegPath::rhumbLine;
  values::DistanceUnit unit = values::DistanceUnit::nm;  // of the distances written
  // The leg table's option columns, as given; checked to read as the
  // table's cells read.  --var wmm is not among them.
  cli::LegOptionTexts columns;
  // --var wmm: each leg's variation from the World Magnetic Model, at the
  // flight's altitude (feet, else 0) and time (else today).
  bool worldMagneticModel = false;
  std::optional<float> altitudeFeet;
  bool flightLevel = false;              // --altitude given as a flight level (FL095)
  std::vector<flight::LevelStep> steps;  // --altitude's changes of level
  std::optional<values::Instant> time;
  std::string timeText;  // as given, for diagnostics
  // --depart: the departure, UTC; each leg is timed from it.
  std::optional<values::Instant> departure;
  std::string departText;  // as given
  // --winds FILE: each leg's wind and temperature from a GRIB forecast at
  // its altitude (--altitude, else the route file's) and the flight's time.
  std::string windsFile;
  // --terrain DIR: the elevation tiles; --corridor: the half width searched
  // on either side of each row, nm.
  std::string terrainFolder;
  double corridorNm = 5;
  std::vector<std::string> airspaces;  // --airspace: OpenAir files and folders, in order
  // --rules: the cruise rows' altitudes checked against the semicircular
  // rule; none when not asked for.
  std::optional<nav::FlightRules> rules;
  // --winds gfs: where the model is fetched from and kept (--offline: the
  // cache alone), and now, the time its newest run is sought from.
  flight::GfsSource gfs;
  // --navdata ourairports: where OurAirports' files come from and are kept
  // (--offline: the cache alone; --refresh: fetched anew).
  flight::OurAirportsSource ourAirports;
  std::int64_t nowMinute = 0;
  // --cas N: each leg's TAS from this calibrated airspeed, converted to knots.
  std::optional<double> casKnots;
  // --aircraft FILE: the climb, cruise and descent of a performance file.
  std::string aircraftFile;
  // --climb and --descent TAS/VS[/FUEL], over the file's.
  std::optional<flight::PhaseOption> climb, descent;
  // --elevations DEP/ARR: the first and last point's field elevations, feet.
  std::optional<std::pair<float, float>> elevations;
  // --oat C[/C]: the fields' temperatures, degrees C; --qnh: their
  // altimeter settings, hectopascals.
  std::optional<std::pair<float, float>> oat;
  // --alternate ROUTE, each: route text from the destination, or a route
  // file; --alternate-altitude: the altitude they are flown at, feet.
  std::vector<std::string> alternates;
  std::optional<float> alternateAltitudeFeet;
  std::pair<flight::Qnh, flight::Qnh> qnh;
  bool qnhGiven = false;
};

std::variant<Options, text::CommandExit> parseOptions(int argc, const char* const argv[]);

}  // namespace vantorel::legs
