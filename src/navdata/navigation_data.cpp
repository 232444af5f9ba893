#include "navdata/navigation_data.hpp"

#include <memory>
#include <utility>

#include "navdata/data_files.hpp"
#include "navdata/data_lines.hpp"
#include "navdata/gzip_input.hpp"

namespace vantorel::navdata {
namespace {

// The file at `path` read by `reader`, or why it cannot be.
template <typename T>
text::Result<FileRead<T>> readFile(const std::string& path,
                                   FileResult<T> (*reader)(DataLines&, Wanted&), Wanted& wanted) {
  auto opened = GzipInput::open(path);
  if (!opened) return opened.error();
  GzipInput& input = **opened;
  DataLines lines(input);
  FileResult<T> read = reader(lines, wanted);
  if (lines.readError() != 0) {
    if (!input.problem().empty()) {
      return text::Failure{path + ": cannot be read: " + input.problem()};
    }
    return text::Failure{text::inputFailure(path, lines.readError())};
  }
  if (!read) {
    return text::failureIn(path, read.error());
  }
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
  const std::int16_t h = hundreds_[static_cast<std::size_t>((south + 90) * 360 + (west + 180))];
  if (h < 0) return std::nullopt;
  return h * 100.0;
}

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

text::Result<FoundData> readNavigationData(const DataFiles& files, Wanted& wanted) {
  FoundData found;
  // One note for each file with rows passed over.
  const auto note = [&found](const std::string& path, std::size_t count, std::size_t first) {
    if (count != 0) found.notes.push_back(passedOverNote(path, count, first));
  };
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

}  // namespace vantorel::navdata
