// Fuzzes the navigation data's readers: the input is read as each of the
// four files (fixes, navaids, airways, airports), for a route that names
// some of its idents and airways, and the route is then resolved against
// what they kept.  Whatever the input, each reader either keeps points at
// valid places or fails at a line of the input with one line of text, and
// the route either resolves to points at valid places or fails likewise.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "navdata/data_files.hpp"
#include "navdata/route_text.hpp"
#include "require.hpp"

namespace {

using vantorel::fuzzing::require;
namespace navdata = vantorel::navdata;

bool validPlace(vantorel::nav::GeoPoint place) {
  return std::fabs(place.latitude) <= 90 && std::fabs(place.longitude) <= 180;
}

bool oneLine(const std::string& message) {
  return !message.empty() && message.find('\n') == std::string::npos;
}

template <typename T>
std::vector<T> readAs(std::string_view bytes,
                      navdata::FileOutcome<T> (*reader)(navdata::DataLines&, navdata::Wanted&),
                      navdata::Wanted& wanted, std::size_t lineCount) {
  vantorel::text::MemoryInput input(bytes);
  navdata::DataLines lines(input);
  auto read = reader(lines, wanted);
  if (const auto* failure = std::get_if<vantorel::text::LineFailure>(&read)) {
    require(oneLine(failure->message), "a reader's failure is one line");
    require(failure->line <= lineCount + 1, "a reader's failure is at a line of the input");
    return {};
  }
  return std::get<std::vector<T>>(std::move(read));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::size_t lineCount = 0;
  for (const char c : bytes) lineCount += c == '\n' ? 1 : 0;

  const auto tokens = navdata::routeTokens("EDKA ALPHA T99 DELTA Y5 ALPHA RHN 4715N00830E EDKH");
  navdata::Wanted wanted = navdata::wantedBy(tokens);
  wanted.lookForNearIdents();
  navdata::FoundData found;
  found.segments = readAs(bytes, navdata::readAirways, wanted, lineCount);
  found.fixes = readAs(bytes, navdata::readFixes, wanted, lineCount);
  found.navaids = readAs(bytes, navdata::readNavaids, wanted, lineCount);
  found.airports = readAs(bytes, navdata::readAirports, wanted, lineCount);
  for (const auto* points : {&found.fixes, &found.navaids, &found.airports}) {
    for (const navdata::NavPoint& point : *points) {
      require(validPlace(point.place), "a kept point lies on the Earth");
      require(wanted.ident(point.ident), "only wanted idents are kept");
    }
  }
  for (const navdata::AirwaySegment& segment : found.segments) {
    require(wanted.airway(segment.airway), "only wanted airways are kept");
  }
  const auto route = navdata::resolveRoute(tokens, found, wanted);
  if (const auto* failure = std::get_if<vantorel::text::Failure>(&route)) {
    require(oneLine(failure->message), "a route's failure is one line");
  } else {
    for (const navdata::RoutePoint& point : std::get<navdata::ResolvedRoute>(route).points) {
      require(validPlace(point.place), "a route's point lies on the Earth");
    }
  }
  return 0;
}
