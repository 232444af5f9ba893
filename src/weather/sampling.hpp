// How a request along a route is answered from a forecast file's fields,
// found from the file's index alone: which validity times, levels and grid
// cells each sample point lies between, and so which fields it needs.
#pragma once

#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "text/result.hpp"
#include "weather/brackets.hpp"
#include "weather/forecast.hpp"
#include "weather/forecast_part.hpp"
#include "weather/grid.hpp"

namespace vantorel::weather {

// The validity times and each sample point's levels and grid cell, the
// fields that gives, and the notes to say.
struct Sampling {
  std::vector<TimeBracket> times;      // one per sample point, in order
  std::vector<LevelBracket> brackets;  // likewise
  std::vector<GridCell> cells;         // likewise
  std::vector<FieldKey> fields;        // the fields needed, in the order they are checked
  std::set<double> levels;             // the file's wind levels, pascals
  bool temperatures = false;           // whether every needed temperature is in the file
  std::vector<std::string> notes;
};

// How `request` is answered from a file of `grid` holding `messages`' fields;
// or one line saying what the file cannot give: a time outside its times,
// an altitude above its highest level or more than 2000 ft below its
// lowest, a point outside its area, a wind field missing.
text::Result<Sampling> samplingFor(const ForecastRequest& request, const Grid& grid,
                                   const std::map<FieldKey, std::size_t>& messages);

// The grid points around every leg of `request`, sorted, without repeats.
std::vector<GridNode> nodesAround(const ForecastRequest& request, const Grid& grid);

// Every field of the kinds `sampling` reads at its levels and times, and
// at those between and around the request's other altitudes (alsoFeet):
// what requests along the same legs, within those altitudes and the same
// times, can need.
std::vector<FieldKey> fieldsToRead(const Sampling& sampling, const ForecastRequest& request,
                                   const std::map<FieldKey, std::size_t>& messages);

}  // namespace vantorel::weather
