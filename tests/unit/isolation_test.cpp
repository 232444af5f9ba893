// Work done apart from the program: its answer comes back, and a crash, a
// runaway, a hang or a flood ends as a description, never as the
// program's own end, nor holds it past its deadline.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <unistd.h>
#endif

#include <cerrno>
#include <csignal>
#include <cstdlib>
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

// A wait uses no processor time: the clock ends it.
TEST(Isolation, AWaitIsEndedAtTheDeadline) {
  const IsolatedResult got = runIsolated(
      [] {
        for (;;) pause();
        return std::string();
      },
      {512u * 1024 * 1024, 1, 1});
  EXPECT_FALSE(got.output);
  EXPECT_EQ(got.failure, "it gave no whole answer within 1 s");
}
#endif

#ifdef VANTOREL_STAND_IN_CHILD
constexpr IsolationLimits kStandInLimits{512u * 1024 * 1024, 5, 2};

// The stand-in run in `mode` with `input`, more than a pipe holds.
IsolatedResult standIn(const std::string& mode,
                       const std::string& input = std::string(1 << 20, 'r')) {
  return runProgramIsolated(VANTOREL_STAND_IN_CHILD, {"stand_in_child", mode}, input,
                            kStandInLimits);
}

// Guards the terrain reader that finished its table and then hung in
// exit, joining OpenBLAS's threads: the table was lost at the deadline
// and the reader left running.
TEST(IsolatedProgram, AnAnswerIsTakenWholeAndItsChildEndedWhateverItDoesAfter) {
  const IsolatedResult got = standIn("answer-then-hang");
  ASSERT_TRUE(got.output) << got.failure;
  const pid_t child = std::stoi(*got.output);
  EXPECT_EQ(kill(child, 0), -1);  // ended and reaped
  EXPECT_EQ(errno, ESRCH);
}

TEST(IsolatedProgram, AChildWithNoAnswerIsEndedWithWhy) {
  const struct {
    const char* mode;
    const char* failure;
  } cases[] = {
      {"hang", "it gave no whole answer within 2 s"},  // its input never read
      {"junk", "its answer cannot be read"},
      {"flood", "its answer would be 1000000000000000000 bytes, over the 536870912 it may give"},
      {"exit-7", "it stopped with status 7"},
  };
  for (const auto& c : cases) {
    const IsolatedResult got = standIn(c.mode);
    EXPECT_FALSE(got.output) << c.mode;
    EXPECT_EQ(got.failure, c.failure) << c.mode;
  }
  EXPECT_EQ(standIn("no-such-mode").failure, "it stopped with status 2");
  EXPECT_EQ(runProgramIsolated("/nonexistent/program", {"program"}, "", kStandInLimits).failure,
            "it stopped with status 127");
}

// OpenBLAS starts a thread per core as it is loaded unless told.
TEST(IsolatedProgram, TheLibrariesThreadPoolsAreHeldToOneThread) {
  setenv("OPENBLAS_NUM_THREADS", "16", 1);
  setenv("VANTOREL_KEPT", "kept", 1);
  const IsolatedResult got = standIn("pools", "");
  unsetenv("OPENBLAS_NUM_THREADS");
  unsetenv("VANTOREL_KEPT");
  ASSERT_TRUE(got.output) << got.failure;
  EXPECT_EQ(*got.output, "1 1 1 kept");
}
#endif

}  // namespace
}  // namespace vantorel::platform
