// The route's points found in the navigation data: a route typed as text,
// and a plan that names some of its points by ident alone.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "flight/level_step.hpp"
#include "route/route_file.hpp"
#include "text/diagnostics.hpp"

namespace vantorel::flight {

// Points and what finding them noted: the rows the data's files passed
// over, the namesakes chosen.
struct DataPoints {
  std::vector<route::Waypoint> points;
  std::vector<std::string> notes;
  // A filed route's speed and level groups: the cruise TAS as --tas takes
  // it, the cruise altitude, the changes of level at its points.
  std::string tas = {};
  std::optional<double> cruiseFeet = {};
  std::vector<LevelStep> steps = {};
};

// The points `text` names (--route-text), found in the data of
// `navdataFolders`; none is read for positions alone.  Each point is named
// by its ident, with its type and region, an airport with its elevation,
// a navaid with its frequency as a "freq" cell; and the speed and level
// groups of the text.
// The messages name the text `where` ("route text") and its option
// `option` ("--route-text").
text::Result<DataPoints> typedPoints(const std::string& text,
                                     const std::vector<std::string>& navdataFolders,
                                     bool allowLongLegs, const std::string& where,
                                     std::string_view option);

// `points` of the plan `file`, those it names by ident alone placed from
// the data of `navdataFolders` by the same rule as a typed route's, its
// region and type narrowing the namesakes; without data, why they cannot
// be placed.
text::Result<DataPoints> placedPoints(std::vector<route::Waypoint> points,
                                      const std::vector<std::string>& navdataFolders,
                                      bool allowLongLegs, const std::string& file);

}  // namespace vantorel::flight
