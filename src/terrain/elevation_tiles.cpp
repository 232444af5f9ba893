#include "terrain/elevation_tiles.hpp"

#include <cpl_conv.h>
#include <gdal.h>
#include <ogr_srs_api.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <system_error>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include "geodesy/geodesy.hpp"
#include "platform/fd_streams.hpp"
#include "spatial/box_index.hpp"
#include "terrain/corridor.hpp"
#include "text/characters.hpp"

namespace vantorel::terrain {
namespace {

namespace fs = std::filesystem;

// The formats read: GDAL's other drivers are never asked, so a file in
// the folder cannot make GDAL open another file or a network address.
const char* const kDrivers[] = {"SRTMHGT", "GTiff", "EHdr", "AAIGrid", nullptr};
// Files beside the rasters, never rasters themselves.
const char* const kSideFiles[] = {".hdr", ".xml", ".prj", ".tfw", ".txt", ".md5",  ".zip",
                                  ".ovr", ".aux", ".stx", ".jpg", ".png", ".html", ".pdf"};
// A tile is read a block of samples at a time, where a piece needs it: a
// raster of any size (a national elevation model) costs what the route
// crosses of it.
constexpr int kBlockRows = 256, kBlockColumns = 4096;        // samples read at once
constexpr std::size_t kBlockBudget = std::size_t{32} << 20;  // bytes of blocks kept
constexpr GIntBig kGdalCache = GIntBig{8} << 20;             // bytes of GDAL's blocks
constexpr double kEdge = 1e-9;                               // degrees: a tile's edge on a cell's
// Heights no terrain has, metres: below the Dead Sea's shore, above
// Everest.  A sample outside them (an infinity, an untagged -32768, a
// float's largest) is a void.
constexpr float kLowestMetres = -500, kHighestMetres = 9000;

struct Tile {
  std::string path;
  RasterGrid grid;
  double east() const { return grid.west + grid.columns * grid.pixelLongitude; }
  double south() const { return grid.north - grid.rows * grid.pixelLatitude; }
};

// The 1° cell an SRTM tile's name gives ("N47E008.hgt": 47, 8, its
// south-west corner), whatever its size.
std::optional<std::pair<int, int>> hgtCell(const std::string& name) {
  if (name.size() != 11 || text::lowerCase(name.substr(7)) != ".hgt") return std::nullopt;
  const char ns = static_cast<char>(name[0] & ~0x20), ew = static_cast<char>(name[3] & ~0x20);
  if ((ns != 'N' && ns != 'S') || (ew != 'E' && ew != 'W')) return std::nullopt;
  for (const int k : {1, 2, 4, 5, 6}) {
    if (name[static_cast<std::size_t>(k)] < '0' || name[static_cast<std::size_t>(k)] > '9') {
      return std::nullopt;
    }
  }
  const int latitude = (name[1] - '0') * 10 + (name[2] - '0');
  const int longitude = (name[4] - '0') * 100 + (name[5] - '0') * 10 + (name[6] - '0');
  if (latitude > 89 || longitude > 180) return std::nullopt;
  return std::pair{ns == 'N' ? latitude : -latitude, ew == 'E' ? longitude : -longitude};
}

// An SRTM tile's grid from its name and size: 1" tiles hold 3601 rows of
// 3601 samples, 3" tiles 1201, the first and last on the tile's edges.
std::optional<RasterGrid> hgtGrid(const std::string& name, std::uintmax_t bytes) {
  const std::optional<std::pair<int, int>> cell = hgtCell(name);
  if (!cell) return std::nullopt;
  int samples = 0;
  if (bytes == std::uintmax_t{3601} * 3601 * 2) samples = 3601;
  if (bytes == std::uintmax_t{1201} * 1201 * 2) samples = 1201;
  if (samples == 0) return std::nullopt;
  const double pixel = 1.0 / (samples - 1);
  const double south = cell->first, west = cell->second;
  return RasterGrid{west - pixel / 2, south + 1 + pixel / 2, pixel, pixel, samples, samples};
}

// Owns one GDAL handle, null when the file could not be opened. Copying is barred because two
// owners would close the same handle twice.
struct Dataset {
  GDALDatasetH handle = nullptr;
  explicit Dataset(const std::string& path)
      : handle(GDALOpenEx(path.c_str(), GDAL_OF_RASTER | GDAL_OF_READONLY, kDrivers, nullptr,
                          nullptr)) {}
  ~Dataset() {
    if (handle) GDALClose(handle);
  }
  Dataset(const Dataset&) = delete;
  Dataset& operator=(const Dataset&) = delete;
};

// A raster's grid when it is a north-up latitude/longitude grid.
std::optional<RasterGrid> rasterGrid(GDALDatasetH dataset) {
  double t[6];
  if (GDALGetRasterCount(dataset) < 1 || GDALGetGeoTransform(dataset, t) != CE_None) {
    return std::nullopt;
  }
  const int columns = GDALGetRasterXSize(dataset), rows = GDALGetRasterYSize(dataset);
  // t[2] and t[4] are the rotation terms, and t[5] is negative when rows run southward. The
  // negated comparisons also turn away NaN.
  if (t[2] != 0 || t[4] != 0 || !(t[1] > 0) || !(t[5] < 0) || columns <= 0 || rows <= 0) {
    return std::nullopt;
  }
  // The sign of t[5] is turned, as RasterGrid keeps both pixel sizes positive.
  const RasterGrid grid{t[0], t[3], t[1], -t[5], columns, rows};
  // Degrees, not metres: within the globe.
  if (grid.north > 90 + grid.pixelLatitude || grid.west < -540 ||
      grid.west + columns * grid.pixelLongitude > 540 ||
      grid.north - rows * grid.pixelLatitude < -90 - grid.pixelLatitude) {
    return std::nullopt;
  }
  return grid;
}

// Whether the raster `path` opened as `dataset` can be a tile, or why not
// though its numbers may look like degrees: its coordinates are projected
// (UTM, Web Mercator), not latitude and longitude.  A raster that does
// not say is read as degrees.
text::Result<void> geographic(const std::string& path, GDALDatasetH dataset) {
  const OGRSpatialReferenceH system = GDALGetSpatialRef(dataset);
  if (system == nullptr || OSRIsGeographic(system)) return {};
  const char* name = OSRGetName(system);
  std::string said = name != nullptr && *name != '\0' ? name : "a projected system";
  const char* authority = OSRGetAuthorityName(system, nullptr);
  const char* code = OSRGetAuthorityCode(system, nullptr);
  if (authority != nullptr && code != nullptr)
    said += std::string(" (") + authority + ":" + code + ")";
  return text::Failure{path + ": its coordinates are " + said +
                       ", not latitude and longitude: it is refused (gdalwarp -t_srs EPSG:4326 "
                       "makes a tile of it)"};
}

// The 1° cell a Copernicus DEM tile's name gives, by its south-west corner
// ("Copernicus_DSM_COG_10_N47_00_E008_00_DEM.tif": 47, 8); none for
// another name.
std::optional<std::pair<int, int>> copernicusCell(const std::string& name) {
  const auto digits = [&](std::size_t at, std::size_t count) -> std::optional<int> {
    if (at + count > name.size()) return std::nullopt;
    int value = 0;
    for (std::size_t k = at; k < at + count; ++k) {
      if (!text::isDigit(name[k])) return std::nullopt;
      value = value * 10 + (name[k] - '0');
    }
    return value;
  };
  if (!name.starts_with("Copernicus_")) return std::nullopt;
  // "_N47_00_E008_00_": the latitude's sign and two digits, the
  // longitude's and three.
  for (std::size_t at = name.find('_'); at != std::string::npos; at = name.find('_', at + 1)) {
    if (at + 16 > name.size()) break;
    const char ns = name[at + 1], ew = name[at + 8];
    if ((ns != 'N' && ns != 'S') || (ew != 'E' && ew != 'W') ||
        name.compare(at + 4, 4, "_00_") != 0 || name.compare(at + 12, 4, "_00_") != 0) {
      continue;
    }
    const auto latitude = digits(at + 2, 2), longitude = digits(at + 9, 3);
    if (!latitude || !longitude || *latitude > 89 || *longitude > 180) continue;
    return std::pair{ns == 'N' ? *latitude : -*latitude, ew == 'E' ? *longitude : -*longitude};
  }
  return std::nullopt;
}

// A 1° cell by its south-west corner, its longitude from -180 to 179.
std::pair<int, int> cellKey(std::pair<int, int> cell) {
  return {cell.first, ((cell.second + 180) % 360 + 360) % 360 - 180};
}

// The 1° cells the corridors of `request`'s pieces reach into, or come
// within a hundredth of a degree of: more than any tile reaches past its
// cell's edge (half a pixel), and more than any piece's track is wide.
std::set<std::pair<int, int>> cellsNeeded(const TerrainRequest& request) {
  constexpr double kNear = 0.01;
  std::set<std::pair<int, int>> cells;
  for (const std::vector<nav::GeoPoint>& row : request.rows) {
    for (std::size_t k = 1; k < row.size(); ++k) {
      const Box box = corridorBox(row[k - 1], row[k], request.halfWidthMetres);
      for (int south = static_cast<int>(std::floor(box.south - kNear)); south < box.north + kNear;
           ++south) {
        for (int west = static_cast<int>(std::floor(box.west - kNear)); west < box.east + kNear;
             ++west) {
          cells.insert(cellKey({south, west}));
        }
      }
    }
  }
  return cells;
}

// What a folder holds: its tiles, the files named as SRTM tiles that are
// none, and why one of its rasters is refused, if one is; a tile named for
// a cell no corridor needs is passed over unopened.
struct Listing {
  std::vector<Tile> tiles;
  std::vector<Misfit> misfits;
  std::optional<text::Failure> refusal;
  std::set<std::pair<int, int>> needed = {};
  std::size_t passedOver = 0;  // tiles named for cells no corridor needs
  // The grids of rasters as last read, and the folder's own absolute
  // path, by which they are kept.
  ExtentIndex* extents = nullptr;
  std::string given, absolute = {};
};

void listTiles(const fs::path& folder, int depth, std::error_code& error, Listing& listing) {
  std::vector<Tile>& tiles = listing.tiles;
  fs::directory_iterator entries(folder, error);
  if (error) return;
  // Each entry with the kind its folder says it is, asked of the system
  // again only for a link: a tile costs one look, for its size.
  std::vector<fs::directory_entry> found(entries, fs::directory_iterator());
  std::sort(found.begin(), found.end(),
            [](const fs::directory_entry& a, const fs::directory_entry& b) {
              return a.path() < b.path();
            });
  for (const fs::directory_entry& entry : found) {
    const fs::path& path = entry.path();
    std::error_code ignored;
    if (entry.is_directory(ignored)) {
      if (depth < 2) listTiles(path, depth + 1, ignored, listing);
      continue;
    }
    if (!entry.is_regular_file(ignored)) continue;
    const std::string name = path.filename().string();
    if (const auto cell = hgtCell(name)) {
      // A cell no corridor reaches is passed over unsized: its tile, or
      // a misfit in its name, says nothing of the route.
      if (!listing.needed.contains(cellKey(*cell))) {
        ++listing.passedOver;
        continue;
      }
      const std::uintmax_t bytes = entry.file_size(ignored);
      if (auto grid = hgtGrid(name, bytes)) {
        tiles.push_back({path.string(), *grid});
      } else {
        listing.misfits.push_back({name, bytes});
      }
      continue;
    }
    const std::string extension = text::lowerCase(path.extension().string());
    if (std::find(std::begin(kSideFiles), std::end(kSideFiles), extension) !=
            std::end(kSideFiles) ||
        extension == ".hgt") {
      continue;
    }
    if (const auto cell = copernicusCell(name); cell && !listing.needed.contains(cellKey(*cell))) {
      ++listing.passedOver;
      continue;
    }
    // A raster whose name does not place it: its grid as last read where
    // it is the same file still, else read from it and kept.
    const std::optional<platform::FileStamp> stamp = platform::fileStamp(path.string());
    const std::string key = listing.absolute + path.string().substr(listing.given.size());
    if (stamp) {
      if (auto grid = listing.extents->find(key, stamp->bytes, stamp->modified)) {
        tiles.push_back({path.string(), *grid});
        continue;
      }
    }
    const Dataset dataset(path.string());
    if (!dataset.handle) continue;
    if (auto fits = geographic(path.string(), dataset.handle); !fits) {
      if (!listing.refusal) listing.refusal = std::move(fits).error();
      continue;
    }
    if (auto grid = rasterGrid(dataset.handle)) {
      tiles.push_back({path.string(), *grid});
      if (stamp) listing.extents->keep(key, stamp->bytes, stamp->modified, *grid);
    }
  }
}

// A tile's rows, read a band at a time as they are asked for.
class TileRows {
 public:
  explicit TileRows(const Tile& tile) : tile_(tile) {}

