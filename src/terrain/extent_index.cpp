/*
 * Turns raster grids into lines of text and back, so that a grid read once serves again while its
 * file's size and time stay the same. Parsing fills a map by file name, which lookups and
 * additions then share. The reader and the writer must agree on the order of fields; a change to
 * it needs a new first line, or older text would be misread.
 */
#include "terrain/extent_index.hpp"

#include "text/wire.hpp"

namespace vantorel::terrain {

namespace {
// The first line of an index: a file of another form is none.
constexpr std::string_view kFirstLine = "vantorel raster extents 2\n";
}  // namespace

ExtentIndex ExtentIndex::of(std::string_view text) {
  ExtentIndex index;
  if (!text.starts_with(kFirstLine)) return index;
  text.remove_prefix(kFirstLine.size());
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    // With "a\nb", end is 1 and two characters go; "b" then has no line end, so all of it goes and
    // the loop stops.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    // A line's words, its name last, each with its blank.
    text::WireReader in(line);
    const std::int64_t bytes = in.whole(), modified = in.whole();
    RasterGrid grid{};
    grid.west = in.number();
    grid.north = in.number();
    grid.pixelLongitude = in.number();
    grid.pixelLatitude = in.number();
    grid.columns = static_cast<int>(in.whole());
    grid.rows = static_cast<int>(in.whole());
    const std::string file(in.name());
    if (!in.done() || bytes < 0 || grid.columns <= 0 || grid.rows <= 0) continue;
    // A later line for the same file replaces the earlier one. changed_ stays false, as nothing
    // new was kept.
    index.entries_[file] = {static_cast<std::uintmax_t>(bytes), modified, grid};
  }
  return index;
}

std::optional<RasterGrid> ExtentIndex::find(const std::string& file, std::uintmax_t bytes,
                                            std::int64_t modified) const {
  const auto found = entries_.find(file);
  if (found == entries_.end() || found->second.bytes != bytes ||
      found->second.modified != modified) {
    return std::nullopt;
  }
  return found->second.grid;
}

void ExtentIndex::keep(const std::string& file, std::uintmax_t bytes, std::int64_t modified,
                       const RasterGrid& grid) {
  // A name with a line's end in it is never kept: the index is lines.
  if (file.find('\n') != std::string::npos) return;
  entries_[file] = {bytes, modified, grid};
  changed_ = true;
}

std::string ExtentIndex::text() const {
  std::string out(kFirstLine);
  // The map is sorted by name, so equal entries give equal text.
  for (const auto& [file, entry] : entries_) {
    text::WireWriter line;
    line.whole(static_cast<std::int64_t>(entry.bytes)).whole(entry.modified);
    line.number(entry.grid.west).number(entry.grid.north);
    line.number(entry.grid.pixelLongitude).number(entry.grid.pixelLatitude);
    line.whole(entry.grid.columns).whole(entry.grid.rows).name(file);
    out += line.take();
    out += '\n';
  }
  return out;
}

}  // namespace vantorel::terrain
