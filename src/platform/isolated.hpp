// Work that may crash, hang or run away, done apart from the program: a
// library fed outside data that does not survive every corrupt input.
// One implementation per platform: posix/ (a child process under limits)
// and windows/ (in process).
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vantorel::platform {

struct IsolationLimits {
  std::size_t memoryBytes;  // address space
  unsigned cpuSeconds;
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
// input; returns what it writes to standard output when it exits with 0,
// or how it ended when it did not (a program that cannot be started ends
// with status 127).  What it writes to standard error is dropped.
IsolatedResult runProgramIsolated(const std::string& path,
                                  const std::vector<std::string>& arguments,
                                  const std::string& input, const IsolationLimits& limits);

}  // namespace vantorel::platform
