#include "weather/gfs_check.hpp"

#include <algorithm>
#include <cmath>

#include "platform/isolated.hpp"
#include "text/diagnostics.hpp"
#include "weather/brackets.hpp"
#include "weather/grid.hpp"

namespace vantorel::weather {
namespace {

// Degrees a grid's edge may fall short of the box's by: the filter's
// edges are the box's, to the rounding of its numbers.
constexpr double kEdge = 1e-6;

double around(double longitude) {
  const double turned = std::fmod(longitude, 360.0);
  return turned < 0 ? turned + 360 : turned;
}

// Whether the grid covers the box: its latitudes, and its longitudes
// eastward from its west edge (the whole circle for a grid round the
// earth).
bool covers(const Grid& grid, const GfsBox& box) {
  const double south = std::min(grid.latitude1, grid.latitude2);
  const double north = std::max(grid.latitude1, grid.latitude2);
  if (south > box.south + kEdge || north < box.north - kEdge) return false;
  const GridSteps steps = stepsOf(grid);
  if (steps.global) return true;
  const double west = grid.iNegative ? grid.longitude2 : grid.longitude1;
  const double span = steps.dLongitude * static_cast<double>(grid.ni - 1);
  const double from = around(box.west - west);
  const double offset = from > 360 - kEdge ? 0 : from;
  return offset + (box.east - box.west) <= span + kEdge;
}

}  // namespace

text::Result<void> gfsFileHolds(const GribStamps& stamps, const GfsFile& file,
                                const std::vector<int>& levels, const GfsBox& box,
                                const std::string& name) {
  const std::int64_t valid = file.runMinute + std::int64_t{file.hour} * 60;
  for (const FieldStamp& field : stamps.fields) {
    if (field.runMinute != file.runMinute) {
      return text::Failure{name + ": it holds the run of " + gfsRunText(field.runMinute) +
                           ", not the run of " + gfsRunText(file.runMinute) + " asked for"};
    }
  }
  const auto held = [&](char kind, auto atLevel) {
    return std::any_of(stamps.fields.begin(), stamps.fields.end(), [&](const FieldStamp& f) {
      return f.kind == kind && f.validMinute == valid && atLevel(f.pascals);
    });
  };
  const std::string when =
      " valid " + validityText(valid) + " (hour " + gfsHourText(file.hour) + ")";
  // The levels asked for, from the lowest to the highest: each quantity
  // at or beyond both.
  const double lowest = std::max(levels.front(), levels.back()) * 100.0;
  const double highest = std::min(levels.front(), levels.back()) * 100.0;
  for (const char kind : {'u', 'v', 't'}) {
    for (const std::pair<double, bool>& end :
         {std::pair{lowest, true}, std::pair{highest, false}}) {
      const double pascals = end.first;
      const bool below = end.second;
      if (!held(kind, [&](double p) { return below ? p >= pascals : p <= pascals; })) {
        return text::Failure{name + ": it has no " + std::string(1, kind) + " at or " +
                             (below ? "below " : "above ") + levelText(pascals) + when};
      }
    }
  }
  // Each level it has one quantity at, it has all three at.
  for (const FieldStamp& field : stamps.fields) {
    for (const char kind : {'u', 'v', 't'}) {
      if (field.validMinute == valid && !held(kind, [&](double p) { return p == field.pascals; })) {
        return text::Failure{name + ": it has " + std::string(1, field.kind) + " but no " +
                             std::string(1, kind) + " at " + levelText(field.pascals) + when};
      }
    }
  }
  if (!covers(stamps.grid, box)) {
    return text::Failure{name + ": its grid does not cover the flight's box"};
  }
  return {};
}

text::Result<void> checkGfsFileIsolated(const std::string& reader, const GfsCheck& check) {
  const platform::IsolatedResult result = platform::runProgramIsolated(
      reader, {"vantorel-legs-forecast", "check"}, checkText(check), kReaderLimits);
  if (!result.output) {
    return text::Failure{check.name + ": ecCodes could not decode it: " + result.failure};
  }
  const std::string& said = *result.output;
  if (said == "held\n") return {};
  if (said.starts_with("failure ")) return text::Failure{said.substr(8, said.find('\n') - 8)};
  return text::Failure{check.name + ": the forecast's reader answered nonsense"};
}

}  // namespace vantorel::weather