  // Opens the tile; false when GDAL cannot.
  bool open() {
    dataset_ = std::make_unique<Dataset>(tile_.path);
    if (!dataset_->handle) return false;
    band_ = GDALGetRasterBand(dataset_->handle, 1);
    // The pixel spans are worked out from the listed grid, so a raster of another size would be
    // read at wrong or absent rows.
    if (GDALGetRasterXSize(dataset_->handle) != tile_.grid.columns ||
        GDALGetRasterYSize(dataset_->handle) != tile_.grid.rows) {
      return false;
    }
    int hasNoData = 0;
    const double noData = GDALGetRasterNoDataValue(band_, &hasNoData);
    // Samples are read as float, so the void value must be rounded the same way for isVoid's
    // comparison to match.
    if (hasNoData) noData_ = static_cast<float>(noData);
    return true;
  }

  // The samples of row `row` from column `column` to the last column of
  // its block (blockEnd), or null when they cannot be read.
  // Each use is stamped `now`, for forgetting the blocks used longest ago.
  const float* samples(int row, int column, std::size_t& bytesKept, std::uint64_t now) {
    const int top = row / kBlockRows * kBlockRows, left = column / kBlockColumns * kBlockColumns;
    const int width = std::min(kBlockColumns, tile_.grid.columns - left);
    const std::uint64_t key = static_cast<std::uint64_t>(top) << 32 | static_cast<unsigned>(left);
    auto found = blocks_.find(key);
    if (found == blocks_.end()) {
      const int height = std::min(kBlockRows, tile_.grid.rows - top);
      std::vector<float> block(static_cast<std::size_t>(height) * static_cast<std::size_t>(width));
      if (GDALRasterIO(band_, GF_Read, left, top, width, height, block.data(), width, height,
                       GDT_Float32, 0, 0) != CE_None) {
        return nullptr;
      }
      bytesKept += block.size() * sizeof(float);
      found = blocks_.emplace(key, Block{std::move(block), now}).first;
    }
    found->second.used = now;
    return found->second.samples.data() +
           static_cast<std::size_t>(row - top) * static_cast<std::size_t>(width) +
           static_cast<std::size_t>(column - left);
  }
  // The time each block kept was last used, and the block's key.
  void uses(std::vector<std::pair<std::uint64_t, std::uint64_t>>& out) const {
    for (const auto& [key, block] : blocks_) out.emplace_back(block.used, key);
  }
  // Forgets the block `key`; the bytes it held.
  std::size_t forget(std::uint64_t key) {
    const auto found = blocks_.find(key);
    if (found == blocks_.end()) return 0;
    const std::size_t bytes = found->second.samples.size() * sizeof(float);
    blocks_.erase(found);
    return bytes;
  }
  // The last column of the block that holds column `column`.
  int blockEnd(int column) const {
    return std::min(tile_.grid.columns, (column / kBlockColumns + 1) * kBlockColumns) - 1;
  }

