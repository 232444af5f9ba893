// Work that may crash, hang or run away, done apart from the program: a
// library fed outside data that does not survive every corrupt input.
// One implementation per platform: posix/ (a child process under limits)
// and windows/ (in process).
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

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

}  // namespace vantorel::platform
