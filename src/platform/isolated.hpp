// Work that may crash, hang or run away, done apart from the program: a
// library fed outside data that does not survive every corrupt input.
// One implementation per platform: posix/ (a child process under limits)
// and windows/ (in process).
//
// The child hands its answer framed (platform/answer_frame.hpp): the
// parent takes it as soon as it is whole and then ends the child, so that
// nothing the child does afterwards (a library's thread that its exit
// waits for) holds the run.  The parent keeps the time on the clock; the
// child dies with it, and starts no thread pools of the libraries under
// it (OpenBLAS, OpenMP, GDAL's own), which it does not need.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vantorel::platform {

struct IsolationLimits {
  std::size_t memoryBytes;  // address space, and the longest answer taken
  unsigned cpuSeconds;      // processor time
  unsigned wallSeconds;     // time on the clock until the answer is whole
};

struct IsolatedResult {
  std::optional<std::string> output;  // what the work returned
  std::string failure;                // when there is no output: how the work ended
};

// Runs `work` in a child process under `limits` and returns the text it
// returns, or how it ended when it did not: a signal, a limit, an exit.
IsolatedResult runIsolated(const std::function<std::string()>& work, const IsolationLimits& limits);

// Runs the program at `path` with `arguments` (the first its name), no
// shell between, in a child process under `limits`, `input` its standard
// input; returns the answer it writes on standard output with
// answerAndLeave, whatever it does after, or how it ended when it gave
// none (a program that cannot be started ends with status 127).  Its
// environment is the program's, with OPENBLAS_NUM_THREADS, OMP_NUM_THREADS
// and GDAL_NUM_THREADS set to 1.  What it writes to standard error is
// dropped, or, with ChildErrors::shown, the program's own.
// What becomes of what a child program writes to standard error.
enum class ChildErrors { dropped, shown };

IsolatedResult runProgramIsolated(const std::string& path,
                                  const std::vector<std::string>& arguments,
                                  const std::string& input, const IsolationLimits& limits,
                                  ChildErrors errors = ChildErrors::dropped);

}  // namespace vantorel::platform
