// The airspace search beside a peer, in one process, the reading left out
// of both: ours (airspace::ShapeSearch over the shapes our OpenAir reader
// draws, for each leg's places a mile apart on its rhumb line), and GEOS's
// STRtree over the same shapes as flat latitude-longitude polygons, with
// the same pieces as flat segments, each tested against the prepared
// polygons whose envelopes it meets.  Prints the median time of each, the
// index's building included.
//
// Usage: airspace_peer OPENAIR-FILE ROUTE-CSV [RUNS]
#include <geos_c.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "airspace/crossing.hpp"
#include "airspace/openair.hpp"
#include "geodesy/geodesy.hpp"

namespace {

struct Place {
  double lat, lon;
};

// The route's points from a plain name,lat,lon table.
std::vector<Place> routePoints(const char* name) {
  std::ifstream file(name);
  std::vector<Place> points;
  std::string line;
  // The first line is dropped unread, as the table's header.
  std::getline(file, line);
  while (std::getline(file, line)) {
    // With no comma in the line, first is npos and first + 1 wraps to 0, so the second search
    // fails as well and the row is skipped.
    const auto first = line.find(','), second = line.find(',', first + 1);
    if (first == std::string::npos || second == std::string::npos) continue;
    // strtod stops at the comma after the latitude, so the fields need no cutting out; a field
    // that is no number reads as 0.
    points.push_back({std::strtod(line.c_str() + first + 1, nullptr),
                      std::strtod(line.c_str() + second + 1, nullptr)});
  }
  return points;
}

// What the tree's callback needs beyond the item it is handed. One Hits serves a whole run: piece
// is changed before each query, while count adds up over all of them.
struct Hits {
  GEOSContextHandle_t handle;
  const GEOSGeometry* piece;
  std::vector<const GEOSPreparedGeometry*>* prepared;
  const std::vector<GEOSGeometry*>* polygons;
  std::size_t count;
};

// Called by the tree for each shape whose envelope meets the piece's. The item is the shape's
// index cast to a pointer, never an address to follow.
void candidate(void* item, void* data) {
  Hits& hits = *static_cast<Hits*>(data);
  const auto k = reinterpret_cast<std::size_t>(item);
  auto& prepared = (*hits.prepared)[k];
  // A shape is prepared when a piece first comes near it and then kept for later pieces, so shapes
  // far from the route cost no preparing.
  if (prepared == nullptr) prepared = GEOSPrepare_r(hits.handle, (*hits.polygons)[k]);
  // GEOS answers 1 for true, 0 for false and 2 for an error, so the test against 1 keeps errors
  // out of the count.
  if (GEOSPreparedIntersects_r(hits.handle, prepared, hits.piece) == 1) ++hits.count;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: airspace_peer OPENAIR-FILE ROUTE-CSV [RUNS]\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), {}};
  const auto file = vantorel::airspace::readOpenAir(bytes);
  const std::vector<Place> route = routePoints(argv[2]);
  const int runs = argc > 3 ? std::atoi(argv[3]) : 5;
  GEOSContextHandle_t handle = GEOS_init_r();
  // Each leg's places, a mile apart or less, as vantorel-legs cuts a row.
  std::vector<std::vector<vantorel::nav::GeoPoint>> legs;
  std::vector<double> metres;
  for (std::size_t k = 0; k + 1 < route.size(); ++k) {
    const vantorel::nav::GeoPoint a{route[k].lat, route[k].lon},
        b{route[k + 1].lat, route[k + 1].lon};
    const vantorel::geodesy::LegLine line(a, b, vantorel::nav::LegPath::rhumbLine);
    // Rounding up keeps each piece within a mile: 10,000 m / 1852 is 5.4, so 6 pieces of about
    // 1,667 m. The floor of 1 gives a leg of no length its two ends still.
    const auto n =
        std::max<std::size_t>(1, static_cast<std::size_t>(std::ceil(line.metres() / 1852)));
    std::vector<vantorel::nav::GeoPoint> places{a};
    for (std::size_t p = 1; p < n; ++p) {
      places.push_back(line.at(line.metres() * static_cast<double>(p) / static_cast<double>(n)));
    }
    places.push_back(b);
    legs.push_back(std::move(places));
    metres.push_back(line.metres());
  }
  std::vector<GEOSGeometry*> pieces;
  for (const auto& places : legs) {
    for (std::size_t p = 0; p + 1 < places.size(); ++p) {
      GEOSCoordSequence* line = GEOSCoordSeq_create_r(handle, 2, 2);
      for (unsigned end = 0; end < 2; ++end) {
        // GEOS works on a flat plane with x first, hence longitude before latitude.
        GEOSCoordSeq_setXY_r(handle, line, end, places[p + end].longitude,
                             places[p + end].latitude);
      }
      // The line string takes over the sequence, so only the piece is destroyed at the end.
      pieces.push_back(GEOSGeom_createLineString_r(handle, line));
    }
  }
  std::vector<GEOSGeometry*> polygons;
  for (const auto& space : file.airspaces) {
    const auto& ring = space.polygon;
    GEOSCoordSequence* points =
        GEOSCoordSeq_create_r(handle, static_cast<unsigned>(ring.size() + 1), 2);
    // GEOS wants a ring's last point to equal its first, so the loop runs one step further and the
    // remainder wraps it: with 4 places, k = 4 writes ring[0] again.
    for (std::size_t k = 0; k <= ring.size(); ++k) {
      const auto& p = ring[k % ring.size()];
      GEOSCoordSeq_setXY_r(handle, points, static_cast<unsigned>(k), p.longitude, p.latitude);
    }
    polygons.push_back(
        GEOSGeom_createPolygon_r(handle, GEOSGeom_createLinearRing_r(handle, points), nullptr, 0));
  }
  // Sorts its own copy; with an even number of runs it takes the upper of the middle two, such as
  // the third of 4.
  const auto median = [](std::vector<double> times) {
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
  };
  std::vector<double> geos, ours;
  std::size_t count = 0, inside = 0;
  for (int run = 0; run < runs; ++run) {
    auto start = std::chrono::steady_clock::now();
    // Starts empty in every run, so that each run pays for its preparing as well as its tree.
    std::vector<const GEOSPreparedGeometry*> prepared(polygons.size(), nullptr);
    GEOSSTRtree* tree = GEOSSTRtree_create_r(handle, 10);
    for (std::size_t k = 0; k < polygons.size(); ++k) {
      GEOSSTRtree_insert_r(handle, tree, polygons[k], reinterpret_cast<void*>(k));
    }
    Hits hits{handle, nullptr, &prepared, &polygons, 0};
    for (const GEOSGeometry* piece : pieces) {
      hits.piece = piece;
      GEOSSTRtree_query_r(handle, tree, piece, candidate, &hits);
    }
    GEOSSTRtree_destroy_r(handle, tree);
    // Prepared shapes refer to the polygons, which stay alive for the next run.
    for (const GEOSPreparedGeometry* p : prepared) {
      if (p != nullptr) GEOSPreparedGeom_destroy_r(handle, p);
    }
    geos.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    count = hits.count;

    start = std::chrono::steady_clock::now();
    std::vector<const std::vector<vantorel::nav::GeoPoint>*> shapes;
    std::vector<vantorel::spatial::Box> bounds;
    for (const auto& space : file.airspaces) {
      // The search gets pointers into file, which outlives it, so no shape is copied here.
      shapes.push_back(&space.polygon);
      bounds.push_back(space.bounds);
    }
    vantorel::airspace::ShapeSearch search(std::move(shapes), bounds);
    // Set back each run, so the figure printed is one run's and not the sum.
    inside = 0;
    for (std::size_t k = 0; k < legs.size(); ++k) {
      inside += search.stretchesInside(legs[k], metres[k]).size();
    }
    ours.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  // The two counts measure different things: a leg that crosses one shape over four pieces is one
  // stretch but four meetings. A ratio below 1 means ours took less time.
  std::printf(
      "%zu shapes, %zu legs, %zu pieces: ours %.4f s (%zu leg-shape stretches), "
      "GEOS %.4f s (%zu piece-shape meetings): %.2f x\n",
      polygons.size(), legs.size(), pieces.size(), median(ours), inside, median(geos), count,
      median(ours) / median(geos));
  // The geometries go before the handle they are destroyed through.
  for (GEOSGeometry* g : pieces) GEOSGeom_destroy_r(handle, g);
  for (GEOSGeometry* g : polygons) GEOSGeom_destroy_r(handle, g);
  GEOS_finish_r(handle);
  return 0;
}
