// vantorel-legs-terrain: vantorel-legs' reader of elevation tiles, with
// GDAL, run as a child under bounds so that GDAL is loaded only by the
// runs that ask for terrain.  Its one argument is the tiles' folder; it
// reads the request on standard input and writes the answer, or
// "failure " and why, on standard output as platform::answerAndLeave
// frames it, and ends there: what GDAL's libraries would do at exit (join
// a thread pool) is not waited for.

#include <string>

#include "platform/answer_frame.hpp"
#include "platform/fd_streams.hpp"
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

int main(int argc, char* argv[]) {
  using namespace vantorel;
  if (argc != 2) platform::leave(2);
  platform::FdInput input(0);
  const std::string asked = text::readWhole(input, std::string::npos).bytes;
  const auto request = terrain::requestOf(asked);
  std::string answer;
  if (!request) {
    answer = "failure the request cannot be read\n";
  } else if (auto found = terrain::highestAlong(argv[1], *request); !found) {
    answer = "failure " + found.error().message + "\n";
  } else {
    answer = terrain::answerText(*found);
  }
  platform::answerAndLeave(answer);
}
