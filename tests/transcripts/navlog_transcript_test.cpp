// Transcripts of the real vantorel-navlog binary: a leg table and options
// in; standard output, standard error and exit status out, byte for byte.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "run_program.hpp"
#include "transcript_case.hpp"

namespace vantorel::testing {
namespace {

const std::string kLegs =
    "name,tc,dist,tas,wind_from,wind_speed,var,fuel_rate\n"
    "NORTH,36.3,29.9,105,270,15,2E,9.5\n"
    "EAST,119.5,22.0,105,280,20,2E,9.5\n"
    "HOME,224.6,30.8,105,280,20,2E,9.5\n";

const std::string kCsvHeader =
    "leg,name,tc,wca,th,var,mh,dist,gs,headwind,crosswind,ete,time,eta,fuel,fuel_used,"
    "fuel_left\n";

std::string err(const std::string& what) { return "vantorel-navlog: " + what + "\n"; }

const std::string kUsage = " (usage: vantorel-navlog [OPTIONS] [FILE]; --help lists the options)";

using Case = TranscriptCase;

const Case kCases[] = {
    {"TextLog",
     {"--depart", "14:30", "--fuel", "40", "--reserve", "7.5"},
     kLegs,
     "Wind FROM (table column wind_from), degrees true. TC, WCA, TH, MH (magnetic) in degrees; "
     "DIST in the table's unit; GS, HW (headwind) and XW (crosswind from the right) in that unit "
     "per hour; times H:MM.\n"
     "LEG NAME          TC  WCA   TH  VAR   MH      DIST     GS    HW    XW      ETE     TIME    "
     "ETA     FUEL     USED     LEFT\n"
     "  1 NORTH         036   -7  030   2E  028      29.9    113    -9   -12     0:15     0:15  "
     "14:45      2.5      2.5     37.5\n"
     "  2 EAST          120   +4  123   2E  121      22.0    124   -19    +7     0:10     0:25  "
     "14:55      1.7      4.2     35.8\n"
     "  3 HOME          225   +9  234   2E  232      30.8     92   +11   +16     0:20     0:45  "
     "15:15      3.2      7.4     32.6\n"
     "TOTAL                                           82.7                                 0:45  "
     "15:15               7.4     32.6\n",
     "",
     0},
    {"CsvLog",
     {"--format", "csv", "--depart", "14:30", "--fuel", "40"},
     kLegs,
     kCsvHeader +
         "1,NORTH,36.3,-6.6112747,29.688725,2,27.688725,29.9,113.18196,-8.880198,-12.088924,0:15,"
         "0:15,14:45,2.5096755,2.5096755,37.490326\n"
         "2,EAST,119.5,3.6454544,123.145454,2,121.145454,22,123.64032,-18.852829,6.6761374,0:10,"
         "0:25,14:55,1.6903871,4.2000628,35.79994\n"
         "3,HOME,224.6,9.020508,233.62051,2,231.62051,30.8,92.34453,11.356878,16.462725,0:20,0:45,"
         "15:15,3.1685688,7.3686314,32.63137\n",
     "",
     0},
    {"JsonLogPastMidnightBelowTheReserve",
     {"--format", "json", "--depart", "23:50", "--fuel", "12", "--reserve", "7.5"},
     kLegs,
     "{\"legs\":[\n"
     "{\"leg\":1,\"name\":\"NORTH\",\"tc\":36.3,\"wca\":-6.6112747,\"th\":29.688725,\"var\":2,"
     "\"mh\":27.688725,\"dist\":29.9,\"gs\":113.18196,\"headwind\":-8.880198,\"crosswind\":-12."
     "088924,\"ete\":\"0:15\",\"time\":\"0:15\",\"eta\":\"00:05\",\"fuel\":2.5096755,\"fuel_"
     "used\":2.5096755,\"fuel_left\":9.490324},\n"
     "{\"leg\":2,\"name\":\"EAST\",\"tc\":119.5,\"wca\":3.6454544,\"th\":123.145454,\"var\":2,"
     "\"mh\":121.145454,\"dist\":22,\"gs\":123.64032,\"headwind\":-18.852829,\"crosswind\":6."
     "6761374,\"ete\":\"0:10\",\"time\":\"0:25\",\"eta\":\"00:15\",\"fuel\":1.6903871,\"fuel_"
     "used\":4.2000628,\"fuel_left\":7.7999372},\n"
     "{\"leg\":3,\"name\":\"HOME\",\"tc\":224.6,\"wca\":9.020508,\"th\":233.62051,\"var\":2,"
     "\"mh\":231.62051,\"dist\":30.8,\"gs\":92.34453,\"headwind\":11.356878,\"crosswind\":16."
     "462725,\"ete\":\"0:20\",\"time\":\"0:45\",\"eta\":\"00:35\",\"fuel\":3.1685688,\"fuel_"
     "used\":7.3686314,\"fuel_left\":4.6313686}\n"
     "],\n"
     "\"total\":{\"dist\":82.7,\"time\":\"0:45\",\"fuel_used\":7.3686314,\"fuel_left\":4."
     "6313686,\"eta\":\"00:35\"}}\n",
     err("standard input:4: leg 3 \"HOME\" leaves 4.6313686 fuel, below the reserve of 7.5"),
     3},
    // The wind toward the course (wind_to) against the same wind from the
    // option (--wind-from 0/20 is toward 180): a headwind either way.
    {"WindToColumnAndWindFromOptionAgree",
     {"--format", "csv", "--tas", "100", "--wind-from", "0/20"},
     "tc,dist,wind_to,wind_speed\n0,10,180,20\n0,10,,\n",
     kCsvHeader + "1,,0,0,0,,,10,80,20,1.7484556e-06,0:07,0:07,,,,\n" +
         "2,,0,0,0,,,10,80,20,1.7484556e-06,0:07,0:14,,,,\n",
     "",
     0},
    {"UnflyableLegEmptiesTheRunningFigures",
     {"--format", "csv", "--fuel-rate", "5"},
     "tc,dist,tas,wind_to,wind_speed\n90,100,100,0,120\n0,10,100,180,20\n",
     kCsvHeader + "1,,90,nan,nan,,,100,nan,5.245367e-06,120,,,,nan,,\n" +
         "2,,0,0,0,,,10,80,20,1.7484556e-06,0:07,,,0.625,,\n",
     err("standard input:2: leg 1 cannot be flown: the wind is stronger than the cruising speed "
         "can offset"),
     3},
    {"BlankLinesQuotesCrlfAndAByteOrderMark",
     {"--format", "csv", "--tas", "100", "--wind-to", "90/20"},
     "\xEF\xBB\xBF\"Name\",TC,dist\r\n\r\n\"A, \"\"B\"\"\", 0 ,200\r\n",
     kCsvHeader +
         "1,\"A, "
         "\"\"B\"\"\",0,-11.536957,348.46304,,,200,97.97959,8.742278e-07,-20,2:02,2:02,,,,\n",
     "",
     0},

    {"BadCellStopsAtItsLine",
     {"--format", "csv"},
     "tc,dist,tas,wind_to,wind_speed\n0,10,100,180,20\n0,10,1OO,180,20\n0,10,100,180,20\n",
     kCsvHeader + "1,,0,0,0,,,10,80,20,1.7484556e-06,0:07,0:07,,,,\n",
     err("standard input:3: \"1OO\" in column \"tas\" is not a number"),
     1},
    {"UnknownColumn",
     {"--tas", "100"},
     "tc,dist,speed\n",
     "",
     err("standard input:1: unknown column \"speed\"; the known columns are name, tc, dist, tas, "
         "wind_from, wind_to, wind_speed, var, fuel_rate"),
     1},
    {"BothWindColumns",
     {"--tas", "100"},
     "tc,dist,wind_from,wind_to,wind_speed\n",
     "",
     err("standard input:1: columns \"wind_from\" and \"wind_to\" are both given; a table gives "
         "the wind one way"),
     1},
    {"MissingRequiredValue",
     {"--wind-to", "0/0", "--format", "csv"},
     "tc,dist,tas\n1,2,\n",
     kCsvHeader,
     err("standard input:2: no value in column \"tas\" and no --tas"),
     1},
    {"RowWithTooManyCells",
     {"--tas", "1", "--wind-to", "0/0", "--format", "csv"},
     "tc,dist\n1,2,3\n",
     kCsvHeader,
     err("standard input:2: 3 cells, but the header names 2 columns"),
     1},
    {"UnclosedQuote",
     {"--tas", "1", "--wind-to", "0/0", "--format", "csv"},
     "tc,dist\n\"1,2\n",
     kCsvHeader,
     err("standard input:2: a quoted cell is not closed"),
     1},
    {"EmptyTable", {}, "", "", err("standard input:1: the table is empty: no header line"), 1},
    {"NoSuchFile",
     {"no-such-table.csv"},
     "",
     "",
     err("no-such-table.csv: No such file or directory"),
     1},

    {"UnknownOption",
     {"--bogus"},
     "",
     "",
     err("The following argument was not expected: --bogus" + kUsage),
     2},
    {"MalformedWind",
     {"--wind-from", "270"},
     "",
     "",
     err("--wind-from \"270\" is not a wind such as 270/15" + kUsage),
     2},
    {"BothWindOptions",
     {"--wind-from", "270/5", "--wind-to", "90/5"},
     "",
     "",
     err("--wind-from excludes --wind-to" + kUsage),
     2},
    {"DepartureNotATime",
     {"--depart", "24:00"},
     "",
     "",
     err("--depart \"24:00\" is not a time of day (00:00 to 23:59)" + kUsage),
     2},
    {"Version", {"--version"}, "", "vantorel-navlog " VANTOREL_VERSION "\n", "", 0},
};

class NavLogTranscript : public ::testing::TestWithParam<Case> {};

TEST_P(NavLogTranscript, MatchesByteForByte) {
  expectTranscript(VANTOREL_NAVLOG_BINARY, GetParam());
}

INSTANTIATE_TEST_SUITE_P(NavLog, NavLogTranscript, ::testing::ValuesIn(kCases), caseName);

TEST(NavLogOutput, AFullDiskIsReported) {
#ifdef _WIN32
  GTEST_SKIP() << "Windows has no /dev/full";
#endif
  const Outcome got =
      runProgram(VANTOREL_NAVLOG_BINARY, {.args = {"--tas", "100", "--wind-to", "0/0"},
                                          .input = "tc,dist\n0,1\n",
                                          .outputPath = "/dev/full"});
  EXPECT_EQ(got.err, err("cannot write to standard output: No space left on device"));
  EXPECT_EQ(got.status, 1);
}

#ifndef VANTOREL_SIZE_NOT_MEASURED
constexpr std::size_t kManyLegs = 1'000'000;
constexpr long long kPeakLimitKilobytes = 16 * 1024;
#else
constexpr std::size_t kManyLegs = 20'000;  // slow under an emulator or sanitizers
constexpr long long kPeakLimitKilobytes = 1LL << 40;
#endif

// The log streams: its memory does not grow with the table.
TEST(NavLogOutput, AMillionLegsRunInBoundedMemoryInEveryFormat) {
  for (const char* format : {"text", "csv", "json"}) {
    const Outcome got =
        runProgram(VANTOREL_NAVLOG_BINARY,
                   {.args = {"--format", format, "--depart", "10:00", "--fuel", "1e30"},
                    .input = "name,tc,dist,tas,wind_from,wind_speed,fuel_rate\n",
                    .more = {{"LEG,36.3,29.9,105,270,15,9.5\n", kManyLegs}},
                    .outputPath = "/dev/null"});
    EXPECT_EQ(got.err, "") << format;
    EXPECT_EQ(got.status, 0) << format;
    EXPECT_LT(got.peakKilobytes, kPeakLimitKilobytes) << format;
  }
}

TEST(NavLogOutput, HelpListsTheOptions) {
  const Outcome got = runProgram(VANTOREL_NAVLOG_BINARY, {.args = {"--help"}});
  for (const char* option : {"--tas", "--wind-from", "--wind-to", "--var", "--fuel-rate",
                             "--depart", "--fuel", "--reserve", "--format", "--version"}) {
    EXPECT_NE(got.out.find(option), std::string::npos) << option;
  }
  EXPECT_EQ(got.status, 0);
}

}  // namespace
}  // namespace vantorel::testing
