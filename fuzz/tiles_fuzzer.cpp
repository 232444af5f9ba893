// Fuzzes the elevation tiles' reading and the text between vantorel-legs
// and its terrain reader.  The input's first byte chooses what the rest
// is written as, in a folder of its own: 0 an ASCII grid (tile.asc), 1 an
// EHdr header and its samples (tile.hdr and tile.bil, split at the first
// NUL), else an SRTM tile (N00E000.hgt).  Whatever the tile, the reader
// either fails with one line or answers every piece of the rows asked,
// its heights finite and each piece's lowest under the track no higher
// than its highest.  The input is then read as the reader's answer and
// as a request: what reads back is written again the same.
#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "geodesy/geodesy.hpp"
#include "require.hpp"
#include "terrain/elevation_tiles.hpp"
#include "terrain/terrain_wire.hpp"

namespace {

using vantorel::fuzzing::require;
namespace geodesy = vantorel::geodesy;
namespace nav = vantorel::nav;
namespace terrain = vantorel::terrain;

// The folder the tiles are written to, made once and emptied for each input.
const std::string& folder() {
  static const std::string made = [] {
    std::string pattern = "/tmp/vantorel-tiles-fuzz-XXXXXX";
    require(mkdtemp(pattern.data()) != nullptr, "a folder for the tiles");
    return pattern;
  }();
  return made;
}

void write(const std::string& name, std::string_view bytes) {
  std::ofstream out(folder() + "/" + name, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void clear() {
  for (const char* name : {"tile.asc", "tile.hdr", "tile.bil", "N00E000.hgt"}) {
    unlink((folder() + "/" + name).c_str());
  }
}

bool finite(const std::optional<double>& v) { return !v || std::isfinite(*v); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  if (!input.empty()) {
    clear();
    const std::string_view rest = input.substr(1);
    if (input[0] == 0) {
      write("tile.asc", rest);
    } else if (input[0] == 1) {
      const std::size_t split = rest.find('\0');
      write("tile.hdr", rest.substr(0, split));
      write("tile.bil", split == std::string_view::npos ? "" : rest.substr(split + 1));
    } else {
      write("N00E000.hgt", rest);
    }
    // Two rows over the tile's degree and one across 180°.
    terrain::TerrainRequest request{3704, {}};
    request.rows.push_back(
        geodesy::pointsAlong({0.1, 0.1}, {0.9, 0.8}, nav::LegPath::greatCircle, 50));
    request.rows.push_back(
        geodesy::pointsAlong({0.9, 0.8}, {0.2, 0.9}, nav::LegPath::rhumbLine, 40));
    request.rows.push_back(
        geodesy::pointsAlong({0.5, 179.9}, {0.5, -179.9}, nav::LegPath::greatCircle, 2));
    terrain::ExtentIndex extents;
    const auto answer = terrain::highestAlong(folder(), request, extents);
    if (!answer) {
      require(
          !answer.error().message.empty() && answer.error().message.find('\n') == std::string::npos,
          "a failure is one line");
    } else {
      require(answer->rows.size() == request.rows.size(), "an answer for every row");
      for (std::size_t k = 0; k < request.rows.size(); ++k) {
        require(answer->rows[k].size() + 1 == request.rows[k].size(), "a height for every piece");
        for (const terrain::PieceHeights& piece : answer->rows[k]) {
          require(finite(piece.corridor) && finite(piece.track) && finite(piece.trackLowest),
                  "finite heights");
          require(!piece.track || !piece.trackLowest || *piece.trackLowest <= *piece.track,
                  "the lowest under the track no higher than the highest");
        }
      }
    }
  }
  if (const auto answer = terrain::answerOf(input)) {
    const std::string text = terrain::answerText(*answer);
    const auto again = terrain::answerOf(text);
    require(again && terrain::answerText(*again) == text, "an answer reads back the same");
  }
  if (const auto request = terrain::requestOf(input)) {
    const std::string text = terrain::requestText(*request);
    const auto again = terrain::requestOf(text);
    require(again && terrain::requestText(*again) == text, "a request reads back the same");
  }
  return 0;
}
