// The part of a forecast file a route needs, once read: the file's grid,
// the fields it holds, and the values of those read at the grid's points
// around the route.  Plain data, with no file behind it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "weather/grid.hpp"

namespace vantorel::weather {

// A field by what it holds: 'u' or 'v' wind (m/s, east and north) or 't'
// temperature (kelvin), at an isobaric level (pascals) and a validity
// time (UTC, minutes since 1970).
struct FieldKey {
  char kind;
  double pascals;
  std::int64_t minute;
  bool operator<(const FieldKey& o) const {
    return std::tie(kind, pascals, minute) < std::tie(o.kind, o.pascals, o.minute);
  }
};

// Stands for a value the file gives as missing.
inline constexpr double kMissing = 1e30;

struct ForecastPart {
  std::string file;  // as the messages name it
  Grid grid;
  // Every field of the file, with its message's number (from 1).
  std::map<FieldKey, std::size_t> messages;
  // The grid points whose values were read, in order, and each field read
  // there: one value a point, kMissing where the file has none.
  std::vector<GridNode> nodes;
  std::map<FieldKey, std::vector<double>> values;
};

}  // namespace vantorel::weather
