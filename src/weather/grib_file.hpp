// A GRIB file's fields as the forecast reads them, with ecCodes: u, v and
// t on isobaric levels of one regular latitude/longitude grid, found by
// their headers, and decoded one at a time at the grid points asked for.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "text/result.hpp"
#include "weather/forecast_part.hpp"
#include "weather/grid.hpp"

namespace vantorel::weather {

// An open file, closed when it goes.
class File {
 public:
  explicit File(const std::string& path) : f_(std::fopen(path.c_str(), "rb")) {}
  ~File() {
    if (f_) std::fclose(f_);
  }
  File(const File&) = delete;
  File& operator=(const File&) = delete;
  FILE* get() const { return f_; }

 private:
  FILE* f_;
};

// Where a field is: its message, and its place in the message, which may
// hold several (NCEP pairs each level's u and v).
struct FieldPlace {
  off_t offset;
  std::size_t number;  // the message's place in the file, from 1
  std::size_t field;   // the field's place in the message, from 0
};

// The fields of a file, which all share its one grid.
struct GribIndex {
  std::map<FieldKey, FieldPlace> fields;
  Grid grid;
};

// Makes ecCodes read every field of a message that holds several, and end
// the process (status 4) rather than abort on its own checks.
void prepareEcCodes();

// The fields of `f` (named `file` in the messages), or one line saying
// why the file cannot be read as a forecast.
text::Result<GribIndex> indexGrib(FILE* f, const std::string& file);

// A field of a file as its headers stamp it: u, v or t, its level
// (pascals), the run it was forecast by and its validity (UTC, minutes
// since 1970).
struct FieldStamp {
  char kind;
  double pascals;
  std::int64_t runMinute, validMinute;
};
struct GribStamps {
  Grid grid;
  std::vector<FieldStamp> fields;
};

// The stamps of every u, v and t field of `f` on isobaric levels, each
// field decoded whole on the way: or one line saying which message cannot
// be read (cut short, not GRIB) or decoded.
text::Result<GribStamps> stampsOf(FILE* f, const std::string& file);

// The field at `place` decoded, its values at `nodes` of `grid` (kMissing
// where it has none); or one line saying why it cannot be.
text::Result<std::vector<double>> decodeAt(FILE* f, const FieldPlace& place, const Grid& grid,
                                           const std::vector<GridNode>& nodes,
                                           const std::string& file);

}  // namespace vantorel::weather
