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
const std::string kNavdata = kFixtures + "/navdata";

std::string err(const std::string& what) { return "vantorel-legs: " + what + "\n"; }

// Four waypoints due north, half a degree apart.
const std::string kNorthward = "name,lat,lon\nA,50,7\nB,50.5,7\nC,51,7\nD,51.5,7\n";
// Daylight at the example route's ends on 14 July 2026.
const std::string kDaylight =
    "\"START: civil twilight 02:53Z, sunrise 03:36Z, sunset 19:38Z, civil twilight 20:21Z; "
    "HOME: civil twilight 02:52Z, sunrise 03:35Z, sunset 19:36Z, civil twilight 20:18Z\"";
// A degree due north and back.
const std::string kNorthAndBack = "name,lat,lon\nA,50,7\nB,51,7\nC,50,7\n";

const std::string kUsage = " (usage: vantorel-legs [OPTIONS] [FILE]; --help lists the options)";

std::string gpx(const std::string& body) { return "<gpx version=\"1.1\">" + body + "</gpx>\n"; }

using Case = TranscriptCase;

const std::string kRhineWithAltitudes =
    "from,name,tc,dist_nm,alt\n"
    "START,NORTH,35.50284178527458,30.737538587850327,4500\n"
    "NORTH,EAST,119.99077699586803,22.026363591512855,4500\n"
    "EAST,HOME,223.32239212608852,28.896250607042024,4500\n";

// A plan in the newest simulator's form: its points by ident, region and
// type alone, no positions.
const std::string kPlnByIdents =
    "<SimBase.Document><FlightPlan.FlightPlan>\n"
    "<ATCWaypoint id=\"EDKA\"><ATCWaypointType>Airport</ATCWaypointType><ICAO><ICAOIdent>EDKA"
    "</ICAOIdent></ICAO></ATCWaypoint>\n"
    "<ATCWaypoint id=\"NORTH\"><ATCWaypointType>Intersection</ATCWaypointType><ICAO>"
    "<ICAORegion>ED</ICAORegion><ICAOIdent>NORTH</ICAOIdent></ICAO></ATCWaypoint>\n"
    "<ATCWaypoint id=\"RHN\"><ATCWaypointType>VOR</ATCWaypointType><ICAO><ICAOIdent>RHN"
    "</ICAOIdent></ICAO></ATCWaypoint>\n"
    "<ATCWaypoint><ATCWaypointType>Airport</ATCWaypointType><ICAO><ICAOIdent>EDKH</ICAOIdent>"
    "</ICAO></ATCWaypoint>\n"
    "</FlightPlan.FlightPlan></SimBase.Document>\n";

// `depth` elements, each inside the one before.
std::string nested(int depth) {
  std::string text;
  for (int i = 0; i < depth; ++i) text = "<a>" + text + "</a>";
  return text;
}

