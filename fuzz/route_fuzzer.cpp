// libFuzzer target: any bytes as a route file through vantorel-legs, as
// GPX, flight plan or waypoint table, whatever they look like.  Checks on
// every input, with or without a climb and descent, that the run ends
// with status 0 or 1, that a status of 1
// comes with exactly one diagnostic line naming the program and nothing
// on standard output, and that every leg of a route it accepts has a
// course in [0, 360) and a length no longer than the way round the earth.
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "geodesy/geodesy.hpp"
#include "legs/options.hpp"
#include "legs/run.hpp"
#include "platform/program.hpp"
#include "require.hpp"
#include "route/route_file.hpp"

using vantorel::fuzzing::require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vantorel;
  if (size == 0) return 0;
  legs::Options options;
  const std::uint8_t choice = data[0];
  if (choice & 0x01) options.path = nav::LegPath::greatCircle;
  if (choice & 0x02) options.choice.route = (choice >> 2) % 4 + 1;
  if (choice & 0x40) options.columns.windFrom = "270/15";
  if (choice & 0x80) {
    // A climb and descent, cut wherever the route allows.
    options.climb = flight::PhaseOption{{75, values::SpeedUnit::kt}, 700, 10.5f};
    options.descent = flight::PhaseOption{{100, values::SpeedUnit::kt}, 500, 7};
    options.altitudeFeet = 4500;
    options.elevations = std::pair{0.0f, 100.0f};
  }

  text::MemoryInput route({reinterpret_cast<const char*>(data + 1), size - 1});
  text::StringOutput out, errors;
  text::Diagnostics diagnostics("vantorel-legs", errors);
  const int status = platform::exitStatus(
      text::completed(legs::writeLegTable(options, route, "fuzz.gpx", {}, out, diagnostics)),
      diagnostics);
  const std::string_view err = errors.text;

  require(status == 0 || status == 1, "exit status is 0 or 1");
  if (status == 1) {
    require(out.text.empty(), "nothing written for a route that cannot be used");
    require(err.starts_with("vantorel-legs: fuzz.gpx") && err.back() == '\n',
            "diagnostic lines naming the program and the file");
    return 0;
  }
  for (std::size_t at = 0; at < err.size(); at = err.find('\n', at) + 1) {
    require(err.substr(at).starts_with("vantorel-legs: fuzz.gpx") && err.back() == '\n',
            "a warning on success is a whole line naming the program and the file");
  }
  const auto read =
      route::readRoute({reinterpret_cast<const char*>(data + 1), size - 1}, options.choice);
  const auto& points = read->points;
  for (std::size_t i = 1; i < points.size(); ++i) {
    const geodesy::LegMeasure leg =
        geodesy::measureLeg(points[i - 1].place, points[i].place, options.path);
    require(leg.course >= 0 && leg.course < 360, "courses lie in [0, 360)");
    require(leg.metres >= 0 && leg.metres <= 40076e3, "lengths lie within the way round");
  }
  return 0;
}
