// Transcripts of the real vantorel binary: standard input in; standard
// output, standard error and exit status out, byte for byte.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "run_program.hpp"
#include "transcript_case.hpp"

namespace vantorel::testing {
namespace {

// Expected texts use plain line feeds; expectTranscript puts them through asWritten, so the same
// strings serve on Windows.
const std::string kBanner = "Vantorel\n-----------------------------\n";
// The four prompts share one line because the answers come through a pipe and are not echoed. The
// line break that ends them is supplied by the report. The cases expect all four prompts even
// after an answer was rejected or the input has ended.
const std::string kRoute =
    "\nRequired Bearing: - Cruising Speed: --- Wind Bearing: ----- Wind Speed: ------- ";
const std::string kFuelQuestion = "Calculate Fuel Consumption (1/0): ";
// The leading line break closes the line of the fuel question, or leaves a blank line after the
// fuel branch, which already ends with one.
const std::string kEtaQuestion = "\nCalculate E.T.A. (1/0): ";

// Takes both figures as text, so that a case states the exact digits printed and can also expect
// nan.
std::string report(const std::string& heading, const std::string& groundspeed) {
  return "\n BEARING: --- " + heading + " Degrees\n GROUNDSPEED: " + groundspeed + " Units\n\n";
}

// Builds what a fuel answer of 1 adds. With a distance of 200, a rate of 10 and a groundspeed of
// 97.9796, the time is about 2.0412 hours, or 2 hours and 2.47 minutes, shown as 2:2 without
// padding, and the fuel is 20.412. The hours are not wrapped at 24: 2550 at a groundspeed of 100
// gives 25:30. A time that cannot be told is expected as --:--.
std::string fuelBranch(const std::string& fuel, const std::string& taken) {
  return "\nDistance to Cover (Units): --- Fuel Consumption (Units/Hour): "
         "\n Fuel Required:- " +
         fuel + " Units\n Time Taken: --- " + taken + "\n";
}

// asksDistance is true when the fuel question was answered 0, since the distance is then still
// needed; after the fuel branch the one already given is used. The clock wraps at a day in both
// directions: 25:30 after 0:0 is 1:30, and half an hour before 0:00 is 23:30. A departure of 25:75
// counts as 26:15, so one hour later is 3:15.
std::string etaBranch(bool asksDistance, const std::string& clock) {
  return std::string("\n") + (asksDistance ? "Distance to Cover (Units): --- " : "") +
         "Enter Departure Time  (Hrs:Min): \n E.T.A. is " + clock + "\n\n";
}

// The whole output of a run that reaches the trip questions.
std::string session(const std::string& solution, const std::string& fuel, const std::string& eta) {
  // An empty fuel or eta means that branch was not taken, whether the answer was 0, was rejected
  // or never came. Cases with --wind-from join the pieces themselves, because their route line
  // asks for Wind From instead of Wind Bearing.
  return kBanner + kRoute + solution + kFuelQuestion + fuel + kEtaQuestion + eta + "\n";
}

// The answer for the route many cases share: course 0, speed 100, wind 20 toward 90. To cancel the
// crosswind the heading turns left by asin(20 / 100) = 11.537 degrees, and 360 - 11.537 = 348.463;
// along the course 100 * cos(11.537) = 97.9796 remains. A wind of 20 from 270 gives the same
// figures.
const std::string kSolution = report("348.463", "97.9796");
// Expected in two situations: a crosswind stronger than the cruising speed, such as 20 against 10,
// which is no error and exits with 0, and a route answer that is rejected or missing, which also
// gives a diagnostic and exits with 1.
const std::string kNoSolution = report("nan", "nan");

using Case = TranscriptCase;

std::string diagnostic(const std::string& what) { return "vantorel: " + what + "\n"; }

// Begins with a space because it is joined directly to the quoted option; diagnostic then adds the
// line break.
const std::string kUsage = " (usage: vantorel [--wind-from] [/? | -h | --help | --version])";

// Help replaces the session: no prompt is expected even when route answers are waiting on standard
// input.
const std::string kHelp =
    "Vantorel\n"
    "-----------------------------\n"
    "\n"
    "Vantorel\n"
    "--------------------------------------------\n"
    "Calculates Required Heading for Given Cruise Speed\n"
    "as Affected by Wind Speed and Direction\n"
    "Calculates E.T.A. and Fuel Requirements\n"
    "\n"
    "INPUT UNITS:\n"
    "\n"
    " Time -------- HH:MM\n"
    " Angle ------- Degrees Decimal\n"
    " Distance ---- Arbitrary Decimal\n"
    " Speed ------- Decimal Distance units per Hour\n"
    " Consumption - Decimal Arbitrary Units per Hour\n"
    "\n";

// Status 0 goes with an empty err, 1 with a bad or missing answer, after which the session text is
// still expected, and 2 with an unknown option, when nothing is written to standard output. The
// string constants must stay above this table, because they are initialized in order of definition
// and are copied into it. The input with a zero byte needs its length given: 12 bytes reach up to
// the 20 and leave out the final line break.
const Case kCases[] = {
    {"BothQuestionsAnsweredNo",
     {},
     "0\n100\n90\n20\n0\n0\n",
     "Vantorel\n"
     "-----------------------------\n"
     "\n"
     "Required Bearing: - Cruising Speed: --- Wind Bearing: ----- Wind Speed: ------- \n"
     " BEARING: --- 348.463 Degrees\n"
     " GROUNDSPEED: 97.9796 Units\n"
     "\n"
     "Calculate Fuel Consumption (1/0): \n"
     "Calculate E.T.A. (1/0): \n",
     "",
     0},
    {"BothQuestionsAnsweredYes",
     {},
     "0\n100\n90\n20\n1\n200\n10\n1\n14:30\n",
     "Vantorel\n"
     "-----------------------------\n"
     "\n"
     "Required Bearing: - Cruising Speed: --- Wind Bearing: ----- Wind Speed: ------- \n"
     " BEARING: --- 348.463 Degrees\n"
     " GROUNDSPEED: 97.9796 Units\n"
     "\n"
     "Calculate Fuel Consumption (1/0): \n"
     "Distance to Cover (Units): --- Fuel Consumption (Units/Hour): \n"
     " Fuel Required:- 20.412 Units\n"
     " Time Taken: --- 2:2\n"
     "\n"
     "Calculate E.T.A. (1/0): \n"
     "Enter Departure Time  (Hrs:Min): \n"
     " E.T.A. is 16:32\n"
     "\n"
     "\n",
     "",
     0},
    {"AllAnswersOnOneLine", {}, "0 100 90 20 0 0", session(kSolution, "", ""), "", 0},
    {"BlankLinesAndTabsAreSkipped",
     {},
     "\n\n  0\t100\r\n\n90\f20\v0 0\n",
     session(kSolution, "", ""),
     "",
     0},
    {"InputEndingAfterTheRouteMeansNo", {}, "0 100 90 20", session(kSolution, "", ""), "", 0},
    {"InputEndingAtTheEtaQuestionMeansNo",
     {},
     "0 100 90 20 0\n",
     session(kSolution, "", ""),
     "",
     0},
    {"RouteValuesWrappedAndAlongTheLine",
     {},
     "-370 100 0 20 0 0\n",
     session(report("348.01", "119.636"), "", ""),
     "",
     0},
    {"HeadwindModulo360", {}, "-90 100 90 20 0 0\n", session(report("270", "80"), "", ""), "", 0},
    // The same line but for the last bit: the groundspeed was 166.145.
    {"TailwindAlmostOnTheLine",
     {},
     "94.814 245.1 274.814 50 0 0\n",
     session(report("94.814", "195.1"), "", ""),
     "",
     0},
    // A wind from the course: FROM to TOWARD rounds, and the groundspeed was
    // -42.6522.
    {"HeadwindFromTheCourse",
     {"--wind-from"},
     "61.889 121 61.889 92.1 0 0\n",
     kBanner +
         "\nRequired Bearing: - Cruising Speed: --- Wind From: -------- Wind Speed: ------- " +
         report("61.889", "28.9") + kFuelQuestion + kEtaQuestion + "\n",
     "",
     0},
    {"CrosswindTooStrong", {}, "0 10 90 20 0 0\n", session(kNoSolution, "", ""), "", 0},
    {"ExponentsAndDanglingMarks", {}, "0e 1e+2 9e1 2e1 0 0\n", session(kSolution, "", ""), "", 0},

    {"RejectedRouteValue",
     {},
     "0 abc 90 20 1 1\n",
     session(kNoSolution, "", ""),
     diagnostic(R"("abc" is not a valid answer to "Cruising Speed")"),
     1},
    {"RouteValueBeyondDoubleRange",
     {},
     "1e400 100 90 20\n",
     session(kNoSolution, "", ""),
     diagnostic(R"("1e400" is not a valid answer to "Required Bearing")"),
     1},
    {"InputEndsBeforeTheWindBearing",
     {},
     "0 100\n",
     session(kNoSolution, "", ""),
     diagnostic(R"(input ended before "Wind Bearing" was answered)"),
     1},
    {"NoInputAtAll",
     {},
     "",
     session(kNoSolution, "", ""),
     diagnostic(R"(input ended before "Required Bearing" was answered)"),
     1},
    {"ControlBytesAreEscaped",
     {},
     std::string("0 100 \x01\x00\xfe 20\n", 12),
     session(kNoSolution, "", ""),
     diagnostic(R"("\x01\x00\xFE" is not a valid answer to "Wind Bearing")"),
     1},

    {"FuelNoEtaYesAsksTheDistanceAfterTheQuestion",
     {},
     "0 100 90 20 0 1 200 14:30\n",
     session(kSolution, "", etaBranch(true, "16:32")),
     "",
     0},
    // "14 30" once read as 14:00 (the 3 taken as the separator).
    {"DepartureTypedWithABlank",
     {},
     "0 100 90 20 1 200 10 1 14 30\n",
     session(kSolution, fuelBranch("20.412", "2:2"), etaBranch(false, "16:32")),
     "",
     0},
    {"DepartureTypedOnTwoLines",
     {},
     "0 100 90 20 1 200 10 1 14\n30\n",
     session(kSolution, fuelBranch("20.412", "2:2"), etaBranch(false, "16:32")),
     "",
     0},
    {"DepartureWithABlankBeforeTheSeparator",
     {},
     "0 100 90 20 1 200 10 1 14 :30\n",
     session(kSolution, fuelBranch("20.412", "2:2"), etaBranch(false, "16:32")),
     "",
     0},
    {"DurationIsNotWrappedAtADay",
     {},
     "90 80 90 20 1 2550 1 1 0:0\n",
     session(report("90", "100"), fuelBranch("25.5", "25:30"), etaBranch(false, "1:30")),
     "",
     0},
    {"NegativeTime",
     {},
     "90 80 90 20 1 -50 4 1 0:00\n",
     session(report("90", "100"), fuelBranch("-2", "-0:30"), etaBranch(false, "23:30")),
     "",
     0},
    // 30.6 minutes before midnight is 23:29, not 23:30 (floor, not trunc).
    {"ArrivalJustBeforeTheDeparture",
     {},
     "90 80 90 20 1 -51 1 1 0:00\n",
     session(report("90", "100"), fuelBranch("-0.51", "-0:30"), etaBranch(false, "23:29")),
     "",
     0},
    {"DepartureBeyondTheDay",
     {},
     "90 80 90 20 0 1 100 25:75\n",
     session(report("90", "100"), "", etaBranch(true, "3:15")),
     "",
     0},
    {"ZeroGroundspeed",
     {},
     "0 100 90 100 1 100 10 1 12:00\n",
     session(report("270", "0"), fuelBranch("inf", "--:--"), etaBranch(false, "--:--")),
     "",
     0},

    {"RejectedFuelAnswerSkipsBothBranches",
     {},
     "0 100 90 20 y 1 200 14:30\n",
     session(kSolution, "", ""),
     diagnostic(R"("y" is not a valid answer to "Calculate Fuel Consumption")"),
     1},
    {"RejectedEtaAnswerAfterFuelIsNo",
     {},
     "0 100 90 20 1 200 10 2\n",
     session(kSolution, fuelBranch("20.412", "2:2"), ""),
     diagnostic(R"("2" is not a valid answer to "Calculate E.T.A.")"),
     1},
    {"MissingRate",
     {},
     "0 100 90 20 1 200",
     session(kSolution, fuelBranch("nan", "2:2"), ""),
     diagnostic(R"(input ended before "Fuel Consumption" was answered)"),
     1},
    {"RejectedDistance",
     {},
     "0 100 90 20 1 x 10 1 14:30\n",
     session(kSolution, fuelBranch("nan", "--:--"), ""),
     diagnostic(R"("x" is not a valid answer to "Distance to Cover")"),
     1},
    {"MissingDepartureMinutes",
     {},
     "0 100 90 20 1 200 10 1 14",
     session(kSolution, fuelBranch("20.412", "2:2"), etaBranch(false, "--:--")),
     diagnostic(R"(input ended before "Departure Time" was answered)"),
     1},
    // Text glued to an answer is rejected at its own question, once taken
    // as two answers ("1.2.3") or blamed on the next question ("1O0").
    {"NumberWithASecondPoint",
     {},
     "0 1.2.3 90 20 0 0\n",
     session(kNoSolution, "", ""),
     diagnostic(R"("1.2.3" is not a valid answer to "Cruising Speed")"),
     1},
    {"NumberWithALetterOInside",
     {},
     "0 1O0 90 20\n",
     session(kNoSolution, "", ""),
     diagnostic(R"("1O0" is not a valid answer to "Cruising Speed")"),
     1},
    {"NumberWithAUnit",
     {},
     "0 100kt 90 20\n",
     session(kNoSolution, "", ""),
     diagnostic(R"("100kt" is not a valid answer to "Cruising Speed")"),
     1},
    {"NumberWithADecimalComma",
     {},
     "0 100 90 12,5\n",
     session(kNoSolution, "", ""),
     diagnostic(R"("12,5" is not a valid answer to "Wind Speed")"),
     1},
    {"AnswerWithAFraction",
     {},
     "0 100 90 20 1.0 200 10\n",
     session(kSolution, "", ""),
     diagnostic(R"("1.0" is not a valid answer to "Calculate Fuel Consumption")"),
     1},
    {"DepartureWithSeconds",
     {},
     "0 100 90 20 0 1 200 14:30:00\n",
     session(kSolution, "", etaBranch(true, "--:--")),
     diagnostic(R"("30:00" is not a valid answer to "Departure Time")"),
     1},
    {"GluedTextIsQuotedUpTo32Bytes",
     {},
     "0 1" + std::string(40, 'k') + "\n",
     session(kNoSolution, "", ""),
     diagnostic("\"1" + std::string(31, 'k') + R"(" is not a valid answer to "Cruising Speed")"),
     1},
    {"DepartureHourOutOfRange",
     {},
     "0 100 90 20 0 1 200 99999999999:00\n",
     session(kSolution, "", etaBranch(true, "--:--")),
     diagnostic(R"("99999999999:00" is not a valid answer to "Departure Time")"),
     1},

    {"Help", {"/?"}, "0 100 90 20 0 0\n", kHelp, "", 0},
    {"HelpShortOption", {"-h"}, "", kHelp, "", 0},
    {"HelpLongOption", {"--help", "extra"}, "", kHelp, "", 0},
    {"Version", {"--version"}, "", "vantorel " VANTOREL_VERSION "\n", "", 0},
    {"OtherFirstArgumentIsIgnored", {"/h"}, "0 100 90 20 0 0\n", session(kSolution, "", ""), "", 0},
    {"HelpSwitchMustBeExact", {"/?x"}, "0 100 90 20 0 0\n", session(kSolution, "", ""), "", 0},
    {"HelpSwitchOnlyFirst", {"x", "/?"}, "0 100 90 20 0 0\n", session(kSolution, "", ""), "", 0},

    // Options are checked: a mistyped or misplaced --wind-from used to run
    // with the wind taken TOWARD, the heading corrected to the wrong side,
    // and status 0.
    {"WindFromInAnyPosition",
     {"x", "--wind-from"},
     "0 100 270 20 0 0\n",
     kBanner +
         "\nRequired Bearing: - Cruising Speed: --- Wind From: -------- Wind Speed: ------- " +
         kSolution + kFuelQuestion + kEtaQuestion + "\n",
     "",
     0},
    {"MistypedWindFrom",
     {"--wind-frm"},
     "0 100 270 20 0 0\n",
     "",
     diagnostic("unknown option \"--wind-frm\"" + kUsage),
     2},
    {"UnknownOptionBeforeWindFrom",
     {"-q", "--wind-from"},
     "0 100 270 20 0 0\n",
     "",
     diagnostic("unknown option \"-q\"" + kUsage),
     2},
    {"UnknownOptionAfterTheHelpSwitch",
     {"/?", "--bogus"},
     "",
     "",
     diagnostic("unknown option \"--bogus\"" + kUsage),
     2},
    {"HelpInAnyPosition", {"--wind-from", "--help"}, "", kHelp, "", 0},
    {"VersionInAnyPosition", {"x", "--version"}, "", "vantorel " VANTOREL_VERSION "\n", "", 0},
    {"LoneDashIsNotAnOption", {"-"}, "0 100 90 20 0 0\n", session(kSolution, "", ""), "", 0},
};

// Holds no state: every case starts a new process, so cases can run alone or in any order.
class Transcript : public ::testing::TestWithParam<Case> {};

// VANTOREL_BINARY must be defined when this is compiled, as a path rather than a bare name, since
// execv does not search PATH.
TEST_P(Transcript, MatchesByteForByte) { expectTranscript(VANTOREL_BINARY, GetParam()); }

// caseName makes the name field part of the test name, as in
// Vantorel/Transcript.MatchesByteForByte/Help. GoogleTest needs these names to be unique and made
// of letters, digits and underscores, so a new case must keep to that.
INSTANTIATE_TEST_SUITE_P(Vantorel, Transcript, ::testing::ValuesIn(kCases), caseName);

}  // namespace
}  // namespace vantorel::testing
