// A transcript case: a program's arguments and standard input, and the
// exact standard output, standard error and exit status it must give.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "run_program.hpp"

namespace vantorel::testing {

struct TranscriptCase {
  const char* name;
  std::vector<std::string> args;
  std::string input;
  std::string out;
  std::string err;
  int status;
};

// Test names, not bytes, in the test log.
inline void PrintTo(const TranscriptCase& c, std::ostream* os) { *os << c.name; }

inline std::string caseName(const ::testing::TestParamInfo<TranscriptCase>& param) {
  return param.param.name;
}

// Runs `binary` on the case and checks all three results.
inline void expectTranscript(const std::string& binary, const TranscriptCase& c) {
  const Outcome got = runProgram(binary, {.args = c.args, .input = c.input});
  EXPECT_EQ(got.out, asWritten(c.out));
  EXPECT_EQ(got.err, asWritten(c.err));
  EXPECT_EQ(got.status, c.status);
}

}  // namespace vantorel::testing