  bool isVoid(float v) const {
    return !((v >= kLowestMetres) & (v <= kHighestMetres)) | (v == noData_);
  }
  // Takes the highest and lowest of `count` samples into `best` and
  // `least`; whether any may be a void (NaN, the raster's own, out of
  // bounds), in which case they are not the answer.
  bool mayHaveVoids(const float* samples, int count, float& best, float& least) const {
    bool odd = false;
    for (int c = 0; c < count; ++c) {
      const float v = samples[c];
      odd |= (v != v) | (v == noData_);
      best = v > best ? v : best;
      least = v < least ? v : least;
    }
    return odd || best > kHighestMetres || least < kLowestMetres;
  }
  // The highest and lowest of `count` samples that are not voids, into
  // `best` and `least` (infinities when all are); whether there are any.
  bool withoutVoids(const float* samples, int count, float& best, float& least) const {
    best = -HUGE_VALF;
    least = HUGE_VALF;
    bool voids = false;
    for (int c = 0; c < count; ++c) {
      const float v = samples[c];
      const bool isVoid = this->isVoid(v);
      voids |= isVoid;
      best = !isVoid && v > best ? v : best;
      least = !isVoid && v < least ? v : least;
    }
    return voids;
  }

 private:
  struct Block {
    std::vector<float> samples;
    std::uint64_t used;
  };

