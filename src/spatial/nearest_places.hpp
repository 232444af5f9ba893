// Places found by their nearness to another: an R-tree (Boost.Geometry's)
// of their points on the unit sphere, whose chords order them as the
// distances along the earth do, near enough to find the nearest few.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "nav/geo_point.hpp"

namespace vantorel::spatial {

class NearestPlaces {
 public:
  explicit NearestPlaces(const std::vector<nav::GeoPoint>& places);
  NearestPlaces(NearestPlaces&&) noexcept;
  NearestPlaces& operator=(NearestPlaces&&) noexcept;
  ~NearestPlaces();

  // The numbers (places in those built from) of the `count` places nearest
  // `place` (all of them where there are fewer), nearest first.
  std::vector<std::size_t> nearest(nav::GeoPoint place, std::size_t count) const;

 private:
  struct Tree;
  std::unique_ptr<Tree> tree_;
};

}  // namespace vantorel::spatial
