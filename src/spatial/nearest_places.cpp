/*
 * Puts each place on the unit sphere and packs the points into an R-tree, each paired with its
 * position in the given list; a search then walks the tree outward from the point asked for. The
 * points have three coordinates, so places on either side of 180° or around a pole are neighbours
 * without a special case.
 */
#include "spatial/nearest_places.hpp"

#include <boost/geometry.hpp>
#include <boost/geometry/index/rtree.hpp>
#include <cmath>
#include <numbers>
#include <utility>

namespace vantorel::spatial {
namespace {

namespace bg = boost::geometry;
namespace bgi = boost::geometry::index;
using SpherePoint = bg::model::point<double, 3, bg::cs::cartesian>;
using Entry = std::pair<SpherePoint, std::size_t>;

// The point of the unit sphere at `place`.
SpherePoint onSphere(nav::GeoPoint place) {
  const double phi = place.latitude * std::numbers::pi / 180;
  const double lambda = place.longitude * std::numbers::pi / 180;
  return {std::cos(phi) * std::cos(lambda), std::cos(phi) * std::sin(lambda), std::sin(phi)};
}

}  // namespace

struct NearestPlaces::Tree {
  bgi::rtree<Entry, bgi::rstar<16>> entries;
};

NearestPlaces::NearestPlaces(const std::vector<nav::GeoPoint>& places) {
  std::vector<Entry> entries;
  entries.reserve(places.size());
  for (std::size_t k = 0; k < places.size(); ++k) entries.emplace_back(onSphere(places[k]), k);
  tree_ = std::make_unique<Tree>(Tree{{entries.begin(), entries.end()}});
}

NearestPlaces::NearestPlaces(NearestPlaces&&) noexcept = default;
NearestPlaces& NearestPlaces::operator=(NearestPlaces&&) noexcept = default;
NearestPlaces::~NearestPlaces() = default;

std::vector<std::size_t> NearestPlaces::nearest(nav::GeoPoint place, std::size_t count) const {
  std::vector<std::size_t> found;
  // The query's iterators yield entries by growing distance, so `found` needs no sorting; an empty
  // tree ends the loop at once.
  for (auto at = tree_->entries.qbegin(bgi::nearest(onSphere(place), static_cast<unsigned>(count)));
       at != tree_->entries.qend(); ++at) {
    found.push_back(at->second);
  }
  return found;
}

}  // namespace vantorel::spatial