  const Tile& tile_;
  std::unique_ptr<Dataset> dataset_;
  GDALRasterBandH band_ = nullptr;
  float noData_ = NAN;  // equal to no sample when the raster has none
  // By their first row (high 32 bits) and column.
  std::unordered_map<std::uint64_t, Block> blocks_;
};

// The highest sample within a corridor, whether some of it is not known
// (a void, a tile missing or unreadable), and whether that is voids alone.
struct Highest {
  std::optional<double> metres, lowest;
  bool unknown = false;
  bool voidsOnly = true;
};

class Search {
 public:
  explicit Search(std::vector<Tile> tiles) : tiles_(std::move(tiles)) {
    std::vector<spatial::Box> boxes;
    boxes.reserve(tiles_.size());
    for (const Tile& tile : tiles_) {
      boxes.push_back({tile.south(), tile.grid.north, tile.grid.west, tile.east()});
    }
    index_ = spatial::BoxIndex(boxes);
  }

  PieceHeights piece(nav::GeoPoint a, nav::GeoPoint b, double halfWidthMetres, Caps caps) {
    if (tiles_.empty()) {  // the folder's only tiles are misfits
      covered(corridorBox(a, b, halfWidthMetres));
      return {};
    }
    const Highest corridor = highest(a, b, caps, [&](const Tile&) { return halfWidthMetres; });
    const Highest track = highest(a, b, caps, [&](const Tile& tile) {
      const geodesy::DegreeMetres scale = geodesy::degreeMetres((a.latitude + b.latitude) / 2);
      return std::max(tile.grid.pixelLatitude * scale.latitude,
                      tile.grid.pixelLongitude * scale.longitude) /
             2;
    });
    // Voids in a corridor leave its highest known terrain as a lower bound.
    const bool partial = corridor.unknown && corridor.voidsOnly && corridor.metres;
    return {corridor.unknown && !partial ? std::nullopt : corridor.metres,
            track.unknown ? std::nullopt : track.metres,
            track.unknown ? std::nullopt : track.lowest, partial};
  }

