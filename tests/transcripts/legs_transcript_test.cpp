// Transcripts of the real vantorel-legs binary: a route file and options
// in; the leg table, standard error and exit status out, byte for byte.
// The courses and distances are GeographicLib's, checked against its own
// tools in legs/geodesy_test.py.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "run_program.hpp"
#include "transcript_case.hpp"

namespace vantorel::testing {
namespace {

const std::string kFixtures = VANTOREL_FIXTURES;

std::string err(const std::string& what) { return "vantorel-legs: " + what + "\n"; }

const std::string kUsage = " (usage: vantorel-legs [OPTIONS] [FILE]; --help lists the options)";

std::string gpx(const std::string& body) { return "<gpx version=\"1.1\">" + body + "</gpx>\n"; }

using Case = TranscriptCase;

// `depth` elements, each inside the one before.
std::string nested(int depth) {
  std::string text;
  for (int i = 0; i < depth; ++i) text = "<a>" + text + "</a>";
  return text;
}

const Case kCases[] = {
    // The three formats of the same route, each with the columns its options give.
    {"GpxRouteWithEveryOptionColumn",
     {"--tas", "110", "--wind-from", "270/15", "--var", "3E", "--fuel-rate", "9.5",
      kFixtures + "/route.gpx"},
     "",
     "name,tc,dist_nm,tas,wind_from,wind_speed,var,fuel_rate\n"
     "NORTH,35.50284178527458,30.737538587850327,110,270,15,3E,9.5\n"
     "EAST,119.99077699586803,22.026363591512855,110,270,15,3E,9.5\n"
     "HOME,223.32239212608852,28.896250607042024,110,270,15,3E,9.5\n",
     "",
     0},
    {"FlightPlanOnGreatCirclesInKilometres",
     {"--great-circle", "--units", "km", kFixtures + "/route.fpl"},
     "",
     "name,tc,dist_km\n"
     "NORTH,35.32303201694733,56.9258275615248\n"
     "EAST,119.79712919962945,40.79274787754435\n"
     "HOME,223.5219397316096,53.51574838370737\n",
     "",
     0},
    {"WaypointTableInStatuteMilesFromStandardInput",
     {"--units", "sm", "--wind-to", " 90 / 15"},
     "NAME,Lat,LON\nSTART,50.3667,7.15\nNORTH,50.7833,7.6167\nEAST,50.6,8.1167\n"
     "HOME,50.25,7.6\n",
     "name,tc,dist_sm,wind_to,wind_speed\n"
     "NORTH,35.50284178527458,35.372127689728735,90,15\n"
     "EAST,119.99077699586803,25.347486535807015,90,15\n"
     "HOME,223.32239212608852,33.253211323521775,90,15\n",
     "",
     0},
    // A byte order mark, CRLF, namespace prefixes, a quoted name; the
    // antimeridian crossed eastward, a leg near the pole.
    {"GpxWaypointsWithoutRouteAcrossTheAntimeridian",
     {},
     "\xEF\xBB\xBF<?xml version=\"1.0\"?>\r\n"
     "<gpx:gpx xmlns:gpx=\"http://www.topografix.com/GPX/1/1\">\r\n"
     "<gpx:wpt lat=\"0\" lon=\"179.5\"><gpx:name>Fiji, west</gpx:name></gpx:wpt>\r\n"
     "<gpx:wpt lat=\"+0\" lon=\"-179.5\"><gpx:name>\"East\"</gpx:name></gpx:wpt>\r\n"
     "<gpx:wpt lat=\"89.5\" lon=\"-179.5\"/>\r\n"
     "<gpx:wpt lat=\"89.5\" lon=\"0.5e1\"/>\r\n"
     "</gpx:gpx>\r\n",
     "name,tc,dist_nm\n"
     "\"\"\"East\"\"\",90,60.10771641105485\n"
     ",0,5370.474489127673\n"
     ",270,92.36504612221522\n",
     "",
     0},
    {"ChosenRouteOfSeveral",
     {"--route", "2"},
     gpx("<rte><rtept lat=\"1\" lon=\"2\"/><rtept lat=\"1\" lon=\"3\"/></rte>"
         "<rte><name>Back</name><rtept lat=\"1\" lon=\"3\"/><rtept lat=\"-1\" lon=\"3\"/></rte>"),
     "name,tc,dist_nm\n,180,119.41078677948036\n",
     "",
     0},

    // Routes that cannot be used: nothing on standard output.
    {"NotARoute",
     {},
     "hello\n",
     "",
     err("standard input: not a route: neither GPX, a Garmin flight plan nor a CSV table of "
         "name,lat,lon"),
     1},
    {"OtherXml",
     {},
     "<kml/>",
     "",
     err("standard input: an XML file, but neither GPX nor a Garmin flight plan (its root "
         "element is <kml>)"),
     1},
    {"MalformedXmlNamesItsLine",
     {},
     "<gpx>\n<rte><rtept lat=\"1\" lon=\"2\"></rte>\n</gpx>",
     "",
     err("standard input:2: malformed XML: start-end tags mismatch"),
     1},
    {"LatitudeOutOfRange",
     {},
     gpx("<rte><rtept lat=\"91\" lon=\"2\"/><rtept lat=\"1\" lon=\"2\"/></rte>"),
     "",
     err("standard input:1: latitude \"91\" of point 1 is outside -90 to 90"),
     1},
    {"LongitudeNotANumber",
     {},
     "name,lat,lon\nA,1,2\nB,1,east\n",
     "",
     err("standard input:3: longitude \"east\" of point 2 \"B\" is not a number"),
     1},
    {"LongitudeNotFinite",
     {},
     gpx("<wpt lat=\"1\" lon=\"inf\"/><wpt lat=\"1\" lon=\"2\"/>"),
     "",
     err("standard input:1: longitude \"inf\" of point 1 is not a number"),
     1},
    {"PointWithoutLatitude",
     {},
     gpx("<rte><rtept lon=\"2\"/><rtept lat=\"1\" lon=\"2\"/></rte>"),
     "",
     err("standard input:1: point 1 has no latitude"),
     1},
    {"OnePoint",
     {},
     gpx("<rte><rtept lat=\"1\" lon=\"2\"/></rte>"),
     "",
     err("standard input: the route has 1 point; a leg needs two"),
     1},
    {"SamePlaceTwiceNamesBoth",
     {},
     "name,lat,lon\nA,1,2\nB,1,2\n",
     "",
     err("standard input:3: points 1 \"A\" and 2 \"B\" are the same place; a leg of no length "
         "has no course"),
     1},
    // Every longitude is the same place at a pole.
    {"PoleWithTwoLongitudesIsOnePlace",
     {},
     "name,lat,lon\nA,1,2\nP,90,0\nQ,90,45\n",
     "",
     err("standard input:4: points 2 \"P\" and 3 \"Q\" are the same place; a leg of no length "
         "has no course"),
     1},
    {"AntimeridianBothWaysIsOnePlace",
     {},
     "name,lat,lon\nA,1,2\nW,10,-180\nE,10,180\n",
     "",
     err("standard input:4: points 2 \"W\" and 3 \"E\" are the same place; a leg of no length "
         "has no course"),
     1},
    {"FlightPlanPointNotInTable",
     {},
     "<flight-plan><waypoint-table><waypoint><identifier>A</identifier><lat>1</lat><lon>2</lon>"
     "</waypoint></waypoint-table>\n<route><route-point><waypoint-identifier>A"
     "</waypoint-identifier></route-point>\n<route-point><waypoint-identifier>X"
     "</waypoint-identifier></route-point></route></flight-plan>",
     "",
     err("standard input:3: route point 2 \"X\" is not in the waypoint table"),
     1},
    {"SeveralRoutesWithoutAChoice",
     {},
     gpx("<rte><name>Out</name></rte><rte/><rte><name>Back</name></rte>"),
     "",
     err("standard input: the file holds 3 routes: 1 \"Out\", 2, 3 \"Back\"; choose one with "
         "--route N"),
     1},
    {"NoSuchRoute",
     {"--route", "2"},
     gpx("<rte/>"),
     "",
     err("standard input: --route 2: the file holds 1 route"),
     1},
    {"WaypointTableWithAnUnknownColumn",
     {},
     "name,lat,lon,ele\n",
     "",
     err("standard input:1: unknown column \"ele\"; the known columns are name, lat, lon"),
     1},
    // Entities are never expanded: the "billion laughs" stays text.
    {"EntityBombIsNotExpanded",
     {},
     "<?xml version=\"1.0\"?>\n<!DOCTYPE lolz [<!ENTITY lol \"lol\">"
     "<!ENTITY lol2 \"&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;\">]>\n"
     "<gpx><wpt lat=\"1\" lon=\"2\"/><wpt lat=\"2\" lon=\"2\"><name>&lol2;</name></wpt></gpx>",
     "name,tc,dist_nm\n&lol2;,0,59.705758539058344\n",
     "",
     0},
    // 64 elements deep, <gpx> included, is read; one more is refused.
    {"SixtyFourDeep",
     {},
     "<gpx>" + nested(63) + "</gpx>",
     "",
     err("standard input: the route has 0 points; a leg needs two"),
     1},
    {"SixtyFiveDeep",
     {},
     "<gpx>" + nested(64) + "</gpx>",
     "",
     err("standard input: XML nested deeper than 64 elements is not a route"),
     1},
    {"NoSuchFile",
     {"no-such-route.gpx"},
     "",
     "",
     err("no-such-route.gpx: No such file or directory"),
     1},
    {"ADirectory", {"."}, "", "", err(".: Is a directory"), 1},

    {"UnknownUnit", {"--units", "mi"}, "", "", err("--units: mi not in {nm,km,sm}" + kUsage), 2},
    {"RouteZero",
     {"--route", "0"},
     "",
     "",
     err("--route: Value 0 not in range 1 to 1000000" + kUsage),
     2},
    {"TasNotANumber",
     {"--tas", "1OO"},
     "",
     "",
     err("--tas \"1OO\" is not a speed such as 105, 105kt, 195kmh or 120mph" + kUsage),
     2},
    {"Version", {"--version"}, "", "vantorel-legs " VANTOREL_VERSION "\n", "", 0},
    // The options' units go into the column names (RhumbSolve: 55616.9387516013 m), so that the
    // table
    // states them to vantorel-navlog.
    {"OptionUnitsNameTheirColumns",
     {"--tas", "195kmh", "--wind-to", "90/15KT", "--units", "km"},
     "name,lat,lon\nA,50,8\nB,50.5,8\n",
     "name,tc,dist_km,tas_kmh,wind_to,wind_speed_kt\nB,0,55.61693875160128,195,90,15\n",
     "",
     0},
    // --var wmm's own options; the model's data and span are
    // tests/legs/magnetic_test.py's.  MagneticField at the midpoints that
    // RhumbSolve gives: 3.41258, 3.54561, 3.53598.
    {"WorldMagneticModel",
     {"--var", "wmm", "--time", "2026-07-02T12:00Z", "--altitude", "6500", "--tas", "110kt",
      kFixtures + "/route.gpx"},
     "",
     "name,tc,dist_nm,tas_kt,var\n"
     "NORTH,35.50284178527458,30.737538587850327,110,3.4E\n"
     "EAST,119.99077699586803,22.026363591512855,110,3.5E\n"
     "HOME,223.32239212608852,28.896250607042024,110,3.5E\n",
     "",
     0},
    {"TimeNotAnInstant",
     {"--var", "wmm", "--time", "2026-07-02 12:00"},
     "",
     "",
     err("--time \"2026-07-02 12:00\" is not a UTC time such as 2026-07-14T09:30Z or 2026-07-14" +
         kUsage),
     2},
    {"TimeThatDoesNotExist",
     {"--var", "wmm", "--time", "2026-02-29"},
     "",
     "",
     err("--time \"2026-02-29\" is not a date and time that exist" + kUsage),
     2},
    {"TimeOutsideTheModel",
     {"--var", "wmm", "--time", "2030-01-01"},
     "name,lat,lon\nA,1,2\nB,2,2\n",
     "",
     err("--time \"2030-01-01\" is outside the World Magnetic Model's span, 2025.0 up to (not "
         "including) 2030.0"),
     2},
    {"AltitudeWithoutTheModel",
     {"--altitude", "6500"},
     "",
     "",
     err("--altitude and --time are for --var wmm" + kUsage),
     2},
    {"AltitudeNotANumber",
     {"--var", "wmm", "--altitude", "FL65"},
     "",
     "",
     err("--altitude \"FL65\" is not a number" + kUsage),
     2},
    {"OptionOutOfRange",
     {"--wind-from", "400/15"},
     "",
     "",
     err("--wind-from \"400/15\" is not a direction from 0 to 360" + kUsage),
     2},
};

class LegsTranscript : public ::testing::TestWithParam<Case> {};

TEST_P(LegsTranscript, MatchesByteForByte) { expectTranscript(VANTOREL_LEGS_BINARY, GetParam()); }

INSTANTIATE_TEST_SUITE_P(Legs, LegsTranscript, ::testing::ValuesIn(kCases), caseName);

// A file larger than any route is refused without reading it all.
TEST(LegsInput, AHugeFileIsRefused) {
  const Outcome got =
      runProgram(VANTOREL_LEGS_BINARY, {.more = {{std::string(1 << 20, ' '), 100}}});
  EXPECT_EQ(got.out, "");
  EXPECT_EQ(got.err, err("standard input: larger than 8 MiB, too large for a route"));
  EXPECT_EQ(got.status, 1);
}

// A million nested elements: refused without recursion deep enough to
// overflow the stack.
TEST(LegsInput, DeepNestingIsRefusedWithoutExhaustingTheStack) {
  const auto times = [](const std::string& text, int count) {
    std::string repeated;
    for (int i = 0; i < count; ++i) repeated += text;
    return repeated;
  };
  const Outcome got = runProgram(
      VANTOREL_LEGS_BINARY,
      {.input = "<gpx>",
       .more = {{times("<a>", 10'000), 100}, {times("</a>", 10'000), 100}, {"</gpx>", 1}}});
  EXPECT_EQ(got.out, "");
  EXPECT_EQ(got.err, err("standard input: XML nested deeper than 64 elements is not a route"));
  EXPECT_EQ(got.status, 1);
}

// The table, --help and --version alike (the help used to be lost with
// status 0).
TEST(LegsOutput, AFullDiskIsReported) {
  for (const std::vector<std::string>& args :
       std::vector<std::vector<std::string>>{{}, {"--help"}, {"--version"}}) {
    const Outcome got = runProgram(
        VANTOREL_LEGS_BINARY,
        {.args = args, .input = "name,lat,lon\nA,1,2\nB,2,2\n", .outputPath = "/dev/full"});
    EXPECT_EQ(got.err, err("cannot write to standard output: No space left on device"));
    EXPECT_EQ(got.status, 1);
  }
}

TEST(LegsOutput, HelpListsTheOptions) {
  const Outcome got = runProgram(VANTOREL_LEGS_BINARY, {.args = {"--help"}});
  for (const char* option : {"--great-circle", "--units", "--route", "--tas", "--wind-from",
                             "--wind-to", "--var", "--fuel-rate", "--version"}) {
    EXPECT_NE(got.out.find(option), std::string::npos) << option;
  }
  EXPECT_EQ(got.status, 0);
}

}  // namespace
}  // namespace vantorel::testing
