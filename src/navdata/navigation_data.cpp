#include "navdata/navigation_data.hpp"

#include <algorithm>
#include <memory>
#include <type_traits>
#include <utility>

#include "navdata/data_files.hpp"
#include "navdata/data_lines.hpp"
#include "navdata/gzip_input.hpp"
#include "navdata/our_airports.hpp"

namespace vantorel::navdata {
namespace {

// The file at `path` read by `reader`, over its lines (DataLines) or its
// bytes (OurAirports' CSV), or why it cannot be.
template <typename T, typename Over>
text::Result<FileRead<T>> readFile(const std::string& path, FileResult<T> (*reader)(Over&, Wanted&),
                                   Wanted& wanted) {
  auto opened = GzipInput::open(path);
  if (!opened) return opened.error();
  GzipInput& input = **opened;
  int readError = 0;
  FileResult<T> read = [&] {
    if constexpr (std::is_same_v<Over, DataLines>) {
      DataLines lines(input);
      FileResult<T> got = reader(lines, wanted);
      readError = lines.readError();
      return got;
    } else {
      return reader(input, wanted);
    }
  }();
  if (!input.problem().empty() && (readError != 0 || !read)) {
    return text::Failure{path + ": cannot be read: " + input.problem()};
  }
  if (readError != 0) return text::Failure{text::inputFailure(path, readError)};
  if (!read) return text::failureIn(path, read.error());
  return *std::move(read);
}

// The note for a file with rows passed over.
std::string passedOverNote(const std::string& path, std::size_t count, std::size_t first) {
  return path + ": " + std::to_string(count) +
         (count == 1 ? " row passed over, at line " : " rows passed over, the first at line ") +
         std::to_string(first);
}

}  // namespace

std::optional<double> MoraGrid::feet(int south, int west) const {
  if (south < -90 || south > 89 || west < -180 || west > 179) return std::nullopt;
  // One value for each whole degree, in rows of 360 from the south pole up: south 47, west 8 is at
  // 137 * 360 + 188 = 49508. A negative value means no altitude; 40 gives 4000.0 feet.
  const std::int16_t h = hundreds_[static_cast<std::size_t>((south + 90) * 360 + (west + 180))];
  if (h < 0) return std::nullopt;
  return h * 100.0;
}

// The corner must be within the ranges feet() tests; a second value for a sector replaces the
// first.
void MoraGrid::set(int south, int west, int hundreds) {
  hundreds_[static_cast<std::size_t>((south + 90) * 360 + (west + 180))] =
      static_cast<std::int16_t>(hundreds);
}

text::Result<MoraFile> readMoraGrid(const std::string& path) {
  Wanted nothing({}, {});
  auto read = readFile(path, readMora, nothing);
  if (!read) return read.error();
  MoraFile file;
  for (const MoraSector& sector : read->kept)
    file.grid.set(sector.south, sector.west, sector.hundreds);
  if (read->passedOver != 0) {
    file.notes.push_back(passedOverNote(path, read->passedOver, read->firstPassedOver));
  }
  return file;
}

namespace {

// One set's points and segments, as its files give them.
text::Result<FoundData> readSet(const DataFiles& files, Wanted& wanted) {
  FoundData found;
  // One note for each file with rows passed over.
  const auto note = [&found](const std::string& path, std::size_t count, std::size_t first) {
    if (count != 0) found.notes.push_back(passedOverNote(path, count, first));
  };
  if (files.ourAirports) {
    const struct {
      const std::string& path;
      FileResult<NavPoint> (*reader)(text::InputSource&, Wanted&);
      std::vector<NavPoint> FoundData::*points;
    } csvFiles[] = {{files.navaids, readOurNavaids, &FoundData::navaids},
                    {files.airports, readOurAirports, &FoundData::airports}};
    for (const auto& file : csvFiles) {
      if (file.path.empty()) continue;
      auto points = readFile(file.path, file.reader, wanted);
      if (!points) return points.error();
      note(file.path, points->passedOver, points->firstPassedOver);
      found.*file.points = std::move(points->kept);
    }
    return found;
  }
  if (wanted.wantsAirways()) {
    auto segments = readFile(files.airways, readAirways, wanted);
    if (!segments) return segments.error();
    note(files.airways, segments->passedOver, segments->firstPassedOver);
    found.segments = std::move(segments->kept);
  }
  const struct {
    const std::string& path;
    FileResult<NavPoint> (*reader)(DataLines&, Wanted&);
    std::vector<NavPoint> FoundData::*points;
  } pointFiles[] = {{files.fixes, readFixes, &FoundData::fixes},
                    {files.navaids, readNavaids, &FoundData::navaids},
                    {files.airports, readAirports, &FoundData::airports}};
  for (const auto& file : pointFiles) {
    auto points = readFile(file.path, file.reader, wanted);
    if (!points) return points.error();
    note(file.path, points->passedOver, points->firstPassedOver);
    found.*file.points = std::move(points->kept);
  }
  return found;
}

// A navaid of a set read before within this of one of the same ident and
// kind is the same navaid.
constexpr double kSameNavaidNm = 5;

// The kinds a set gave, as a note names them.
std::string kindsOf(const DataFiles& files) {
  if (files.ourAirports) {
    if (files.airports.empty()) return "navaids";
    return files.navaids.empty() ? "airports" : "airports and navaids";
  }
  return "airports, navaids, fixes and airways";
}

}  // namespace

text::Result<FoundData> readNavigationData(const std::vector<DataFiles>& sets, Wanted& wanted) {
  if (sets.size() == 1) return readSet(sets.front(), wanted);
  // The other sets read first, so that their airways' points are wanted
  // of OurAirports' too; then joined with OurAirports' first: where two
  // sets hold the same airport or navaid, theirs, being current, is taken
  // (with the other's ICAO region, which OurAirports' files do not give and
  // an airway's ends are found by).
  std::vector<std::pair<const DataFiles*, FoundData>> read;
  for (const bool ours : {false, true}) {
    for (const DataFiles& set : sets) {
      if (set.ourAirports != ours) continue;
      auto found = readSet(set, wanted);
      if (!found) return found.error();
      read.emplace_back(&set, *std::move(found));
    }
  }
  std::stable_partition(read.begin(), read.end(),
                        [](const auto& set) { return set.first->ourAirports; });
  FoundData joined;
  std::string said;
  for (auto& [set, found] : read) {
    joined.notes.insert(joined.notes.end(), found.notes.begin(), found.notes.end());
    for (NavPoint& airport : found.airports) {
      const auto held = std::find_if(joined.airports.begin(), joined.airports.end(),
                                     [&](const NavPoint& a) { return a.ident == airport.ident; });
      if (held == joined.airports.end()) {
        joined.airports.push_back(std::move(airport));
      } else if (held->region.empty()) {
        held->region = airport.region;
      }
    }
    const std::size_t before = joined.navaids.size();
    for (NavPoint& navaid : found.navaids) {
      const auto end = joined.navaids.begin() + static_cast<std::ptrdiff_t>(before);
      const auto held = std::find_if(joined.navaids.begin(), end, [&](const NavPoint& n) {
        return n.ident == navaid.ident && n.kind == navaid.kind &&
               nmBetween(n.place, navaid.place) < kSameNavaidNm;
      });
      if (held == end) {
        joined.navaids.push_back(std::move(navaid));
      } else if (held->region.empty()) {
        held->region = navaid.region;
      }
    }
    for (NavPoint& fix : found.fixes) joined.fixes.push_back(std::move(fix));
    for (AirwaySegment& segment : found.segments) joined.segments.push_back(std::move(segment));
    said += (said.empty() ? "" : "; ") + kindsOf(*set) + " from " + set->folder +
            (set->ourAirports ? " (OurAirports)" : "");
  }
  joined.notes.insert(joined.notes.begin(),
                      "navigation data: " + said +
                          "; where two hold the same airport or navaid, OurAirports' is taken");
  return joined;
}

}  // namespace vantorel::navdata
