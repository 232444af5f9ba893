// vantorel-legs-terrain: vantorel-legs' reader of elevation tiles, with
// GDAL, run as a child under bounds so that GDAL is loaded only by the
// runs that ask for terrain.  Its arguments are the tiles' folder and,
// where there is a cache, the file of the rasters' extents it keeps there
// (terrain/extent_index.hpp); it reads the request on standard input and
// writes the answer, or "failure " and why, on standard output as
// platform::answerAndLeave frames it, and ends there: what GDAL's
// libraries would do at exit (join a thread pool) is not waited for.

#include <filesystem>
#include <string>

#include "platform/answer_frame.hpp"
#include "platform/fd_streams.hpp"
#include "platform/output_file.hpp"
#include "platform/program.hpp"
#include "terrain/elevation_tiles.hpp"
#include "terrain/terrain_wire.hpp"

#ifdef VANTOREL_SANITIZED
// GDAL and the libraries under it keep some of what they build for good:
// their own, which LeakSanitizer would report.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libgdal.so\nleak:libproj.so\nleak:libgeos\nleak:libspatialite\n";
}
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
#endif

namespace {

// An index larger than this is no index of ours: read as none.
constexpr std::size_t kMostIndexBytes = std::size_t{64} << 20;

}  // namespace

int main(int argc, char* argv[]) {
  using namespace vantorel;
  if (argc != 2 && argc != 3) platform::leave(2);
  const std::string indexFile = argc == 3 ? argv[2] : "";
  platform::FdInput input(0);
  const std::string asked = text::readWhole(input, std::string::npos).bytes;
  const auto request = terrain::requestOf(asked);
  terrain::ExtentIndex extents;
  if (!indexFile.empty()) {
    const text::WholeInput kept = platform::readNamedFile(indexFile, kMostIndexBytes);
    if (kept.error == 0 && !kept.tooLarge) extents = terrain::ExtentIndex::of(kept.bytes);
  }
  std::string answer;
  if (!request) {
    answer = "failure the request cannot be read\n";
  } else if (auto found = terrain::highestAlong(argv[1], *request, extents); !found) {
    answer = "failure " + found.error().message + "\n";
  } else {
    answer = terrain::answerText(*found);
  }
  // The index is a cache: one that cannot be written is not kept.
  if (!indexFile.empty() && extents.changed()) {
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(indexFile).parent_path(), ignored);
    (void)platform::writeWhole(indexFile, extents.text());
  }
  platform::answerAndLeave(answer);
}
