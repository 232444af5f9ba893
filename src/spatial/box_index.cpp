#include "spatial/box_index.hpp"

#include <algorithm>
#include <boost/geometry.hpp>
#include <boost/geometry/index/rtree.hpp>
#include <boost/iterator/function_output_iterator.hpp>
#include <cmath>
#include <utility>

namespace vantorel::spatial {
namespace {

namespace bg = boost::geometry;
namespace bgi = boost::geometry::index;
using Corner = bg::model::point<double, 2, bg::cs::cartesian>;
using Rectangle = bg::model::box<Corner>;
using Entry = std::pair<Rectangle, std::size_t>;

// The box with its west in [-180, 180): a longitude and its turn are one
// place.  A box wider than a turn is the whole turn.
Rectangle rectangle(const Box& box) {
  if (!(box.east - box.west < 360)) return {{-180, box.south}, {180, box.north}};
  const double west = box.west - 360 * std::floor((box.west + 180) / 360);
  return {{west, box.south}, {west + (box.east - box.west), box.north}};
}

}  // namespace

struct BoxIndex::Tree {
  bgi::rtree<Entry, bgi::rstar<16>> entries;
  double east = -180;  // the easternmost of the boxes' easts
};

BoxIndex::BoxIndex() : tree_(std::make_unique<Tree>()) {}

BoxIndex::BoxIndex(const std::vector<Box>& boxes) {
  std::vector<Entry> entries;
  entries.reserve(boxes.size());
  double east = -180;
  for (std::size_t k = 0; k < boxes.size(); ++k) {
    entries.emplace_back(rectangle(boxes[k]), k);
    east = std::max(east, entries.back().first.max_corner().get<0>());
  }
  // Built from the whole range at once: packed, searched fastest.
  tree_ = std::make_unique<Tree>(Tree{{entries.begin(), entries.end()}, east});
}

BoxIndex::BoxIndex(BoxIndex&&) noexcept = default;
BoxIndex& BoxIndex::operator=(BoxIndex&&) noexcept = default;
BoxIndex::~BoxIndex() = default;

void BoxIndex::meeting(const Box& box, std::vector<std::size_t>& found) const {
  found.clear();
  if (!tree_ || tree_->entries.empty() || !(box.south <= box.north) || !(box.west <= box.east)) {
    return;
  }
  const Rectangle wanted = rectangle(box);
  // Both wests in [-180, 180) and both boxes at most a turn wide: a turn
  // either way, or none, brings any two that meet together; a turn west
  // only where the box passes 180, a turn east only where some box does.
  const double west = wanted.min_corner().get<0>(), east = wanted.max_corner().get<0>();
  for (const double turn : {0.0, -360.0, 360.0}) {
    if ((turn < 0 && east < 180) || (turn > 0 && tree_->east < west + 360)) continue;
    const Rectangle turned{{wanted.min_corner().get<0>() + turn, wanted.min_corner().get<1>()},
                           {wanted.max_corner().get<0>() + turn, wanted.max_corner().get<1>()}};
    tree_->entries.query(bgi::intersects(turned),
                         boost::make_function_output_iterator(
                             [&](const Entry& entry) { found.push_back(entry.second); }));
    if (turn == 0) continue;
    // Found again a turn away only where the box is wider than the gap.
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
  }
}

}  // namespace vantorel::spatial
