// Runs a program with given arguments and standard input, and collects its
// standard output, standard error and exit status.  No shell is involved.
#pragma once

#include <string>
#include <vector>

namespace vantorel::testing {

struct Outcome {
  std::string out;
  std::string err;
  int status;               // the exit status, or 128 + the signal that ended it
  long long peakKilobytes;  // the program's peak resident size
};

// Input text written `times` times over, so that a huge input need not be
// held in memory (the program's peak size would include the test's own).
struct Repeated {
  std::string text;
  std::size_t times;
};

struct Invocation {
  std::vector<std::string> args = {};
  std::string input = {};
  // Written after `input`, in order.
  std::vector<Repeated> more = {};
  // When set, standard output goes to this file instead of a pipe.
  std::string outputPath = {};
  // When set, standard input is this file instead of a pipe of `input`.
  std::string inputPath = {};
  // Close the reading end of the output pipe before the program writes.
  bool outputReaderGone = false;
  // Start the program with standard input closed.
  bool inputClosed = false;
  // Standard input open for writing only, so that reading it fails.
  bool inputWriteOnly = false;
};

Outcome runProgram(const std::string& path, const Invocation& run);

// Text as the programs write it: each line break as CR LF on Windows.
inline std::string asWritten(std::string text) {
#ifdef _WIN32
  for (std::size_t at = 0; (at = text.find('\n', at)) != std::string::npos; at += 2) {
    text.insert(at, 1, '\r');
  }
#endif
  return text;
}

}  // namespace vantorel::testing
