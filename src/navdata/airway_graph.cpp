/*
 * Turns the segments of one airway into a graph and searches it breadth first. Segment ends that
 * sameEnd takes for one point become one node, which is what joins the segments into a way
 * through. Nodes are known by their index, shared by nodes, next and anyWay; pathTo takes either
 * edge list.
 */
#include "navdata/airway_graph.hpp"

#include <algorithm>
#include <deque>
#include <limits>
#include <string>
#include <unordered_map>

namespace vantorel::navdata {

bool sameEnd(const AirwayEnd& a, const AirwayEnd& b) {
  if (a.ident != b.ident) return false;
  // Two places decide alone: region and kind are then not compared.
  if (a.place && b.place) return nmBetween(*a.place, *b.place) < kSamePointNm;
  return a.region == b.region && a.kind == b.kind;
}

AirwayGraph airwayGraph(const std::vector<AirwaySegment>& segments, std::string_view airway) {
  AirwayGraph graph;
  // The nodes of each ident: an airway over a grid of many thousand
  // points finds each end among its namesakes alone.
  std::unordered_map<std::string, std::vector<std::size_t>> byIdent;
  const auto node = [&](const AirwayEnd& end) {
    std::vector<std::size_t>& namesakes = byIdent[end.ident];
    for (const std::size_t k : namesakes) {
      if (sameEnd(graph.nodes[k], end)) return k;
    }
    // The size before the push is the new node's index; both edge lists grow along with the nodes
    // to keep it valid.
    namesakes.push_back(graph.nodes.size());
    graph.nodes.push_back(end);
    graph.next.emplace_back();
    graph.anyWay.emplace_back();
    return graph.nodes.size() - 1;
  };
  for (const AirwaySegment& segment : segments) {
    if (segment.airway != airway) continue;
    const std::size_t from = node(segment.from), to = node(segment.to);
    // A forward segment A to B adds only A to B here, a backward one only B to A.
    if (segment.direction != AirwayDirection::backward) graph.next[from].push_back(to);
    if (segment.direction != AirwayDirection::forward) graph.next[to].push_back(from);
    graph.anyWay[from].push_back(to);
    graph.anyWay[to].push_back(from);
  }
  return graph;
}

std::vector<std::size_t> pathTo(const std::vector<std::vector<std::size_t>>& edges,
                                std::size_t start, std::string_view ident,
                                const std::vector<AirwayEnd>& nodes) {
  std::vector<std::size_t> before(nodes.size(), std::numeric_limits<std::size_t>::max());
  std::deque<std::size_t> queue{start};
  // The start is its own predecessor, which marks it as reached and ends the walk back.
  before[start] = start;
  while (!queue.empty()) {
    const std::size_t at = queue.front();
    queue.pop_front();
    // The start never matches, even if it bears `ident` itself.
    if (at != start && nodes[at].ident == ident) {
      std::vector<std::size_t> path{at};
      while (path.back() != start) path.push_back(before[path.back()]);
      std::reverse(path.begin(), path.end());
      return path;
    }
    for (const std::size_t to : edges[at]) {
      // Marked when queued, so a node enters once, by a shortest way.
      if (before[to] == std::numeric_limits<std::size_t>::max()) {
        before[to] = at;
        queue.push_back(to);
      }
    }
  }
  return {};
}

}  // namespace vantorel::navdata