  std::vector<std::string> missing() const { return {missing_.begin(), missing_.end()}; }
  // The part of each cell of missing() that no tile covers, where tiles
  // cover much of it.
  std::vector<Uncovered> uncovered() const {
    // Named in part where tiles cover a quarter of it or more: the half
    // pixel a tile reaches past its edge is none of it.
    std::vector<Uncovered> parts;
    for (const auto& [cell, cover] : uncovered_) {
      if (!cover.left || cover.held * 4 < cover.total) continue;
      const Box& box = *cover.left;
      parts.push_back({cell, box.west, box.south, box.east, box.north});
    }
    return parts;
  }
  std::vector<std::string> voids() const { return {voids_.begin(), voids_.end()}; }
  bool failed() const { return !unreadable_.empty(); }
  const std::string& unreadable() const { return unreadable_; }

 private:
  // The box the index is asked with for `box`: a little wider, so that a
  // tile whose edge is on the box's, to kEdge, is among those it gives.
  static spatial::Box searchBox(const Box& box) {
    constexpr double kWider = 1e-6;
    return {box.south - kWider, box.north + kWider, box.west - kWider, box.east + kWider};
  }

  // The tile's longitudes moved by whole turns to meet the box's, if any do.
  static std::optional<double> turnMeeting(const Tile& tile, const Box& box) {
    // A box across 180° may run from 179.9 to 180.1. A tile from -180 to -179 meets it when moved
    // by 360.
    for (const double turn : {0.0, -360.0, 360.0}) {
      if (tile.grid.west + turn < box.east && tile.east() + turn > box.west &&
          tile.south() < box.north && tile.grid.north > box.south) {
        return turn;
      }
    }
    return std::nullopt;
  }

