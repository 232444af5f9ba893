// Boxes of latitudes and longitudes found by the boxes they meet, across
// 180° too: an R-tree (Boost.Geometry's) built once and searched often.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace vantorel::spatial {

// A box of latitudes and longitudes, degrees: south <= north, west <= east
// with the longitudes continuous (east may pass 180), at most a turn wide.
struct Box {
  double south, north, west, east;
};

class BoxIndex {
 public:
  BoxIndex();
  explicit BoxIndex(const std::vector<Box>& boxes);
  BoxIndex(BoxIndex&&) noexcept;
  BoxIndex& operator=(BoxIndex&&) noexcept;
  ~BoxIndex();

  // Into `found`, the numbers (places in the boxes built from) of the boxes
  // that meet `box` or touch it, whole turns of longitude apart or not:
  // each once, in no order.
  void meeting(const Box& box, std::vector<std::size_t>& found) const;

 private:
  struct Tree;
  std::unique_ptr<Tree> tree_;
};

}  // namespace vantorel::spatial
