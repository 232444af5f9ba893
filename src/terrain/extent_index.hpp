// The grids of the rasters a tiles folder holds, as they were last read,
// kept in the cache by file, size and time: a folder of thousands of
// rasters whose names do not place them is listed without opening each.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "terrain/corridor.hpp"

namespace vantorel::terrain {

class ExtentIndex {
 public:
  // The index `text` holds (as text() writes it); an entry that cannot be
  // read is passed over, as a file that is no index is.
  static ExtentIndex of(std::string_view text);

  // The grid kept for `file` when its size and time are still these.
  std::optional<RasterGrid> find(const std::string& file, std::uintmax_t bytes,
                                 std::int64_t modified) const;
  // Keeps `grid` for `file` at this size and time.
  void keep(const std::string& file, std::uintmax_t bytes, std::int64_t modified,
            const RasterGrid& grid);
  // Whether anything was kept since it was read.
  bool changed() const { return changed_; }
  // Every entry, a line each, the file's name last.
  std::string text() const;

 private:
  struct Entry {
    std::uintmax_t bytes;
    std::int64_t modified;
    RasterGrid grid;
  };
  std::map<std::string, Entry> entries_;
  bool changed_ = false;
};

}  // namespace vantorel::terrain