  template <typename Width>
  Highest highest(nav::GeoPoint a, nav::GeoPoint b, Caps caps, Width widthOn) {
    Highest found;
    const double widest = widthOn(finest());
    const Box box = corridorBox(a, b, widest);
    if (!covered(box)) {
      found.unknown = true;
      found.voidsOnly = false;
    }
    // The tiles whose boxes meet the corridor's, in the folder's order.
    std::vector<std::size_t> near;
    index_.meeting(searchBox(box), near);
    std::sort(near.begin(), near.end());
    for (const std::size_t k : near) {
      const Tile& tile = tiles_[k];
      if (!turnMeeting(tile, box)) continue;
      TileRows* rows = opened(k);
      if (rows == nullptr) {
        found.unknown = true;
        found.voidsOnly = false;
        continue;
      }
      for (const PixelSpan& span : corridorSpans(tile.grid, a, b, widthOn(tile), caps)) {
        if (!scan(*rows, tile, span, found)) {
          unreadable_ = tile.path;
          found.unknown = true;
          found.voidsOnly = false;
          break;
        }
      }
    }
    return found;
  }

  // Takes the highest and lowest samples of `span` into `found`, and the
  // cells of its voids; false when the tile cannot be read there.
  bool scan(TileRows& rows, const Tile& tile, const PixelSpan& span, Highest& found) {
    // Within the budget: the blocks used longest ago are forgotten, down
    // to three quarters of it, those of the corridors the route has left.
    if (bytesKept_ > kBlockBudget) forgetOldest();
    for (int first = span.first; first <= span.last;) {
      const int last = std::min(span.last, rows.blockEnd(first));
      const float* samples = rows.samples(span.row, first, bytesKept_, ++now_);
      if (samples == nullptr) return false;
      // The stretch's highest and lowest samples and whether it may have a
      // void, in one pass without branches; only a stretch that may is
      // passed over again, its voids left out.
      float best = -HUGE_VALF, least = HUGE_VALF;
      bool voids = rows.mayHaveVoids(samples, last - first + 1, best, least);
      if (voids) voids = rows.withoutVoids(samples, last - first + 1, best, least);
      if (best > -HUGE_VALF && (!found.metres || best > *found.metres)) found.metres = best;
      if (least < HUGE_VALF && (!found.lowest || least < *found.lowest)) found.lowest = least;
      if (voids) {
        found.unknown = true;
        for (int c = first; c <= last; ++c) {
          if (!rows.isVoid(samples[c - first])) continue;
          const double latitude = tile.grid.north - (span.row + 0.5) * tile.grid.pixelLatitude;
          const double longitude = tile.grid.west + (c + 0.5) * tile.grid.pixelLongitude;
          voids_.insert(cellOf(latitude, longitude));
        }
      }
      first = last + 1;
    }
    return true;
  }

  const Tile& finest() const {
    // tiles_ must not be empty, or this would dereference the end; highestAlong returns before
    // making a search without tiles.
    return *std::min_element(tiles_.begin(), tiles_.end(), [](const Tile& x, const Tile& y) {
      return x.grid.pixelLatitude < y.grid.pixelLatitude;
    });
  }

  static std::string cellOf(double latitude, double longitude) {
    while (longitude >= 180) longitude -= 360;
    while (longitude < -180) longitude += 360;
    // Rounding down names a cell by its south-west corner, below zero too: latitude -0.5 gives -1.
    // Longitude 180.5 has become -179.5 by now and gives -180.
    return cellName(static_cast<int>(std::floor(latitude)),
                    static_cast<int>(std::floor(longitude)));
  }

