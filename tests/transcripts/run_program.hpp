// Runs a program with given arguments and standard input, and collects its
// standard output, standard error and exit status.  No shell is involved.
#pragma once

#include <string>
#include <vector>

namespace vantorel::testing {

struct Outcome {
  std::string out;
  std::string err;
  int status;  // the exit status, or 128 + the signal that ended it
};

struct Invocation {
  std::vector<std::string> args = {};
  std::string input = {};
  // When set, standard output goes to this file instead of a pipe.
  std::string outputPath = {};
  // When set, standard input is this file instead of a pipe of `input`.
  std::string inputPath = {};
  // Close the reading end of the output pipe before the program writes.
  bool outputReaderGone = false;
};

Outcome runProgram(const std::string& path, const Invocation& run);

}  // namespace vantorel::testing