const Case kCases[] = {
    // A waypoint table's own columns and a GPX point's description are
    // carried into the table, on the row that ends at the point; a column
    // the table has of its own is not.
    {"RouteFilesCarryTheirOwnColumns",
     {},
     "name,lat,lon,freq,tas\nA,50,7,,90\nB,50.5,7,122.5,95\nC,51,7,123.45,\n",
     "from,name,tc,dist_nm,freq\n"
     "A,B,0,30.030744466307386,122.5\n"
     "B,C,0,30.033338071466968,123.45\n",
     err("standard input: column \"tas\" is not carried into the table, which has its own"),
     0},
    {"GpxDescriptionsBecomeNotes",
     {},
     gpx("<rte><rtept lat=\"50\" lon=\"7\"><name>A</name></rtept>"
         "<rtept lat=\"50.5\" lon=\"7\"><name>B</name><desc> grass, 600 m </desc></rtept>"
         "</rte>"),
     "from,name,tc,dist_nm,notes\nA,B,0,30.030744466307386,\"grass, 600 m\"\n",
     "",
     0},
    // The three formats of the same route, each with the columns its options give.
    {"GpxRouteWithEveryOptionColumn",
     {"--tas", "110", "--wind-from", "270/15", "--var", "3E", "--fuel-rate", "9.5",
      kFixtures + "/route.gpx"},
     "",
     "from,name,tc,dist_nm,tas,wind_from,wind_speed,var,fuel_rate\n"
     "START,NORTH,35.50284178527458,30.737538587850327,110,270,15,3E,9.5\n"
     "NORTH,EAST,119.99077699586803,22.026363591512855,110,270,15,3E,9.5\n"
     "EAST,HOME,223.32239212608852,28.896250607042024,110,270,15,3E,9.5\n",
     "",
     0},
    // A plan straight from one airport to another: its legs are flown at the
    // plan's CruisingAlt, not at the higher field's 801 ft.
    {"DirectPlanAtItsCruisingAltitude",
     {kFixtures + "/route-direct.pln"},
     "",
     "from,name,tc,dist_nm,alt\n"
     "EDDK,EDFE,133.32392242143894,79.17513653216676,7500\n",
     "",
     0},
    {"CruisingAltitudeNotANumber",
     {},
     "<SimBase.Document><FlightPlan.FlightPlan>\n<CruisingAlt>75OO</CruisingAlt>\n"
     "<ATCWaypoint id=\"A\"><WorldPosition>N50 0 0,E7 0 0,+0</WorldPosition></ATCWaypoint>\n"
     "<ATCWaypoint id=\"B\"><WorldPosition>N51 0 0,E7 0 0,+0</WorldPosition></ATCWaypoint>\n"
     "</FlightPlan.FlightPlan></SimBase.Document>\n",
     "",
     "vantorel-legs: standard input:2: cruising altitude \"75OO\" is not an altitude in feet\n",
     1},
    // The climb and descent of a performance file: the legs cut at the top
    // of climb and descent, each piece at its phase's TAS and fuel rate.
    {"ClimbAndDescentOfADirectPlan",
     {kFixtures + "/route-direct.pln", "--aircraft", kFixtures + "/aircraft/c172.lnmperf"},
     "",
     "from,name,phase,tc,dist_nm,alt,start_alt,tas_kt,fuel_rate\n"
     "EDDK,TOC,climb,133.32392242143894,12.853570121038528,7500,302,75,10.5\n"
     "TOC,TOD,cruise,133.32392242143894,43.99156641112823,7500,7500,110,8.5\n"
     "TOD,EDFE,descent,133.32392242143894,22.330000000000002,801,7500,100,7\n",
     "",
     0},
    // Each row's start from the departure: 30.7375 nm at 100 kt in still
    // air is 18.44 min, so NORTH to EAST starts at 13:18Z and EAST to HOME
    // 13.22 min later, 13:32Z (rounded from 13:31.66).
    {"DepartTimesEachRow",
     {kFixtures + "/route.gpx", "--depart", "2026-07-14T13:00Z", "--tas", "100"},
     "",
     "from,name,tc,dist_nm,tas,start_utc,daylight\n"
     "START,NORTH,35.50284178527458,30.737538587850327,100,2026-07-14T13:00Z," +
         kDaylight +
         "\n"
         "NORTH,EAST,119.99077699586803,22.026363591512855,100,2026-07-14T13:18Z," +
         kDaylight +
         "\n"
         "EAST,HOME,223.32239212608852,28.896250607042024,100,2026-07-14T13:32Z," +
         kDaylight + "\n",
     "",
     0},
    // Later, the same flight lands after civil twilight has ended.
    {"ArrivalAfterCivilTwilight",
     {kFixtures + "/route.gpx", "--depart", "2026-07-14T19:50Z", "--tas", "100"},
     "",
     "from,name,tc,dist_nm,tas,start_utc,daylight\n"
     "START,NORTH,35.50284178527458,30.737538587850327,100,2026-07-14T19:50Z," +
         kDaylight +
         "\n"
         "NORTH,EAST,119.99077699586803,22.026363591512855,100,2026-07-14T20:08Z," +
         kDaylight +
         "\n"
         "EAST,HOME,223.32239212608852,28.896250607042024,100,2026-07-14T20:22Z," +
         kDaylight + "\n",
     err("the arrival at HOME, 20:39Z, is after the end of evening civil twilight there, 20:18Z"),
     0},
    // At 70 degrees north the sun does not set at midsummer, and at
    // midwinter does not rise, civil twilight about noon; at 80, not even that.
    {"MidnightSun",
     {"--route-text", "7000N02000E 7010N02000E", "--depart", "2026-06-21T12:00Z", "--tas", "100"},
     "",
     "from,name,tc,dist_nm,tas,start_utc,daylight\n"
     "7000N02000E,7010N02000E,0,10.039873670728694,100,2026-06-21T12:00Z,7000N02000E: no "
     "sunset; 7010N02000E: no sunset\n",
     "",
     0},
    {"PolarNight",
     {"--route-text", "7000N02000E 7010N02000E", "--depart", "2026-12-21T12:00Z", "--tas", "100"},
     "",
     "from,name,tc,dist_nm,tas,start_utc,daylight\n"
     "7000N02000E,7010N02000E,0,10.039873670728694,100,2026-12-21T12:00Z,\"7000N02000E: no "
     "sunrise, civil twilight 08:34Z to 12:42Z; 7010N02000E: no sunrise, civil twilight 08:38Z "
     "to 12:38Z\"\n",
     "",
     0},
    {"PolarNightWithoutTwilight",
     {"--route-text", "8000N02000E 8010N02000E", "--depart", "2026-12-21T12:00Z", "--tas", "100"},
     "",
     "from,name,tc,dist_nm,tas,start_utc,daylight\n"
     "8000N02000E,8010N02000E,0,10.048641003309863,100,2026-12-21T12:00Z,\"8000N02000E: no "
     "sunrise, no civil twilight; 8010N02000E: no sunrise, no civil twilight\"\n",
     err("the departure from 8000N02000E, 12:00Z, is in the dark: civil twilight does not begin "
         "there that day") +
         err("the arrival at 8010N02000E, 12:06Z, is in the dark: civil twilight does not begin "
             "there that day"),
     0},
    // The model's span holds the whole flight from the departure.
    {"DepartOutsideTheModelsSpan",
     {kFixtures + "/route.gpx", "--depart", "2031-07-14T13:00Z", "--tas", "100", "--var", "wmm"},
     "",
     "",
     err("the flight from --depart \"2031-07-14T13:00Z\" is outside the World Magnetic Model's "
         "span, 2025.0 up to (not including) 2030.0"),
     2},
    {"DepartNeedsATas",
     {kFixtures + "/route.gpx", "--depart", "2026-07-14T13:00Z"},
     "",
     "",
     err("--depart needs the cruise's TAS to time the legs: give --tas, --cas or --aircraft"),
     2},
    {"DepartAndTimeExcludeEachOther",
     {kFixtures + "/route.gpx", "--depart", "2026-07-14T13:00Z", "--time", "2026-07-14T13:00Z"},
     "",
     "",
     err("--time excludes --depart (usage: vantorel-legs [OPTIONS] [FILE]; --help lists the "
         "options)"),
     2},
    // Steps on a straight route due north in still air, against closed
    // forms: a climb of 2,000 ft at 700 ft/min and 100 kt is 4.7619 nm (the
    // first from A, the step from B), a descent of 2,000 ft at 500 ft/min
    // 6.6667 nm (the step's to C, the last to D).
    {"StepClimbAndDescent",
     {"--climb", "100kt/700", "--descent", "100kt/500", "--elevations", "0/0", "--altitude",
      "2000,B:4000,C:2000"},
     kNorthward,
     "from,name,phase,tc,dist_nm,alt,start_alt,tas_kt\n"
     "A,TOC,climb,0,4.761904761904763,2000,0,100\n"
     "TOC,B,cruise,0,25.268839704402623,2000,2000,\n"
     "B,TOC2,climb,0,4.761904761904762,4000,2000,100\n"
     "TOC2,TOD2,cruise,0,18.60476664289554,4000,4000,\n"
     "TOD2,C,descent,0,6.66666666666667,2000,4000,100\n"
     "C,TOD,cruise,0,23.3692561877416,2000,2000,\n"
     "TOD,D,descent,0,6.666666666666662,0,2000,100\n",
     "",
     0},
    // The leg from B is 30.0 nm: 12,600 ft at 700 ft/min takes 18 min, 30 nm
    // at 100 kt; 100 ft more does not fit.
    {"StepTooLongForItsLeg",
     {"--climb", "100kt/700", "--descent", "100kt/500", "--elevations", "0/0", "--altitude",
      "2000,B:16000"},
     kNorthward,
     "",
     err("standard input: the leg from B is too short to climb to 16,000 ft: at most 14,600 ft "
         "fits (B:14600)"),
     1},
    {"StepOutOfRange",
     {"--climb", "100kt/700", "--descent", "100kt/500", "--elevations", "0/0", "--altitude",
      "2000,B:400000"},
     kNorthward,
     "",
     err("standard input: the level at B, 4e+05 ft, is outside -2,000 to 100,000 ft"),
     1},
    {"StepAtAnUnknownWaypoint",
     {"--climb", "100kt/700", "--elevations", "0/0", "--altitude", "2000,X:4000"},
     kNorthward,
     "",
     err("--altitude: \"X\" is not a waypoint of standard input (the first waypoint cannot change "
         "the level)"),
     2},
    {"StepDownWithoutADescent",
     {"--climb", "100kt/700", "--elevations", "0/0", "--altitude", "2000,B:1000"},
     kNorthward,
     "",
     err("standard input: the change to 1,000 ft at B descends: give --descent or --aircraft"),
     1},
    {"StepNeedsAProfile",
     {"--tas", "100", "--altitude", "2000,B:4000"},
     kNorthward,
     "",
     err("--altitude's changes of level are for --climb, --descent, --aircraft and --export "
         "(usage: "
         "vantorel-legs [OPTIONS] [FILE]; --help lists the options)"),
     2},
    {"ClimbNeedsACruiseAltitude",
     {kFixtures + "/route.gpx", "--climb", "75/700"},
     "",
     "",
     err(kFixtures +
         "/route.gpx gives no cruise altitude for the climb and descent: give --altitude"),
     1},
    {"DepartureAboveTheCruiseAltitude",
     {kFixtures + "/route-direct.pln", "--climb", "75/700", "--altitude", "300"},
     "",
     "",
     err(kFixtures +
         "/route-direct.pln: the departure, at 302 ft, is above the cruise altitude, 300 ft"),
     1},
    // The search for the altitude that fits went down 100 ft at a time from
    // here, and never ended.
    {"CruiseAltitudeBeyondAnyAircraft",
     {kFixtures + "/route-direct.pln", "--climb", "75/700", "--altitude", "1e30"},
     "",
     "",
     err(kFixtures +
         "/route-direct.pln: the cruise altitude, 1e+30 ft, is outside -2,000 to 100,000 ft"),
     1},
    {"AircraftFileMissing",
     {kFixtures + "/route-direct.pln", "--aircraft", kFixtures + "/aircraft/none.lnmperf"},
     "",
     "",
     err(kFixtures + "/aircraft/none.lnmperf: No such file or directory"),
     1},
    {"AircraftFileIsARoute",
     {kFixtures + "/route-direct.pln", "--aircraft", kFixtures + "/route.gpx"},
     "",
     "",
     err(kFixtures + "/route.gpx: not an aircraft performance file: its XML has no "
                     "LittleNavmap/AircraftPerf element"),
     1},
    {"ClimbWithoutItsVerticalSpeed",
     {kFixtures + "/route-direct.pln", "--climb", "75kt"},
     "",
     "",
     err("--climb \"75kt\" is not TAS/VS/FUEL, such as 75kt/700/10.5" + kUsage),
     2},
    {"ClimbOfNoHeight",
     {kFixtures + "/route-direct.pln", "--climb", "75kt/0/10"},
     "",
     "",
     err("--climb \"75kt/0/10\": its vertical speed is not above 0" + kUsage),
     2},
    {"DescentOfNoSpeed",
     {kFixtures + "/route-direct.pln", "--descent", "0/500"},
     "",
     "",
     err("--descent \"0/500\": its TAS is not above 0" + kUsage),
     2},
    {"ElevationsOfOneField",
     {kFixtures + "/route-direct.pln", "--descent", "100/500", "--elevations", "302"},
     "",
     "",
     err("--elevations \"302\" is not DEP/ARR, such as 302/801" + kUsage),
     2},
    {"ElevationsWithoutAClimb",
     {kFixtures + "/route-direct.pln", "--elevations", "302/801"},
     "",
     "",
     err("--elevations is for --climb, --descent, --aircraft, --oat and --winds" + kUsage),
     2},
    {"FlightPlanOnGreatCirclesInKilometres",
     {"--great-circle", "--units", "km", kFixtures + "/route.fpl"},
     "",
     "from,name,tc,dist_km\n"
     "START,NORTH,35.32303201694733,56.9258275615248\n"
     "NORTH,EAST,119.79712919962945,40.79274787754435\n"
     "EAST,HOME,223.5219397316096,53.51574838370737\n",
     "",
     0},
    {"WaypointTableInStatuteMilesFromStandardInput",
     {"--units", "sm", "--wind-to", " 90 / 15"},
     "NAME,Lat,LON\nSTART,50.3667,7.15\nNORTH,50.7833,7.6167\nEAST,50.6,8.1167\n"
     "HOME,50.25,7.6\n",
     "from,name,tc,dist_sm,wind_to,wind_speed\n"
     "START,NORTH,35.50284178527458,35.372127689728735,90,15\n"
     "NORTH,EAST,119.99077699586803,25.347486535807015,90,15\n"
     "EAST,HOME,223.32239212608852,33.253211323521775,90,15\n",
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
     "from,name,tc,dist_nm\n"
     "\"Fiji, west\",\"\"\"East\"\"\",90,60.10771641105485\n"
     "\"\"\"East\"\"\",,0,5370.474489127673\n"
     ",,270,92.36504612221522\n",
     "",
     0},
    {"ChosenRouteOfSeveral",
     {"--route", "2"},
     gpx("<rte><rtept lat=\"1\" lon=\"2\"/><rtept lat=\"1\" lon=\"3\"/></rte>"
         "<rte><name>Back</name><rtept lat=\"1\" lon=\"3\"/><rtept lat=\"-1\" lon=\"3\"/></rte>"),
     "from,name,tc,dist_nm\n"
     ",,180,119.41078677948036\n",
     "",
     0},

    // Routes that cannot be used: nothing on standard output.
    {"NotARoute",
     {},
     "hello\n",
     "",
     err("standard input: not a route: neither GPX, a Garmin flight plan, a simulator's plan "
         "(.pln, .fms, .lnmpln) nor a CSV table of waypoints with columns lat and lon"),
     1},
    {"OtherXml",
     {},
     "<kml/>",
     "",
     err("standard input: an XML file, but neither GPX, a Garmin flight plan, a simulator's .pln "
         "nor a Little Navmap plan (its root element is <kml>)"),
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
     err("standard input:3: longitude \"east\" of point 2 \"B\" is not a coordinate such as -7.15 "
         "or W7 09.0"),
     1},
    {"LongitudeNotFinite",
     {},
     gpx("<wpt lat=\"1\" lon=\"inf\"/><wpt lat=\"1\" lon=\"2\"/>"),
     "",
     err("standard input:1: longitude \"inf\" of point 1 is not a coordinate such as -7.15 or W7 "
         "09.0"),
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
    // Entities are never expanded: the "billion laughs" stays text.
    {"EntityBombIsNotExpanded",
     {},
     "<?xml version=\"1.0\"?>\n<!DOCTYPE lolz [<!ENTITY lol \"lol\">"
     "<!ENTITY lol2 \"&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;\">]>\n"
     "<gpx><wpt lat=\"1\" lon=\"2\"/><wpt lat=\"2\" lon=\"2\"><name>&lol2;</name></wpt></gpx>",
     "from,name,tc,dist_nm\n"
     ",&lol2;,0,59.705758539058344\n",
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
     "from,name,tc,dist_km,tas_kmh,wind_to,wind_speed_kt\n"
     "A,B,0,55.61693875160128,195,90,15\n",
     "",
     0},
    // Pilots' spellings were usage errors: --units in capitals, a speed in kts.
    {"PilotsSpellingsOfUnits",
     {"--tas", "110kts", "--wind-to", "90/15KTS", "--units", "NM"},
     "name,lat,lon\nA,50,8\nB,50.5,8\n",
     "from,name,tc,dist_nm,tas_kt,wind_to,wind_speed_kt\n"
     "A,B,0,30.030744466307386,110,90,15\n",
     "",
     0},
    // the exact header name,lat,lon used to be required: aliases, any case; the other columns
    // are carried, here left out as no row ends at a point that fills them
    {"WaypointTableAsExportersWriteIt",
     {},
     "ID,LAT,LON,ELE,Description\n"
     "START,50.3667,7.15,120,field\n"
     "NORTH,50.7833,7.6167,,\n",
     "from,name,tc,dist_nm\n"
     "START,NORTH,35.50284178527458,30.737538587850327\n",
     "",
     0},
    // semicolons and decimal commas, and no name column; this fell through to "not a route"
    {"WaypointTableOfLatitudeAndLongitudeAlone",
     {},
     "Latitude;Longitude\n"
     "50,3667;7,15\n"
     "50,7833;7,6167\n",
     "from,name,tc,dist_nm\n"
     ",,35.50284178527458,30.737538587850327\n",
     "",
     0},
    {"WaypointTableInDegreesAndMinutes",
     {},
     "point,lat,lng\n"
     "A,N50 22.002,E7 09.0\n"
     "B,50\xC2"
     "\xB0"
     "46'59.88\"N,7\xC2"
     "\xB0"
     "37'0.12\"E\n"
     "C,N50* 36.0',E8* 07.002'\n",
     "from,name,tc,dist_nm\n"
     "A,B,35.50284178527463,30.73753858785035\n"
     "B,C,119.99077699586807,22.026363591512823\n",
     "",
     0},
    {"WaypointTableWithTwoLatitudes",
     {},
     "lat,lon,latitude\n"
     "1,2,3\n",
     "",
     "vantorel-legs: standard input:1: two columns give the latitude: \"lat\" and \"latitude\"\n",
     1},
    {"WaypointTableWithoutALongitude",
     {},
     "name,lat,ele\n"
     "A,1,2\n",
     "",
     "vantorel-legs: standard input:1: no column for the longitude (lon, lng, long or longitude)\n",
     1},
    {"CoordinateSignInsideDegreesAndMinutes",
     {},
     "name,lat,lon\n"
     "A,N50 -22.0,7\n"
     "B,51,7\n",
     "",
     "vantorel-legs: standard input:2: latitude \"N50 -22.0\" of point 1 \"A\" is not a coordinate "
     "such as 50.3667 or N50 22.0\n",
     1},
    {"CoordinateMinutesOf60",
     {},
     "name,lat,lon\n"
     "A,N50 60.0,7\n"
     "B,51,7\n",
     "",
     "vantorel-legs: standard input:2: latitude \"N50 60.0\" of point 1 \"A\" is not a coordinate "
     "such as 50.3667 or N50 22.0\n",
     1},
    {"CoordinateFractionBeforeTheLastPart",
     {},
     "name,lat,lon\n"
     "A,N50.5 22,7\n"
     "B,51,7\n",
     "",
     "vantorel-legs: standard input:2: latitude \"N50.5 22\" of point 1 \"A\" is not a coordinate "
     "such as 50.3667 or N50 22.0\n",
     1},
    // GeographicLib's DMS::Decode reads this as 42.9
    {"CoordinateArithmetic",
     {},
     "name,lat,lon\n"
     "A,50.1-7.2,7\n"
     "B,51,7\n",
     "",
     "vantorel-legs: standard input:2: latitude \"50.1-7.2\" of point 1 \"A\" is not a coordinate "
     "such as 50.3667 or N50 22.0\n",
     1},
    {"CoordinateNotANumber",
     {},
     "name,lat,lon\n"
     "A,nan,7\n"
     "B,51,7\n",
     "",
     "vantorel-legs: standard input:2: latitude \"nan\" of point 1 \"A\" is not a coordinate such "
     "as 50.3667 or N50 22.0\n",
     1},
    {"CoordinateWrongHemisphere",
     {},
     "name,lat,lon\n"
     "A,E50 22.0,7\n"
     "B,51,7\n",
     "",
     "vantorel-legs: standard input:2: latitude \"E50 22.0\" of point 1 \"A\" is not a coordinate "
     "such as 50.3667 or N50 22.0\n",
     1},
    // the whole file used to be refused
    {"RepeatedPointIsSkipped",
     {},
     "name,lat,lon\n"
     "MLTRNG,50,7\n"
     "HWYB59,50.000001,7.000001\n"
     "END,51,7\n",
     "from,name,tc,dist_nm\n"
     "MLTRNG,END,0,60.06408253777433\n",
     "vantorel-legs: standard input:3: point 2 \"HWYB59\" is at the same place as point 1 "
     "\"MLTRNG\"; it is skipped\n",
     0},
    {"TenRepeatsAreNamedThenCounted",
     {},
     "name,lat,lon\n"
     "A,50,7\n"
     "R1,50,7\n"
     "R2,50,7\n"
     "R3,50,7\n"
     "R4,50,7\n"
     "R5,50,7\n"
     "R6,50,7\n"
     "R7,50,7\n"
     "R8,50,7\n"
     "R9,50,7\n"
     "R10,50,7\n"
     "R11,50,7\n"
     "R12,50,7\n"
     "B,51,7\n",
     "from,name,tc,dist_nm\n"
     "A,B,0,60.06408253777433\n",
     "vantorel-legs: standard input:3: point 2 \"R1\" is at the same place as point 1 \"A\"; it is "
     "skipped\n"
     "vantorel-legs: standard input:4: point 3 \"R2\" is at the same place as point 1 \"A\"; it is "
     "skipped\n"
     "vantorel-legs: standard input:5: point 4 \"R3\" is at the same place as point 1 \"A\"; it is "
     "skipped\n"
     "vantorel-legs: standard input:6: point 5 \"R4\" is at the same place as point 1 \"A\"; it is "
     "skipped\n"
     "vantorel-legs: standard input:7: point 6 \"R5\" is at the same place as point 1 \"A\"; it is "
     "skipped\n"
     "vantorel-legs: standard input:8: point 7 \"R6\" is at the same place as point 1 \"A\"; it is "
     "skipped\n"
     "vantorel-legs: standard input:9: point 8 \"R7\" is at the same place as point 1 \"A\"; it is "
     "skipped\n"
     "vantorel-legs: standard input:10: point 9 \"R8\" is at the same place as point 1 \"A\"; it "
     "is skipped\n"
     "vantorel-legs: standard input:11: point 10 \"R9\" is at the same place as point 1 \"A\"; it "
     "is skipped\n"
     "vantorel-legs: standard input:12: point 11 \"R10\" is at the same place as point 1 \"A\"; it "
     "is skipped\n"
     "vantorel-legs: standard input: 2 more points at the same place as the point before them are "
     "skipped\n",
     0},
    // A GPS track that stands still: ten skips named, then the count.
    {"TrackStandingStill",
     {"--track", "1"},
     "<gpx><trk><trkseg><trkpt lat=\"50\" lon=\"7\"/>" +
         [] {
           std::string still;
           for (int i = 0; i < 12; ++i) still += "<trkpt lat=\"50\" lon=\"7\"/>";
           return still;
         }() +
         "\n<trkpt lat=\"51\" lon=\"7\"/></trkseg></trk></gpx>",
     "from,name,tc,dist_nm\n"
     ",,0,60.06408253777433\n",
     "vantorel-legs: standard input:1: point 2 is at the same place as point 1; it is skipped\n"
     "vantorel-legs: standard input:1: point 3 is at the same place as point 1; it is skipped\n"
     "vantorel-legs: standard input:1: point 4 is at the same place as point 1; it is skipped\n"
     "vantorel-legs: standard input:1: point 5 is at the same place as point 1; it is skipped\n"
     "vantorel-legs: standard input:1: point 6 is at the same place as point 1; it is skipped\n"
     "vantorel-legs: standard input:1: point 7 is at the same place as point 1; it is skipped\n"
     "vantorel-legs: standard input:1: point 8 is at the same place as point 1; it is skipped\n"
     "vantorel-legs: standard input:1: point 9 is at the same place as point 1; it is skipped\n"
     "vantorel-legs: standard input:1: point 10 is at the same place as point 1; it is skipped\n"
     "vantorel-legs: standard input:1: point 11 is at the same place as point 1; it is skipped\n"
     "vantorel-legs: standard input: 2 more points at the same place as the point before them are "
     "skipped\n",
     0},
    {"OneDistinctPointIsNoRoute",
     {},
     "name,lat,lon\n"
     "A,1,2\n"
     "B,1,2\n",
     "",
     "vantorel-legs: standard input:3: point 2 \"B\" is at the same place as point 1 \"A\"; it is "
     "skipped\n"
     "vantorel-legs: standard input: the route has 1 distinct point; a leg needs two\n",
     1},
    {"PoleWithTwoLongitudesIsOnePlace",
     {},
     "name,lat,lon\n"
     "A,1,2\n"
     "P,90,0\n"
     "Q,90,45\n",
     "from,name,tc,dist_nm\n"
     "A,P,359.97251101418334,5340.92466477715\n",
     "vantorel-legs: standard input:4: point 3 \"Q\" is at the same place as point 2 \"P\"; it is "
     "skipped\n",
     0},
    {"AntimeridianBothWaysIsOnePlace",
     {},
     "name,lat,lon\n"
     "A,1,2\n"
     "W,10,-180\n"
     "E,10,180\n",
     "from,name,tc,dist_nm\n"
     "A,W,87.10831461857057,10652.71890066736\n",
     "vantorel-legs: standard input:4: point 3 \"E\" is at the same place as point 2 \"W\"; it is "
     "skipped\n",
     0},
    // all the track's segments, in order
    {"TrackChosen",
     {"--track", "1"},
     "<gpx><trk><name>Morning</name><trkseg><trkpt lat=\"50\" lon=\"7\"/><trkpt lat=\"50.5\" "
     "lon=\"7\"/></trkseg><trkseg><trkpt lat=\"51\" lon=\"7\"/></trkseg></trk>\n"
     "<trk><trkseg><trkpt lat=\"1\" lon=\"1\"/><trkpt lat=\"2\" lon=\"1\"/></trkseg></trk></gpx>",
     "from,name,tc,dist_nm\n"
     ",,0,30.030744466307386\n"
     ",,0,30.033338071466968\n",
     "",
     0},
    // this said "the route has 0 points"
    {"OnlyTracksSaysSo",
     {},
     "<gpx><trk><name>Morning</name><trkseg><trkpt lat=\"50\" lon=\"7\"/><trkpt lat=\"50.5\" "
     "lon=\"7\"/></trkseg><trkseg><trkpt lat=\"51\" lon=\"7\"/></trkseg></trk>\n"
     "<trk><trkseg><trkpt lat=\"1\" lon=\"1\"/><trkpt lat=\"2\" lon=\"1\"/></trkseg></trk></gpx>",
     "",
     "vantorel-legs: standard input: the file holds no route, only 2 tracks: 1 \"Morning\", 2; "
     "choose one with --track N\n",
     1},
    {"NoSuchTrack",
     {"--track", "3"},
     "<gpx><trk><name>Morning</name><trkseg><trkpt lat=\"50\" lon=\"7\"/><trkpt lat=\"50.5\" "
     "lon=\"7\"/></trkseg><trkseg><trkpt lat=\"51\" lon=\"7\"/></trkseg></trk>\n"
     "<trk><trkseg><trkpt lat=\"1\" lon=\"1\"/><trkpt lat=\"2\" lon=\"1\"/></trkseg></trk></gpx>",
     "",
     "vantorel-legs: standard input: --track 3: the file holds 2 tracks\n",
     1},
    // A mistyped option is named, with the one meant, where CLI11 blamed the
    // arguments after it; a value that looks like an option is not one.
    {"MistypedOptionGetsASuggestion",
     {"--great-cirle", "route.gpx"},
     "",
     "",
     "vantorel-legs: unknown option --great-cirle (did you mean --great-circle?)\n",
     2},
    {"UnknownOptionWithoutALikelyOne",
     {"--var", "-2", "--frobnicate"},
     "",
     "",
     "vantorel-legs: unknown option --frobnicate" + kUsage + "\n",
     2},
    {"TrackAndRouteExcludeEachOther",
     {"--track", "1", "--route", "1"},
     "",
     "",
     "vantorel-legs: --route excludes --track (usage: vantorel-legs [OPTIONS] [FILE]; --help lists "
     "the options)\n",
     2},
    // decimal degrees with blanks around the comma, the degree sign stored twice encoded, a blank
    // for the altitude's sign; the name is ICAOIdent, else the id
    {"PlnVariants",
     {},
     "<?xml version=\"1.0\"?>\n"
     "<SimBase.Document><FlightPlan.FlightPlan>\n"
     "<ATCWaypoint id=\"Port Hardy (CYZT)\"><WorldPosition>50.680556 , "
     "-127.366667,+000017.00</WorldPosition><ICAO><ICAOIdent>CYZT</ICAOIdent></ICAO></"
     "ATCWaypoint>\n"
     "<ATCWaypoint id=\"USR+1/a\"><WorldPosition>N50\xC3"
     "\x82"
     "\xC2"
     "\xB0"
     " 40' 0.00\",W127\xC3"
     "\x82"
     "\xC2"
     "\xB0"
     " 0' 0.00\", 005000.00</WorldPosition><ICAO><ICAOIdent></ICAOIdent></ICAO></ATCWaypoint>\n"
     "</FlightPlan.FlightPlan></SimBase.Document>\n",
     "from,name,tc,dist_nm,alt\n"
     "CYZT,USR+1/a,93.41142197949121,14.020164368727416,5000\n",
     "",
     0},
    // The newest simulator's own plans leave the positions to its database:
    // --navdata places them, each namesake narrowed by the plan's region
    // and type; without it, the refusal says so.  This was refused outright.
    {"PlnByIdentsPlacedFromTheData",
     {"--navdata", kNavdata + "/xplane12"},
     kPlnByIdents,
     "from,name,tc,dist_nm,freq\n"
     "EDKA,NORTH,35.50284178527458,30.737538587850327,\n"
     "NORTH,RHN,197.62355127556285,8.401138493758534,114.50\n"
     "RHN,EDKH,175.43694208112302,24.10179398299868,\n",
     "",
     0},
    {"PlnByIdentsWithoutData",
     {},
     kPlnByIdents,
     "",
     "vantorel-legs: standard input:2: point 1 \"EDKA\" has no position: the plan leaves the "
     "positions to the simulator's database; give --navdata DIR (or set VANTOREL_NAVDATA) to "
     "place its points from the navigation data, or export the plan with coordinates, e.g. from "
     "Little Navmap\n",
     1},
    {"PlnByIdentsOneUnknown",
     {"--navdata", kNavdata + "/xplane12"},
     "<SimBase.Document><FlightPlan.FlightPlan>\n"
     "<ATCWaypoint id=\"EDKA\"><ATCWaypointType>Airport</ATCWaypointType></ATCWaypoint>\n"
     "<ATCWaypoint><ICAO><ICAOIdent>NORHT</ICAOIdent></ICAO></ATCWaypoint>\n"
     "<ATCWaypoint id=\"EDKH\"><WorldPosition>N50 15' 0.00\",E7 36' 0.00\",+0</WorldPosition>"
     "</ATCWaypoint>\n"
     "</FlightPlan.FlightPlan></SimBase.Document>\n",
     "",
     "vantorel-legs: standard input: point 2 \"NORHT\" is not a point in the navigation data "
     "(near: NORTH)\n",
     1},
    {"PlnInIniForm",
     {},
     "[flightplan]\n"
     "title=EDDF to EDDM\n"
     "waypoint.0=EDDF, A, N50* 1.98', E8* 34.26', +000364.00,\n",
     "",
     "vantorel-legs: standard input: an INI flight plan ([flightplan]), which vantorel-legs does "
     "not read: save the plan as XML (.pln), GPX or X-Plane's .fms\n",
     1},
    {"PlnInFscfpForm",
     {},
     "[FSCFP]\n"
     "DEP=EDDF\n",
     "",
     "vantorel-legs: standard input: an INI flight plan ([FSCFP]), which vantorel-legs does not "
     "read: save the plan as XML (.pln), GPX or X-Plane's .fms\n",
     1},
    // the header says 1 (of 3 rows); the rows are read to the last, and each leg's altitude is the
    // higher end's
    {"FmsCountsOffByOne",
     {},
     "I\n"
     "3 version\n"
     "1\n"
     "1\n"
     "28 A 1000 50.0 7.0\n"
     "28 B 2000.5 50.5 7.0\n"
     "11 C 0 51.0 7.0\n",
     "from,name,tc,dist_nm,alt\n"
     "A,B,0,30.030744466307386,2000.5\n"
     "B,C,0,30.033338071466968,2000.5\n",
     "",
     0},
    {"FmsCountTooHigh",
     {},
     "I\n"
     "1100 Version\n"
     "CYCLE 2512\n"
     "ADEP EDDF\n"
     "NUMENR 9\n"
     "1 EDDF ADEP 364.000000 50.033333 8.570556\n"
     "11 X DRCT 4500.000000 50.500000 8.000000\n",
     "from,name,tc,dist_nm,alt\n"
     "EDDF,X,321.91560259743994,35.61007254245434,4500\n",
     "",
     0},
    {"FmsRowWithAMissingField",
     {},
     "I\n"
     "1100 Version\n"
     "NUMENR 2\n"
     "1 EDDF ADEP 364 50.03\n"
     "11 X DRCT 4500 50.5 8.0\n",
     "",
     "vantorel-legs: standard input:4: not a row of an X-Plane plan (type ident via altitude "
     "latitude longitude): \"1 EDDF ADEP 364 50.03\"\n",
     1},
    {"LnmplnNamesAndTheDepartureIsNotAPoint",
     {},
     "<LittleNavmap><Flightplan><Departure><Pos Lon=\"0\" Lat=\"0\"/></Departure><Waypoints>\n"
     "<Waypoint><Ident>EDDF</Ident><Pos Lon=\"8.570556\" Lat=\"50.033333\" "
     "Alt=\"364.00\"/></Waypoint>\n"
     "<Waypoint><Name>User point</Name><Pos Lon=\"8.0\" Lat=\"50.5\"/></Waypoint>\n"
     "</Waypoints></Flightplan></LittleNavmap>\n",
     "from,name,tc,dist_nm,alt\n"
     "EDDF,User point,321.91560259743994,35.61007254245434,364\n",
     "",
     0},
    // The simulators' plans, each the same three legs as route.gpx (the
    // .pln's seconds are rounded to the hundredth), with the higher of each
    // leg's two altitudes.
    {"FlightSimulatorPlan",
     {kFixtures + "/route.pln"},
     "",
     "from,name,tc,dist_nm,alt\n"
     "START,NORTH,35.50284178527463,30.73753858785035,4500\n"
     "NORTH,EAST,119.99077699586807,22.026363591512823,4500\n"
     "EAST,HOME,223.32239212608852,28.896250607042024,4500\n",
     "",
     0},
    {"XPlanePlanVersion1100", {kFixtures + "/route-v11.fms"}, "", kRhineWithAltitudes, "", 0},
    {"XPlanePlanVersion3", {kFixtures + "/route-v3.fms"}, "", kRhineWithAltitudes, "", 0},
    {"LittleNavmapPlan", {kFixtures + "/route.lnmpln"}, "", kRhineWithAltitudes, "", 0},
    // X-Plane's plans state no cruise altitude: --aircraft refused the
    // plan though its fixes give 4,500 ft.  The climb from START's 394 ft at
    // 700 ft/min and 75 kt in calm air is (4500 - 394) / 700 h, 7.3321 nm.
    {"XPlanePlanCruisesAtItsHighestFix",
     {kFixtures + "/route-v11.fms", "--aircraft", kFixtures + "/aircraft/c172.lnmperf"},
     "",
     "from,name,phase,tc,dist_nm,alt,start_alt,tas_kt,fuel_rate\n"
     "START,TOC,climb,35.50284178527458,7.332142857142857,4500,394,75,10.5\n"
     "TOC,NORTH,cruise,35.50284178527458,23.40539573070747,4500,4500,110,8.5\n"
     "NORTH,EAST,cruise,119.99077699586803,22.026363591512855,4500,4500,110,8.5\n"
     "EAST,TOD,cruise,223.32239212608852,15.56291829096129,4500,4500,110,8.5\n"
     "TOD,HOME,descent,223.32239212608852,13.33333231608073,500,4500,100,7\n",
     err(kFixtures +
         "/route-v11.fms: the plan states no cruise altitude: the climb and descent are to 4500 "
         "ft, the highest of its waypoints' (--altitude sets another)"),
     0},
    // Line numbers are the file's own, counted over the decoded text.
    {"Utf16PlanNamesTheLineOfItsError",
     {kFixtures + "/route-utf16-error.pln"},
     "",
     "",
     err(kFixtures + "/route-utf16-error.pln:18: latitude \"N50\\xC2\\xB0 66' 59.88\"\" of point "
                     "2 \"NORTH\" is not a coordinate such as 50.3667 or N50 22.0"),
     1},
    // --var wmm's own options; the model's data and span are
    // tests/legs/magnetic_test.py's.  MagneticField at the midpoints that
    // RhumbSolve gives: 3.41258, 3.54561, 3.53598.
    {"WorldMagneticModel",
     {"--var", "wmm", "--time", "2026-07-02T12:00Z", "--altitude", "6500", "--tas", "110kt",
      kFixtures + "/route.gpx"},
     "",
     "from,name,tc,dist_nm,alt,tas_kt,var\n"
     "START,NORTH,35.50284178527458,30.737538587850327,6500,110,3.4E\n"
     "NORTH,EAST,119.99077699586803,22.026363591512855,6500,110,3.5E\n"
     "EAST,HOME,223.32239212608852,28.896250607042024,6500,110,3.5E\n",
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
     err("--altitude is for --winds, --var wmm, --climb, --descent, --aircraft, --terrain, "
         "--airspace, --rules and --export" +
         kUsage),
     2},
    // A flight level is FL and a number (FL65 is 6,500 ft).
    {"AltitudeNotANumber",
     {"--var", "wmm", "--altitude", "FL6S"},
     "",
     "",
     err("--altitude \"FL6S\" is not a number" + kUsage),
     2},
    {"OptionOutOfRange",
     {"--wind-from", "400/15"},
     "",
     "",
     err("--wind-from \"400/15\" is not a direction from 0 to 360" + kUsage),
     2},
    // --offline and --refresh name what they are for, without it.
    {"OfflineWithNothingToFetch",
     {"--offline", kFixtures + "/waypoints.csv"},
     "",
     "",
     err("--offline is for --winds gfs and --navdata ourairports" + kUsage),
     2},
    {"RefreshWithNothingToFetch",
     {"--refresh", kFixtures + "/waypoints.csv", "--winds", "gfs"},
     "",
     "",
     err("--refresh is for --navdata ourairports" + kUsage),
     2},
    // Routes typed as text, on four files in X-Plane 12's formats: an
    // airway flown from one point to the other, its points named by their
    // idents, each leg along it naming it in the airway column, the legs
    // direct to it and from it none.
    {"RouteTextAlongAnAirway",
     {"--navdata", kNavdata + "/xplane12", "--route-text", "EDKA ALPHA T99 DELTA EDKH", "--tas",
      "110kt"},
     "",
     "from,name,tc,dist_nm,tas_kt,freq,airway\n"
     "EDKA,ALPHA,37.49448581478206,6.306004392570268,110,,\n"
     "ALPHA,BRAVO,43.73285684022487,8.312553250902804,110,,T99\n"
     "BRAVO,RHN,43.67182681946628,8.304238875598688,110,114.50,T99\n"
     "RHN,CHARLIE,68.52372892550689,8.203127156382752,110,,T99\n"
     "CHARLIE,DELTA,122.17624825746267,11.27939357791929,110,,T99\n"
     "DELTA,EDKH,216.13281788724882,26.02869096912323,110,,\n",
     "",
     0},
    // The airports' elevations from the data, for the climb and descent;
    // the namesake nearest the point before taken, the other named.
    {"RouteTextClimbsFromTheAirportsElevations",
     {"--navdata", kNavdata + "/xplane12", "--route-text", "edka dct north dct east dct edkh",
      "--aircraft", kFixtures + "/aircraft/c172.lnmperf", "--altitude", "4500"},
     "",
     "from,name,phase,tc,dist_nm,alt,start_alt,tas_kt,fuel_rate\n"
     "EDKA,TOC,climb,35.50284178527458,7.332142857142857,4500,394,75,10.5\n"
     "TOC,NORTH,cruise,35.50284178527458,23.40539573070747,4500,4500,110,8.5\n"
     "NORTH,EAST,cruise,119.99077699586803,22.026363591512855,4500,4500,110,8.5\n"
     "EAST,TOD,cruise,223.32248524068092,15.562927900904045,4500,4500,110,8.5\n"
     "TOD,EDKH,descent,223.32248524068092,13.333331298828123,500,4500,100,7\n",
     err("route text: token 3 \"north\" is taken as the fix of region ED, 31 nm from EDKA; the "
         "other NORTH within 500 nm: the fix of region LF, 132 nm"),
     0},
    // Positions alone need no data.
    // The semicircular rule at its edges: due north and back south, made
    // magnetic 359.5 and 179.5 (0.5E), 000 and 180, 359 and 179 (1E).
    {"LevelRuleAt359Point5And179Point5",
     {"--rules", "vfr", "--altitude", "5500", "--var", "0.5E"},
     kNorthAndBack,
     "from,name,tc,dist_nm,alt,var\nA,B,0,60.06408253777433,5500,0.5E\n"
     "B,C,180,60.06408253777433,5500,0.5E\n",
     err("row 1 (A to B) at 5,500 ft on magnetic track 359.5 is no VFR cruising level westbound "
         "(180 to 359): 4,500 or 6,500 ft"),
     0},
    {"LevelRuleAt000And180",
     {"--rules", "vfr", "--altitude", "5500", "--var", "0"},
     kNorthAndBack,
     "from,name,tc,dist_nm,alt,var\nA,B,0,60.06408253777433,5500,0\n"
     "B,C,180,60.06408253777433,5500,0\n",
     err("row 2 (B to C) at 5,500 ft on magnetic track 180 is no VFR cruising level westbound "
         "(180 to 359): 4,500 or 6,500 ft"),
     0},
    {"LevelRuleAt359And179",
     {"--rules", "vfr", "--altitude", "5500", "--var", "1E"},
     kNorthAndBack,
     "from,name,tc,dist_nm,alt,var\nA,B,0,60.06408253777433,5500,1E\n"
     "B,C,180,60.06408253777433,5500,1E\n",
     err("row 1 (A to B) at 5,500 ft on magnetic track 359 is no VFR cruising level westbound "
         "(180 to 359): 4,500 or 6,500 ft"),
     0},
    // Without a variation the track is true, and said so once.
    {"IfrLevelsOnTheTrueTrack",
     {"--rules", "ifr", "--altitude", "4500"},
     kNorthAndBack,
     "from,name,tc,dist_nm,alt\nA,B,0,60.06408253777433,4500\n"
     "B,C,180,60.06408253777433,4500\n",
     err("--rules: no magnetic variation (--var): the cruising levels are checked against each "
         "row's true track") +
         err("row 1 (A to B) at 4,500 ft on true track 000 is no IFR cruising level eastbound "
             "(000 to 179): 3,000 or 5,000 ft") +
         err("row 2 (B to C) at 4,500 ft on true track 180 is no IFR cruising level westbound "
             "(180 to 359): 4,000 or 6,000 ft"),
     0},
    // Above FL410 the levels are 4,000 ft apart.
    {"IfrLevelsAboveFL410",
     {"--rules", "ifr", "--altitude", "42000", "--var", "0"},
     kNorthAndBack,
     "from,name,tc,dist_nm,alt,var\nA,B,0,60.06408253777433,42000,0\n"
     "B,C,180,60.06408253777433,42000,0\n",
     err("row 1 (A to B) at 42,000 ft on magnetic track 000 is no IFR cruising level eastbound "
         "(000 to 179): 41,000 or 45,000 ft") +
         err("row 2 (B to C) at 42,000 ft on magnetic track 180 is no IFR cruising level "
             "westbound (180 to 359): 40,000 or 43,000 ft"),
     0},
    // VFR levels apply above 3,000 ft.
    {"VfrLevelsNotAt3000Feet",
     {"--rules", "vfr", "--altitude", "3000", "--var", "0"},
     kNorthAndBack,
     "from,name,tc,dist_nm,alt,var\nA,B,0,60.06408253777433,3000,0\n"
     "B,C,180,60.06408253777433,3000,0\n",
     "",
     0},
    {"RouteTextOfPositions",
     {"--route-text", "4722N00709E 4747N00737E"},
     "",
     "from,name,tc,dist_nm\n4722N00709E,4747N00737E,37.15817363164081,31.386283646190737\n",
     "",
     0},
    {"RouteTextUnknownIdent",
     {"--navdata", kNavdata + "/xplane12", "--route-text", "EDKA ALHPA EDKH"},
     "",
     "",
     err("route text: token 2 \"ALHPA\" is neither an airway nor a point in the navigation data "
         "(near: ALPHA)"),
     1},
    // A navaid's frequency in a freq column, on the row that ends at it.
    {"RouteTextCarriesANavaidsFrequency",
     {"--navdata", kNavdata + "/xplane12", "--route-text", "EDKA RHN EDKH"},
     "",
     "from,name,tc,dist_nm,freq\n"
     "EDKA,RHN,41.99935415447411,22.897296152933755,114.50\n"
     "RHN,EDKH,175.43694208112302,24.10179398299868,\n",
     "",
     0},
    // A point that is in the data but not on the airway: the airway's
    // points nearest it are named, not look-alike idents.
    {"RouteTextPointOffItsAirway",
     {"--navdata", kNavdata + "/xplane12", "--route-text", "EDKA ALPHA T99 EAST EDKH"},
     "",
     "",
     err("route text: token 4 \"EAST\" is not on airway T99 (token 3); its points nearest EAST: "
         "DELTA 4 nm, CHARLIE 15 nm, RHN 22 nm"),
     1},
    // A leg to a position far beyond the route's ends: refused, then meant.
    {"RouteTextLegFarLongerThanTheRoute",
     {"--navdata", kNavdata + "/xplane12", "--route-text", "EDKA 10N010E EDKH"},
     "",
     "",
     err("route text: token 2 \"10N010E\" is taken as the position at 10.00\u00B0N "
         "10.00\u00B0E, 2,421 nm from EDKA, a leg longer than the 19 nm between the route's "
         "ends; give --allow-long-legs if it is meant"),
     1},
    // As filed: the first group sets the TAS and the cruise, a later one a
    // change of level at its point; SID, STAR and a runway passed over.
    {"RouteTextAsFiled",
     {"--navdata", kNavdata + "/xplane12", "--route-text",
      "N0110A045 EDKA/26 SID ALPHA T99 DELTA/N0110F065 EAST STAR EDKH"},
     "",
     "from,name,tc,dist_nm,alt,tas_kt,freq,airway\n"
     "EDKA,ALPHA,37.49448581478206,6.306004392570268,4500,110,,\n"
     "ALPHA,BRAVO,43.73285684022487,8.312553250902804,4500,110,,T99\n"
     "BRAVO,RHN,43.67182681946628,8.304238875598688,4500,110,114.50,T99\n"
     "RHN,CHARLIE,68.52372892550689,8.203127156382752,4500,110,,T99\n"
     "CHARLIE,DELTA,122.17624825746267,11.27939357791929,4500,110,,T99\n"
     "DELTA,EAST,90,4.461287482681256,6500,110,,\n"
     "EAST,EDKH,223.32248524068092,28.896259199732167,6500,110,,\n",
     err("route text: token 2 \"EDKA/26\" is taken as EDKA: the runway 26 is passed over") +
         err("route text: token 3 \"SID\" is passed over: the procedure is not part of the legs") +
         err("route text: token 8 \"STAR\" is passed over: the procedure is not part of the "
             "legs"),
     0},
    {"RouteTextAgainstAOneWayAirway",
     {"--navdata", kNavdata + "/xplane12", "--route-text", "EDKH DELTA Y5 ALPHA EDKA"},
     "",
     "",
     err("route text: airway \"Y5\" (token 3) does not lead from DELTA to \"ALPHA\": its "
         "segments between them are one-way, the other way"),
     1},
    {"RouteTextWithoutData",
     {"--route-text", "EDKA EDKH"},
     "",
     "",
     err("--route-text names points of the navigation data: give --navdata DIR or set "
         "VANTOREL_NAVDATA"),
     2},
    {"RouteTextAndAFile",
     {"--route-text", "EDKA EDKH", kFixtures + "/route.gpx"},
     "",
     "",
     err("FILE excludes --route-text" + kUsage),
     2},
    {"NavdataWithoutItsFiles",
     {"--navdata", kFixtures, "--route-text", "EDKA EDKH"},
     "",
     "",
     err("navigation data \"" + kFixtures +
         "\": no earth_fix.dat (plain or .gz) in it, nor where X-Plane or FlightGear keep it"),
     1},
    // The route as X-Plane's plan: the GPX file's field elevation for the
    // first point (120 m), the cruise altitude for the others.
    {"ExportAsXPlanePlan",
     {kFixtures + "/route.gpx", "--export", "FMS", "--altitude", "4500"},
     "",
     "I\n1100 Version\nDEP \nDES \nNUMENR 4\n"
     "28 START DEP 393.700787 50.366700 7.150000\n"
     "28 NORTH DRCT 4500.000000 50.783300 7.616700\n"
     "28 EAST DRCT 4500.000000 50.600000 8.116700\n"
     "28 HOME DES 4500.000000 50.250000 7.600000\n",
     "",
     0},
    // The route as filed: the airway's inner points left out, direct
    // between the rest; the time from the departure, in the wind, as
    // vantorel-navlog's total gives it (0:38); a flight level as given.
    {"ExportIcaoOfATypedRoute",
     {"--navdata", kNavdata + "/xplane12", "--route-text", "EDKA ALPHA T99 DELTA EDKH", "--export",
      "icao", "--tas", "110", "--altitude", "FL095", "--wind-from", "270/40", "--depart",
      "2026-07-14T12:00Z"},
     "",
     "-EDKA1200\n-N0110F095 DCT ALPHA T99 DELTA DCT\n-EDKH0038\n",
     "",
     0},
    // A level above the transition altitude is a flight level; at it, not.
    {"ExportIcaoAtTheTransitionAltitude",
     {"--navdata", kNavdata + "/xplane12", "--route-text", "EDKA DELTA EDKH", "--export", "icao",
      "--tas", "110", "--altitude", "4500", "--transition", "4500"},
     "",
     "-EDKA\n-N0110A045 DCT DELTA DCT\n-EDKH0034\n",
     "",
     0},
    {"ExportIcaoAboveTheTransitionAltitude",
     {"--navdata", kNavdata + "/xplane12", "--route-text", "EDKA DELTA EDKH", "--export", "icao",
      "--tas", "110", "--altitude", "4500", "--transition", "4499"},
     "",
     "-EDKA\n-N0110F045 DCT DELTA DCT\n-EDKH0034\n",
     "",
     0},
    {"ExportIcaoWithoutASpeed",
     {"--navdata", kNavdata + "/xplane12", "--route-text", "EDKA DELTA EDKH", "--export", "icao",
      "--altitude", "4500"},
     "",
     "",
     err("--export icao needs the cruise's TAS (--tas, --cas or --aircraft) and altitude "
         "(--altitude, or the plan's)"),
     2},
    {"TransitionWithoutExportIcao",
     {"--navdata", kNavdata + "/xplane12", "--route-text", "EDKA DELTA EDKH", "--transition",
      "4000"},
     "",
     "",
     err("--transition is for --export icao" + kUsage),
     2},
    {"ExportWithATableOption",
     {kFixtures + "/route.gpx", "--export", "fms", "--tas", "100"},
     "",
     "",
     err("--tas excludes --export" + kUsage),
     2},
    // A route file where the fixes should be.
    {"NavdataThatIsNoNavigationData",
     {"--navdata", kNavdata + "/not-data", "--route-text", "EDKA EDKH"},
     "",
     "",
     err(kNavdata + "/not-data/earth_fix.dat:1: not X-Plane navigation data: its first lines are "
                    "not \"I\" (or \"A\") and a version such as \"1200 Version\""),
     1},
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
