// A stand-in for a program run apart (platform::runProgramIsolated), each
// of its modes one way a child can fail its parent:
//   answer-then-hang  reads its input, answers its pid, then never ends
//                     (as a child whose exit joins a thread that never ends)
//   hang              never answers, and never reads its input
//   junk              writes bytes that are no answer, for ever
//   flood             says its answer is 10^18 bytes long, then writes for ever
//   pools             answers the thread pools' settings it was given
//   exit-7            ends with status 7 and no answer
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/answer_frame.hpp"
#include "platform/fd_streams.hpp"
#include "text/streams.hpp"

namespace {

using namespace vantorel;

[[noreturn]] void forEver() {
  for (;;) pause();
}

[[noreturn]] void writeForEver(std::string_view header) {
  platform::writeAll(platform::kStandardOutput, header);
  const std::string bytes(1 << 16, 'x');
  for (;;) platform::writeAll(platform::kStandardOutput, bytes);
}

std::string setting(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? "unset" : value;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc != 2) return 2;
  const std::string_view mode = argv[1];
  if (mode == "hang") forEver();
  if (mode == "junk") writeForEver("");
  if (mode == "flood") writeForEver("1000000000000000000\n");
  if (mode == "exit-7") return 7;
  platform::FdInput input(platform::kStandardInput);
  const std::string asked = text::readWhole(input, std::string::npos).bytes;
  if (mode == "answer-then-hang") {
    const std::string answer = std::to_string(getpid());
    platform::writeFramed(platform::kStandardOutput, answer);
    forEver();
  }
  if (mode == "pools") {
    platform::answerAndLeave(setting("OPENBLAS_NUM_THREADS") + " " + setting("OMP_NUM_THREADS") +
                             " " + setting("GDAL_NUM_THREADS") + " " + setting("VANTOREL_KEPT"));
  }
  return 2;
}