  // Whether tiles cover the whole box; the 1° cells they leave are named.
  bool covered(const Box& box) {
    bool whole = true;
    for (double south = std::floor(box.south); south < box.north; ++south) {
      for (double west = std::floor(box.west); west < box.east; ++west) {
        const Box part{std::max(west, box.west), std::max(south, box.south),
                       std::min(west + 1, box.east), std::min(south + 1, box.north)};
        if (part.east <= part.west || part.north <= part.south) continue;
        index_.meeting(searchBox(part), near_);
        const bool held = std::any_of(near_.begin(), near_.end(), [&](std::size_t k) {
          const Tile& tile = tiles_[k];
          for (const double turn : {0.0, -360.0, 360.0}) {
            if (tile.grid.west + turn <= part.west + kEdge &&
                tile.east() + turn >= part.east - kEdge && tile.south() <= part.south + kEdge &&
                tile.grid.north >= part.north - kEdge) {
              return true;
            }
          }
          return false;
        });
        const std::string cell = cellOf(south + 0.5, west + 0.5);
        if (!held) {
          whole = false;
          missing_.insert(cell);
          uncoveredIn(cell, part);
        } else {
          // Covered whole: it counts to how much of the cell tiles cover.
          CellCover& cover = uncovered_[cell];
          const double area = (part.east - part.west) * (part.north - part.south);
          cover.held += area;
          cover.total += area;
        }
      }
    }
    return whole;
  }

  // What tiles leave of `part` of `cell`, from the middles of a grid of 32
  // by 32 squares over it (a tile that only meets it at its edge covers
  // none of it): the bounds of what they leave, and how much of the part's
  // area they cover, kept with the cell's.
  void uncoveredIn(const std::string& cell, const Box& part) {
    const auto holds = [&](const Tile& tile, double longitude, double latitude) {
      for (const double turn : {0.0, -360.0, 360.0}) {
        if (tile.grid.west + turn <= longitude && tile.east() + turn >= longitude &&
            tile.south() <= latitude && tile.grid.north >= latitude) {
          return true;
        }
      }
      return false;
    };
    constexpr int kSteps = 32;
    CellCover& cover = uncovered_[cell];
    const double area = (part.east - part.west) * (part.north - part.south);
    cover.total += area;
    // Only the tiles that meet the part are asked of each place.
    std::vector<const Tile*> meeting;
    for (const Tile& tile : tiles_) {
      if (turnMeeting(tile, part)) meeting.push_back(&tile);
    }
    if (meeting.empty()) {
      // None of it is covered: all of it is left.
      const Box& left = cover.left ? *cover.left : part;
      cover.left = Box{std::min(left.west, part.west), std::min(left.south, part.south),
                       std::max(left.east, part.east), std::max(left.north, part.north)};
      return;
    }
    for (int i = 0; i < kSteps; ++i) {
      for (int j = 0; j < kSteps; ++j) {
        const double longitude = part.west + (part.east - part.west) * (i + 0.5) / kSteps;
        const double latitude = part.south + (part.north - part.south) * (j + 0.5) / kSteps;
        if (std::any_of(meeting.begin(), meeting.end(),
                        [&](const Tile* tile) { return holds(*tile, longitude, latitude); })) {
          cover.held += area / (kSteps * kSteps);
          continue;
        }
        if (!cover.left) cover.left = Box{longitude, latitude, longitude, latitude};
        Box& left = *cover.left;
        left = {std::min(left.west, longitude), std::min(left.south, latitude),
                std::max(left.east, longitude), std::max(left.north, latitude)};
      }
    }
  }

  void forgetOldest() {
    std::vector<std::tuple<std::uint64_t, std::size_t, std::uint64_t>> blocks;  // used, tile, key
    std::vector<std::pair<std::uint64_t, std::uint64_t>> uses;
    for (const auto& [k, opened] : open_) {
      if (!opened) continue;
      uses.clear();
      opened->uses(uses);
      for (const auto& [used, key] : uses) blocks.emplace_back(used, k, key);
    }
    std::sort(blocks.begin(), blocks.end());
    for (const auto& [used, k, key] : blocks) {
      if (bytesKept_ <= kBlockBudget / 4 * 3) break;
      bytesKept_ -= open_.at(k)->forget(key);
    }
  }

