// An airway of the navigation data as a graph: its points, and the
// segments that may be flown between them, one way or both.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "navdata/places.hpp"

namespace vantorel::navdata {

// An airway's points and the segments that may be flown between them.
struct AirwayGraph {
  std::vector<AirwayEnd> nodes;
  std::vector<std::vector<std::size_t>> next;    // the ways each node may be left
  std::vector<std::vector<std::size_t>> anyWay;  // the same, ignoring one-way segments
};

// Whether two airway ends are one point: by their places where both give
// one (the oldest files' ends, or a route's point against such an end),
// else by their regions and kinds.
bool sameEnd(const AirwayEnd& a, const AirwayEnd& b);

// The graph of the segments of `airway` among `segments`.
AirwayGraph airwayGraph(const std::vector<AirwaySegment>& segments, std::string_view airway);

// The path of nodes from `start` to the first node named `ident` that the
// edges reach, fewest segments first; empty when none is reached.
std::vector<std::size_t> pathTo(const std::vector<std::vector<std::size_t>>& edges,
                                std::size_t start, std::string_view ident,
                                const std::vector<AirwayEnd>& nodes);

}  // namespace vantorel::navdata
