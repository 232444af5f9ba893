// Whether a GFS file, fetched or cached, holds what its request asked:
// the run and hour, u, v and t at every level, over the whole box; told
// from the file's stamps (grib_file.hpp), read apart from the program.
#pragma once

#include <string>
#include <vector>

#include "text/result.hpp"
#include "weather/gfs_request.hpp"
#include "weather/grib_file.hpp"
#include "weather/reader_wire.hpp"

namespace vantorel::weather {

// Nothing when `stamps`, of the file named `name`, hold `file`'s run and
// hour for u, v and t from the lowest of `levels` (hPa) to the highest (at
// or beyond each), all three at each level held, on a grid over all of
// `box` (they may hold more); else one line naming the first thing it
// lacks or holds instead.
text::Result<void> gfsFileHolds(const GribStamps& stamps, const GfsFile& file,
                                const std::vector<int>& levels, const GfsBox& box,
                                const std::string& name);

// The same of the file `check` names, every message of it read and
// decoded by the program `reader` (vantorel-legs-forecast) in a child
// process with bounded memory and time: a file cut short, another run's,
// or one that is not GRIB is said.
text::Result<void> checkGfsFileIsolated(const std::string& reader, const GfsCheck& check);

}  // namespace vantorel::weather
