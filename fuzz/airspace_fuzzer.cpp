// Fuzzes the OpenAir reader and the crossing of its shapes: whatever the
// input, every airspace kept has a shape of three places or more at valid
// latitudes, every note is one line, and a row through the shapes is
// inside each for stretches in order within the row.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "airspace/crossing.hpp"
#include "airspace/openair.hpp"
#include "geodesy/geodesy.hpp"
#include "require.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using vantorel::fuzzing::require;
  namespace airspace = vantorel::airspace;
  namespace geodesy = vantorel::geodesy;
  namespace nav = vantorel::nav;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const airspace::OpenAirFile file = airspace::readOpenAir(text);
  for (const std::string& note : file.notes) {
    require(!note.empty() && note.find('\n') == std::string::npos, "a note is one line");
  }
  const nav::GeoPoint a{47.0, 8.0}, b{48.0, 9.0};
  const double metres = geodesy::measureLeg(a, b, nav::LegPath::greatCircle).metres;
  const auto places = geodesy::pointsAlong(a, b, nav::LegPath::greatCircle, 8);
  for (const airspace::Airspace& space : file.airspaces) {
    require(space.polygon.size() >= 3, "a shape has three places");
    for (const nav::GeoPoint p : space.polygon) {
      require(std::fabs(p.latitude) <= 90 && std::isfinite(p.longitude), "a valid place");
    }
    double last = 0;
    for (const airspace::Stretch& s : airspace::stretchesInside(space.polygon, places, metres)) {
      require(s.enter >= last && s.enter <= s.leave && s.leave <= metres, "stretches in order");
      last = s.leave;
    }
  }
  return 0;
}