  TileRows* opened(std::size_t k) {
    auto found = open_.find(k);
    if (found == open_.end()) {
      auto rows = std::make_unique<TileRows>(tiles_[k]);
      if (!rows->open()) {
        unreadable_ = tiles_[k].path;
        rows.reset();
      }
      // A tile that failed is stored as null, so later pieces get null at once without trying the
      // file again.
      found = open_.emplace(k, std::move(rows)).first;
    }
    return found->second.get();
  }

  std::vector<Tile> tiles_;
  spatial::BoxIndex index_;  // the tiles' boxes, by their places in tiles_
  std::vector<std::size_t> near_;
  std::map<std::size_t, std::unique_ptr<TileRows>> open_;
  std::set<std::string> missing_, voids_;
  // Of each cell missing: what tiles leave of the parts asked, and how
  // much of their area tiles cover.
  struct CellCover {
    std::optional<Box> left;
    double held = 0, total = 0;
  };
  std::map<std::string, CellCover> uncovered_;
  std::string unreadable_;
  std::size_t bytesKept_ = 0;
  std::uint64_t now_ = 0;  // counts the blocks' uses
};

}  // namespace

text::Result<TerrainAnswer> highestAlong(const std::string& folder, const TerrainRequest& request,
                                         ExtentIndex& extents) {
  GDALAllRegister();
  // A tile is opened by its own name: GDAL need not list the folder again
  // on each open to find what lies beside it (it asks for each such file).
  CPLSetConfigOption("GDAL_DISABLE_READDIR_ON_OPEN", "TRUE");
  CPLSetErrorHandler(CPLQuietErrorHandler);
  // The blocks read are kept here: GDAL's own cache of them (5 % of the
  // machine's memory by default) would only crowd the reader's limit.
  GDALSetCacheMax64(kGdalCache);
  std::error_code error;
  Listing listing;
  listing.needed = cellsNeeded(request);
  listing.extents = &extents;
  listing.given = folder;
  listing.absolute = fs::absolute(folder, error).string();
  if (error) return text::Failure{folder + ": " + error.message()};
  listTiles(folder, 0, error, listing);
  if (error) return text::Failure{folder + ": " + error.message()};
  if (listing.refusal) return *listing.refusal;
  if (listing.tiles.empty() && listing.misfits.empty() && listing.passedOver == 0) {
    return text::Failure{folder + ": no elevation tiles (SRTM .hgt, GeoTIFF) in it"};
  }
  Search search(std::move(listing.tiles));
  TerrainAnswer answer;
  for (const std::vector<nav::GeoPoint>& row : request.rows) {
    std::vector<PieceHeights>& pieces = answer.rows.emplace_back();
    for (std::size_t k = 1; k < row.size(); ++k) {
      const Caps caps{k == 1, k + 1 == row.size()};
      pieces.push_back(search.piece(row[k - 1], row[k], request.halfWidthMetres, caps));
    }
  }
  if (search.failed()) return text::Failure{search.unreadable() + ": GDAL cannot read it"};
  // A cell whose tile is a misfit is said to be so, not to have no tile.
  for (const std::string& cell : search.missing()) {
    const auto misfit =
        std::find_if(listing.misfits.begin(), listing.misfits.end(),
                     [&](const Misfit& m) { return text::upperCase(m.name.substr(0, 7)) == cell; });
    if (misfit == listing.misfits.end()) {
      answer.missing.push_back(cell);
    } else {
      answer.misfits.push_back(*misfit);
    }
  }
  answer.voids = search.voids();
  for (Uncovered& part : search.uncovered()) {
    if (std::find(answer.missing.begin(), answer.missing.end(), part.cell) !=
        answer.missing.end()) {
      answer.uncovered.push_back(std::move(part));
    }
  }
  return answer;
}

}  // namespace vantorel::terrain
