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
                                   FileOutcome<T> (*reader)(DataLines&, Wanted&), Wanted& wanted) {
  auto opened = GzipInput::open(path);
  if (!opened) return opened.error();
  GzipInput& input = **opened;
  DataLines lines(input);
  FileOutcome<T> read = reader(lines, wanted);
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

}  // namespace

text::Result<FoundData> readNavigationData(const DataFiles& files, Wanted& wanted) {
  FoundData found;
  // One note for each file with rows passed over.
  const auto note = [&found](const std::string& path, std::size_t count, std::size_t first) {
    if (count == 0) return;
    found.notes.push_back(
        path + ": " + std::to_string(count) +
        (count == 1 ? " row passed over, at line " : " rows passed over, the first at line ") +
        std::to_string(first));
  };
  if (wanted.wantsAirways()) {
    auto segments = readFile(files.airways, readAirways, wanted);
    if (!segments) return segments.error();
    note(files.airways, segments->passedOver, segments->firstPassedOver);
    found.segments = std::move(segments->kept);
  }
  const struct {
    const std::string& path;
    FileOutcome<NavPoint> (*reader)(DataLines&, Wanted&);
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
