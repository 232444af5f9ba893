// Fuzzes the navigation data's readers: the input is read as each of the
// four files (fixes, navaids, airways, airports), as OurAirports' airports
// and navaids, and as the MORA grid, for a route that names
// some of its idents and airways, and the route is then resolved against
// what they kept.  Whatever the input, each reader either keeps points at
// valid places or fails at a line of the input with one line of text, and
// the route either resolves to points at valid places or fails likewise.
// The input's lines and fields, as the readers find them, are first
// checked against a plain split of the input.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "navdata/data_files.hpp"
#include "navdata/our_airports.hpp"
#include "navdata/route_resolver.hpp"
#include "require.hpp"
#include "text/streams.hpp"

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
                      navdata::FileResult<T> (*reader)(navdata::DataLines&, navdata::Wanted&),
                      navdata::Wanted& wanted, std::size_t lineCount) {
  vantorel::text::MemoryInput input(bytes);
  navdata::DataLines lines(input);
  auto read = reader(lines, wanted);
  if (!read) {
    require(oneLine(read.error().message), "a reader's failure is one line");
    require(read.error().line <= lineCount + 1, "a reader's failure is at a line of the input");
    return {};
  }
  require(read->passedOver == 0 ||
              (read->firstPassedOver >= 1 && read->firstPassedOver <= lineCount + 1),
          "a row passed over is a line of the input");
  return std::move(read->kept);
}

// Any byte up to ' ' separates fields.
bool separates(char c) { return static_cast<unsigned char>(c) <= ' '; }

// The lines DataLines hands out, and their fields, against a plain split.
void checkLines(std::string_view bytes) {
  vantorel::text::MemoryInput input(bytes);
  navdata::DataLines lines(input);
  std::size_t at = 0;
  while (at < bytes.size()) {
    const std::size_t feed = std::min(bytes.find('\n', at), bytes.size());
    std::string_view expected = bytes.substr(at, feed - at);
    at = feed + 1;
    const auto line = lines.next();
    require(line.has_value(), "every line is handed out");
    if (expected.ends_with('\r')) expected.remove_suffix(1);
    require(*line == expected, "a line is handed out without its end");
    std::vector<std::string_view> split;
    for (std::size_t k = 0; k < expected.size();) {
      if (separates(expected[k])) {
        ++k;
        continue;
      }
      const std::size_t start = k;
      while (k < expected.size() && !separates(expected[k])) ++k;
      split.push_back(expected.substr(start, k - start));
    }
    const auto nth = [&split](std::size_t n) {
      return n < split.size() ? split[n] : std::string_view();
    };
    const navdata::Fields<8> eight = lines.fields<8>();
    require(eight.count == std::min<std::size_t>(split.size(), 8), "fields are counted");
    for (std::size_t n = 0; n < eight.count; ++n) require(eight.field[n] == split[n], "a field");
    require(lines.field<0>() == nth(0) && lines.field<2>() == nth(2), "a field alone");
    require(lines.lastField() == (split.empty() ? std::string_view() : split.back()),
            "the last field");
  }
  require(!lines.next(), "no line after the last");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  checkLines(bytes);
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
  for (const navdata::MoraSector& sector : readAs(bytes, navdata::readMora, wanted, lineCount)) {
    require(sector.south >= -90 && sector.south <= 89 && sector.west >= -180 &&
                sector.west <= 179 && sector.hundreds >= 0 && sector.hundreds <= 999,
            "a MORA of a sector of the globe");
  }
  // OurAirports' CSV forms of the airports and navaids.
  for (const auto& [reader, points] : {std::pair{&navdata::readOurAirports, &found.airports},
                                       std::pair{&navdata::readOurNavaids, &found.navaids}}) {
    vantorel::text::MemoryInput input(bytes);
    auto read = reader(input, wanted);
    if (!read) {
      require(oneLine(read.error().message), "a reader's failure is one line");
      continue;
    }
    points->insert(points->end(), read->kept.begin(), read->kept.end());
  }
  for (const auto* points : {&found.fixes, &found.navaids, &found.airports}) {
    for (const navdata::NavPoint& point : *points) {
      require(validPlace(point.place), "a kept point lies on the Earth");
      const auto asked = [&](const std::string& code) {
        return !code.empty() && wanted.ident(code);
      };
      require(asked(point.ident) || asked(point.icaoCode) || asked(point.gpsCode) ||
                  asked(point.localCode),
              "only wanted idents are kept");
    }
  }
  for (const navdata::AirwaySegment& segment : found.segments) {
    require(wanted.airway(segment.airway), "only wanted airways are kept");
  }
  const auto route = navdata::resolveRoute(tokens, found, wanted);
  if (!route) {
    require(oneLine(route.error().message), "a route's failure is one line");
  } else {
    for (const navdata::RoutePoint& point : route->points) {
      require(validPlace(point.place), "a route's point lies on the Earth");
    }
  }
  return 0;
}
