// Work done apart from the program: its answer comes back, and a crash or
// a runaway ends as a description, never as the program's own end.
#include <gtest/gtest.h>

#include <csignal>
#include <string>

#include "platform/isolated.hpp"

namespace vantorel::platform {
namespace {

#ifndef _WIN32
constexpr IsolationLimits kLimits{512u * 1024 * 1024, 1, 5};

TEST(Isolation, TheWorksAnswerComesBack) {
  const IsolatedResult got = runIsolated([] { return std::string(100000, 'x') + "end"; }, kLimits);
  ASSERT_TRUE(got.output);
  EXPECT_EQ(got.output->size(), 100003u);
  EXPECT_EQ(got.output->substr(100000), "end");
}

TEST(Isolation, ACrashIsDescribed) {
  const IsolatedResult got = runIsolated(
      [] {
        std::raise(SIGSEGV);
        return std::string("never");
      },
      kLimits);
  EXPECT_FALSE(got.output);
  // AddressSanitizer takes the signal itself and ends the child with status 1.
  EXPECT_TRUE(got.failure.rfind("it crashed (", 0) == 0 ||
              got.failure == "it stopped with status 1")
      << got.failure;
}

TEST(Isolation, ARunawayIsStoppedAtItsTimeLimit) {
  const IsolatedResult got = runIsolated(
      [] {
        volatile unsigned long spin = 0;
        for (;;) spin = spin + 1;
        return std::string();
      },
      kLimits);
  EXPECT_FALSE(got.output);
  EXPECT_EQ(got.failure, "it ran longer than 1 s");
}
#endif

}  // namespace
}  // namespace vantorel::platform
