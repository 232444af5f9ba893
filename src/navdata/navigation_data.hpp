// The navigation data a route names, read from its files: each file read
// once from end to end, the airways first, so that their points are
// wanted from the fix and navaid files.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "navdata/data_folder.hpp"
#include "navdata/route_resolver.hpp"
#include "navdata/wanted.hpp"
#include "text/diagnostics.hpp"

namespace vantorel::navdata {

// What `wanted` asks of the sets' files, joined: each kind from every set
// that holds it, an airport (by ident) or navaid (by ident and kind,
// within 5 nm) that OurAirports' set holds taken from it alone; a note
// says which set gave which kinds.  A file that cannot be read, or is not
// navigation data of its kind, fails naming it (and the line).
text::Result<FoundData> readNavigationData(const std::vector<DataFiles>& sets, Wanted& wanted);

// X-Plane's grid of minimum off-route altitudes, a MORA for each 1° sector
// where the file gives one.
class MoraGrid {
 public:
  // The MORA of the sector whose south-west corner is at whole degrees
  // `south` (-90 to 89) and `west` (-180 to 179), feet; none where the
  // file gives none.
  std::optional<double> feet(int south, int west) const;
  void set(int south, int west, int hundreds);

 private:
  std::vector<std::int16_t> hundreds_ = std::vector<std::int16_t>(180 * 360, -1);
};

struct MoraFile {
  MoraGrid grid;
  std::vector<std::string> notes;  // rows passed over
};

// The grid of earth_mora.dat at `path` (plain or gzipped); or why it
// cannot be read.
text::Result<MoraFile> readMoraGrid(const std::string& path);

}  // namespace vantorel::navdata
