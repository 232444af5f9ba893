// The real vantorel binary against hostile input and broken streams: it
// reports, exits 1 and never crashes, hangs or grows with its input.
#include <gtest/gtest.h>

#include <string>

#include "run_program.hpp"

namespace vantorel::testing {
namespace {

// The prompts follow one another directly, as piped answers are not echoed into the output.
const std::string kRouteAndTrip =
    "Vantorel\n-----------------------------\n"
    "\nRequired Bearing: - Cruising Speed: --- Wind Bearing: ----- Wind Speed: ------- ";
const std::string kQuestions = "Calculate Fuel Consumption (1/0): \nCalculate E.T.A. (1/0): \n";

// The whole standard output of a run that asks for neither fuel nor arrival time. A run whose
// input fails prints the same text with nan for both results.
std::string session(const std::string& heading, const std::string& groundspeed) {
  return kRouteAndTrip + "\n BEARING: --- " + heading + " Degrees\n GROUNDSPEED: " + groundspeed +
         " Units\n\n" + kQuestions;
}

// 200 MiB of one character.
Repeated huge(char c) { return {std::string(1u << 16, c), 3200}; }
#ifndef VANTOREL_SIZE_NOT_MEASURED
// 16 MiB against an input of 200 MiB, so a program that stored what it reads would fail the test.
constexpr long long kPeakLimitKilobytes = 16 * 1024;
#else
// High enough that the memory check passes while the other expectations still count.
constexpr long long kPeakLimitKilobytes = 1LL << 40;
#endif

// The answer is a 1 followed by 200 MiB of zeros. The message quotes only its first 32 characters,
// the 1 and 31 zeros.
TEST(HugeInput, ANumberBeyondRangeIsRejectedInBoundedMemory) {
  const Outcome got = runProgram(VANTOREL_BINARY, {.input = "1", .more = {huge('0'), {"\n", 1}}});
  EXPECT_EQ(got.out, asWritten(session("nan", "nan")));
  EXPECT_EQ(got.err, asWritten("vantorel: \"" + ("1" + std::string(31, '0')) +
                               "\" is not a valid answer to \"Required Bearing\"\n"));
  EXPECT_EQ(got.status, 1);
  EXPECT_LT(got.peakKilobytes, kPeakLimitKilobytes);
}

// The digit 1 comes so far behind the point that the value becomes 0, so the results equal those
// of the next test, where 0 is typed.
TEST(HugeInput, ANumberBelowRangeIsZeroInBoundedMemory) {
  const Outcome got =
      runProgram(VANTOREL_BINARY, {.input = "0.", .more = {huge('0'), {"1 100 90 20 0 0\n", 1}}});
  EXPECT_EQ(got.out, asWritten(session("348.463", "97.9796")));
  EXPECT_EQ(got.err, "");
  EXPECT_EQ(got.status, 0);
  EXPECT_LT(got.peakKilobytes, kPeakLimitKilobytes);
}

TEST(HugeInput, BlanksBeforeTheAnswersAreSkippedInBoundedMemory) {
  const Outcome got = runProgram(VANTOREL_BINARY, {.more = {huge(' '), {"0 100 90 20 0 0\n", 1}}});
  EXPECT_EQ(got.out, asWritten(session("348.463", "97.9796")));
  EXPECT_EQ(got.err, "");
  EXPECT_EQ(got.status, 0);
  EXPECT_LT(got.peakKilobytes, kPeakLimitKilobytes);
}

TEST(BrokenInput, ClosedDirectoryOrUnreadableInputEndsTheDialogue) {
  const struct {
    const char* name;
    Invocation run;
    const char* reason;
  } cases[] = {
      {"closed", {.inputClosed = true}, "Bad file descriptor"},
#ifndef _WIN32  // Windows opens no directory as a file
      {"directory", {.inputPath = "/"}, "Is a directory"},
#endif
      {"write-only", {.inputWriteOnly = true}, "Bad file descriptor"},
  };
  // The case's name is added to each expectation, as a failure would not otherwise show which
  // input caused it.
  for (const auto& c : cases) {
    const Outcome got = runProgram(VANTOREL_BINARY, c.run);
    EXPECT_EQ(got.out, asWritten(session("nan", "nan"))) << c.name;
    EXPECT_EQ(got.err, asWritten(std::string("vantorel: cannot read standard input before "
                                             "\"Required Bearing\" was answered: ") +
                                 c.reason + "\n"))
        << c.name;
    EXPECT_EQ(got.status, 1) << c.name;
  }
}

TEST(BrokenOutput, AFullDiskIsReported) {
#ifdef _WIN32
  // The skip returns from the test, so the run below does not happen there.
  GTEST_SKIP() << "Windows has no /dev/full";
#endif
  // Standard output goes to the device that refuses it, which leaves only the error text and the
  // status to check.
  const Outcome got = runProgram(
      VANTOREL_BINARY, {.input = "0 100 90 20 1 200 10 1 14:30\n", .outputPath = "/dev/full"});
  EXPECT_EQ(got.err, "vantorel: cannot write to standard output: No space left on device\n");
  EXPECT_EQ(got.status, 1);
}

// Status 1 with a message shows that the program saw the write fail and ended by itself, where an
// unhandled SIGPIPE would have killed it silently.
TEST(BrokenOutput, AReaderThatHasGoneEndsTheRun) {
  const Outcome got =
      runProgram(VANTOREL_BINARY, {.input = "0 100 90 20 0 0\n", .outputReaderGone = true});
  EXPECT_EQ(got.err, asWritten("vantorel: cannot write to standard output: Broken pipe\n"));
  EXPECT_EQ(got.status, 1);
}

}  // namespace
}  // namespace vantorel::testing
