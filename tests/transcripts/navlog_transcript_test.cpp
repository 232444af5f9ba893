// Transcripts of the real vantorel-navlog binary: a leg table and options
// in; standard output, standard error and exit status out, byte for byte.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "run_program.hpp"
#include "transcript_case.hpp"

namespace vantorel::testing {
namespace {

using Case = TranscriptCase;

// Every rule of the log as a transcript: the leg table and options in,
// standard output, standard error and exit status out.  Generated tables'
// cases are further down.
const Case kCases[] = {
    {"TextLog",
     {"--depart", "14:30", "--fuel", "40", "--reserve", "7.5"},
     "name,tc,dist,tas,wind_from,wind_speed,var,fuel_rate\n"
     "NORTH,36.3,29.9,105,270,15,2E,9.5\n"
     "EAST,119.5,22.0,105,280,20,2E,9.5\n"
     "HOME,224.6,30.8,105,280,20,2E,9.5\n",
     "Wind FROM (table column wind_from), degrees true.\n"
     "TC, WCA, TH in degrees true, MH magnetic; times H:MM.\n"
     "DIST in the table's unit; TAS, WIND speed and GS in that unit per hour.\n"
     "LEG NAME          TC TAS   WIND WCA  TH VAR  MH  DIST  GS  ETE TIME   ETA FUEL  LEFT\n"
     "  1 NORTH        036 105 270/15  -7 029  2E 027  29.9 113 0:16 0:16 14:46  2.5  37.5\n"
     "  2 EAST         120 105 280/20  +4 124  2E 122  22.0 124 0:11 0:27 14:57  1.7  35.8\n"
     "  3 HOME         225 105 280/20  +9 234  2E 232  30.8  92 0:20 0:47 15:17  3.2  32.6\n"
     "TOTAL                                            82.7          0:47 15:17  7.4  32.6\n"
     "\n"
     "FUEL\n"
     "trip                     7.4\n"
     "reserve                  7.5\n"
     "minimum required        14.9\n"
     "on board                40.0\n"
     "extra                   25.1\n"
     "endurance               4:13\n",
     "",
     0},
    // The daylight vantorel-legs --depart gives, in the header.
    {"DaylightInTheHeader",
     {},
     "name,tc,dist,tas,wind_from,wind_speed,daylight\n"
     "NORTH,36.3,29.9,105,270,15,\"A: sunrise 03:36Z, sunset 19:38Z; B: no sunset\"\n",
     "Wind FROM (table column wind_from), degrees true.\n"
     "TC, WCA, TH in degrees true, MH magnetic; times H:MM.\n"
     "DIST in the table's unit; TAS, WIND speed and GS in that unit per hour.\n"
     "Daylight: A: sunrise 03:36Z, sunset 19:38Z; B: no sunset.\n"
     "LEG NAME          TC TAS   WIND WCA  TH VAR  MH  DIST  GS  ETE TIME   ETA FUEL  LEFT\n"
     "  1 NORTH        036 105 270/15  -7 029          29.9 113 0:16 0:16\n"
     "TOTAL                                            29.9          0:16\n",
     "",
     0},
    // The departure as a pilot writes it in UTC: the Z stays on every ETA.
    {"DepartureInUtc",
     {"--depart", "2350Z"},
     "name,tc,dist,tas,wind_from,wind_speed\n"
     "NORTH,36.3,29.9,105,270,15\n",
     "Wind FROM (table column wind_from), degrees true.\n"
     "TC, WCA, TH in degrees true, MH magnetic; times H:MM.\n"
     "DIST in the table's unit; TAS, WIND speed and GS in that unit per hour.\n"
     "LEG NAME          TC TAS   WIND WCA  TH VAR  MH  DIST  GS  ETE TIME    ETA FUEL  LEFT\n"
     "  1 NORTH        036 105 270/15  -7 029          29.9 113 0:16 0:16 00:06Z\n"
     "TOTAL                                            29.9          0:16 00:06Z\n",
     "",
     0},
    // The fuel block, by hand.  After 1.1 of taxi, 28.9 is on board.  The
    // climb, 60 at 120 (0:30) at 10 an hour, burns 5.0 (23.9 left); the
    // cruise, 120 at 120 (1:00) at 8, burns 8.0 (15.9 left).  Trip 13.0;
    // contingency 10% of it, 1.3; reserve 0:45 at the cruise's 8, 6.0;
    // minimum 1.1 + 13.0 + 1.3 + 6.0 = 21.4; extra 30 - 21.4 = 8.6;
    // endurance 28.9 / 8 = 3.6125 h, 3:37.
    {"FuelBlockOfAClimbAndCruise",
     {"--depart", "0900", "--fuel", "30", "--taxi-fuel", "1.1", "--contingency", "10", "--reserve",
      "0:45"},
     "from,name,phase,tc,dist,tas,wind_from,wind_speed,fuel_rate\n"
     "A,TOC,climb,0,60,120,0,0,10\n"
     "TOC,B,cruise,0,120,120,0,0,8\n",
     "Wind FROM (table column wind_from), degrees true.\n"
     "TC, WCA, TH in degrees true, MH magnetic; times H:MM.\n"
     "DIST in the table's unit; TAS, WIND speed and GS in that unit per hour.\n"
     "LEG NAME         PHASE    TC TAS   WIND WCA  TH VAR  MH  DIST  GS  ETE TIME   ETA FUEL  "
     "LEFT\n"
     "    A                                                                       09:00       "
     "28.9\n"
     "  1 TOC          climb   360 120 000/00   0 360          60.0 120 0:30 0:30 09:30  5.0  "
     "23.9\n"
     "  2 B            cruise  360 120 000/00   0 360         120.0 120 1:00 1:30 10:30  8.0  "
     "15.9\n"
     "TOTAL                                                   180.0          1:30 10:30 13.0  "
     "15.9\n"
     "\n"
     "FUEL\n"
     "taxi                     1.1\n"
     "trip                    13.0\n"
     "contingency 10%          1.3\n"
     "reserve 0:45             6.0\n"
     "minimum required        21.4\n"
     "on board                30.0\n"
     "extra                    8.6\n"
     "endurance               3:37\n",
     "",
     0},
    {"FuelBlockAsJson",
     {"--format", "json", "--fuel", "30", "--taxi-fuel", "1.1", "--contingency", "10", "--reserve",
      "0:45"},
     "from,name,phase,tc,dist,tas,wind_from,wind_speed,fuel_rate\n"
     "A,TOC,climb,0,60,120,0,0,10\n"
     "TOC,B,cruise,0,120,120,0,0,8\n",
     "{\"legs\":[\n"
     "{\"leg\":1,\"from\":\"A\",\"name\":\"TOC\",\"phase\":\"climb\",\"alt\":null,\"oat\":null,"
     "\"tc\":0,\"tas\":120,\"wind_from\":0,\"wind_speed\":0,\"wca\":0,\"th\":0,\"var\":null,\"mh\":"
     "null,\"dev\":null,\"ch\":null,\"dist\":60,\"dist_flown\":60,\"gs\":120,\"headwind\":0,"
     "\"crosswind\":0,\"ete\":\"0:30\",\"time\":\"0:30\",\"eta\":null,\"fuel\":5,\"fuel_used\":5,"
     "\"fuel_left\":23.9,\"status\":\"ok\",\"notes\":\"\"},\n"
     "{\"leg\":2,\"from\":\"TOC\",\"name\":\"B\",\"phase\":\"cruise\",\"alt\":null,\"oat\":null,"
     "\"tc\":0,\"tas\":120,\"wind_from\":0,\"wind_speed\":0,\"wca\":0,\"th\":0,\"var\":null,\"mh\":"
     "null,\"dev\":null,\"ch\":null,\"dist\":120,\"dist_flown\":180,\"gs\":120,\"headwind\":0,"
     "\"crosswind\":0,\"ete\":\"1:00\",\"time\":\"1:30\",\"eta\":null,\"fuel\":8,\"fuel_used\":13,"
     "\"fuel_left\":15.9,\"status\":\"ok\",\"notes\":\"\"}\n"
     "],\n"
     "\"total\":{\"dist\":180,\"time\":\"1:30\",\"fuel_used\":13,\"fuel_left\":15.9,\"eta\":null},"
     "\n"
     "\"fuel\":{\"unit\":null,\"taxi\":1.1,\"trip\":13,\"contingency\":1.3,\"reserve\":6,\"minimum_"
     "required\":21.4,\"on_board\":30,\"extra\":8.6,\"endurance\":\"3:37\"}}\n",
     "",
     0},
    {"FuelBlockAsCsvCarriesFromAndPhase",
     {"--format", "csv", "--fuel", "30", "--taxi-fuel", "1.1"},
     "from,name,phase,tc,dist,tas,wind_from,wind_speed,fuel_rate\n"
     "A,TOC,climb,0,60,120,0,0,10\n"
     "TOC,B,cruise,0,120,120,0,0,8\n",
     "leg,from,name,phase,alt,oat,tc,tas,wind_from,wind_speed,wca,th,var,mh,dev,ch,dist,dist_flown,"
     "gs,headwind,crosswind,ete,time,eta,fuel,fuel_used,fuel_left,status,notes\n"
     "1,A,TOC,climb,,,0,120,0,0,0,0,,,,,60,60,120,0,0,0:30,0:30,,5,5,23.9,ok,\n"
     "2,TOC,B,cruise,,,0,120,0,0,0,0,,,,,120,180,120,0,0,1:00,1:30,,8,13,15.9,ok,\n",
     "",
     0},
    {"PhaseThatIsNone",
     {},
     "name,phase,tc,dist,tas,wind_from,wind_speed\n"
     "B,taxi,0,60,120,0,0\n",
     "Wind FROM (table column wind_from), degrees true.\n"
     "TC, WCA, TH in degrees true, MH magnetic; times H:MM.\n"
     "DIST in the table's unit; TAS, WIND speed and GS in that unit per hour.\n"
     "LEG NAME         PHASE    TC TAS   WIND WCA  TH VAR  MH  DIST  GS  ETE TIME   ETA FUEL  "
     "LEFT\n",
     "vantorel-navlog: standard input:2: phase \"taxi\" is not climb, cruise, descent or "
     "alternate\n",
     1},
    {"CsvLog",
     {"--format", "csv", "--depart", "14:30", "--fuel", "40"},
     "name,tc,dist,tas,wind_from,wind_speed,var,fuel_rate\n"
     "NORTH,36.3,29.9,105,270,15,2E,9.5\n"
     "EAST,119.5,22.0,105,280,20,2E,9.5\n"
     "HOME,224.6,30.8,105,280,20,2E,9.5\n",
     "leg,name,alt,oat,tc,tas,wind_from,wind_speed,wca,th,var,mh,dev,ch,dist,dist_flown,gs,"
     "headwind,crosswind,ete,time,eta,fuel,fuel_used,fuel_left,status,notes\n"
     "1,NORTH,,,36.3,105,270,15,-6.6112747,29.688725,2,27.688725,,,29.9,29.9,113.18196,-8.880198,-"
     "12.088924,0:16,0:16,14:46,2.5096755,2.5096755,37.490326,ok,\n"
     "2,EAST,,,119.5,105,280,20,3.6454544,123.145454,2,121.145454,,,22,51.9,123.64032,-18.852829,6."
     "6761374,0:11,0:27,14:57,1.6903871,4.2000628,35.79994,ok,\n"
     "3,HOME,,,224.6,105,280,20,9.020508,233.62051,2,231.62051,,,30.8,82.7,92.34453,11.356878,16."
     "462725,0:20,0:47,15:17,3.1685688,7.3686314,32.63137,ok,\n",
     "",
     0},
    {"JsonLogPastMidnightBelowTheReserve",
     {"--format", "json", "--depart", "23:50", "--fuel", "12", "--reserve", "7.5"},
     "name,tc,dist,tas,wind_from,wind_speed,var,fuel_rate\n"
     "NORTH,36.3,29.9,105,270,15,2E,9.5\n"
     "EAST,119.5,22.0,105,280,20,2E,9.5\n"
     "HOME,224.6,30.8,105,280,20,2E,9.5\n",
     "{\"legs\":[\n"
     "{\"leg\":1,\"name\":\"NORTH\",\"alt\":null,\"oat\":null,\"tc\":36.3,\"tas\":105,\"wind_"
     "from\":270,\"wind_speed\":15,\"wca\":-6.6112747,\"th\":29.688725,\"var\":2,\"mh\":27.688725,"
     "\"dev\":null,\"ch\":null,\"dist\":29.9,\"dist_flown\":29.9,\"gs\":113.18196,\"headwind\":-8."
     "880198,\"crosswind\":-12.088924,\"ete\":\"0:16\",\"time\":\"0:16\",\"eta\":\"00:06\","
     "\"fuel\":2.5096755,\"fuel_used\":2.5096755,\"fuel_left\":9.490324,\"status\":\"ok\","
     "\"notes\":\"\"},\n"
     "{\"leg\":2,\"name\":\"EAST\",\"alt\":null,\"oat\":null,\"tc\":119.5,\"tas\":105,\"wind_"
     "from\":280,\"wind_speed\":20,\"wca\":3.6454544,\"th\":123.145454,\"var\":2,\"mh\":121.145454,"
     "\"dev\":null,\"ch\":null,\"dist\":22,\"dist_flown\":51.9,\"gs\":123.64032,\"headwind\":-18."
     "852829,\"crosswind\":6.6761374,\"ete\":\"0:11\",\"time\":\"0:27\",\"eta\":\"00:17\",\"fuel\":"
     "1.6903871,\"fuel_used\":4.2000628,\"fuel_left\":7.7999372,\"status\":\"ok\",\"notes\":\"\"},"
     "\n"
     "{\"leg\":3,\"name\":\"HOME\",\"alt\":null,\"oat\":null,\"tc\":224.6,\"tas\":105,\"wind_"
     "from\":280,\"wind_speed\":20,\"wca\":9.020508,\"th\":233.62051,\"var\":2,\"mh\":231.62051,"
     "\"dev\":null,\"ch\":null,\"dist\":30.8,\"dist_flown\":82.7,\"gs\":92.34453,\"headwind\":11."
     "356878,\"crosswind\":16.462725,\"ete\":\"0:20\",\"time\":\"0:47\",\"eta\":\"00:37\",\"fuel\":"
     "3.1685688,\"fuel_used\":7.3686314,\"fuel_left\":4.6313686,\"status\":\"below_reserve\","
     "\"notes\":\"\"}\n"
     "],\n"
     "\"total\":{\"dist\":82.7,\"time\":\"0:47\",\"fuel_used\":7.3686314,\"fuel_left\":4.6313686,"
     "\"eta\":\"00:37\"},\n"
     "\"fuel\":{\"unit\":null,\"taxi\":0,\"trip\":7.3686314,\"contingency\":0,\"reserve\":7.5,"
     "\"minimum_required\":14.868631,\"on_board\":12,\"extra\":-2.8686314,\"endurance\":\"1:16\"}}"
     "\n",
     "vantorel-navlog: standard input:4: leg 3 \"HOME\" leaves 4.6 fuel, below the reserve of "
     "7.5\n"
     "vantorel-navlog: standard input: the fuel on board, 12.0, is below the minimum required, "
     "14.9\n",
     3},
    // The wind toward the course (wind_to) against the same wind from the option (--wind-from 0/20
    // is toward 180): a headwind either way.
    {"WindToColumnAndWindFromOptionAgree",
     {"--format", "csv", "--tas", "100", "--wind-from", "0/20"},
     "tc,dist,wind_to,wind_speed\n"
     "0,10,180,20\n"
     "0,10,,\n",
     "leg,name,alt,oat,tc,tas,wind_from,wind_speed,wca,th,var,mh,dev,ch,dist,dist_flown,gs,"
     "headwind,crosswind,ete,time,eta,fuel,fuel_used,fuel_left,status,notes\n"
     "1,,,,0,100,0,20,0,0,,,,,10,10,80,20,1.7484556e-06,0:08,0:08,,,,,ok,\n"
     "2,,,,0,100,0,20,0,0,,,,,10,20,80,20,1.7484556e-06,0:08,0:15,,,,,ok,\n",
     "",
     0},
    // A what-if: the options set every leg's values over the table's
    // columns, which used to win silently; the header says where the wind
    // came from, and that the WIND column is where it blows from.
    {"OptionsWinOverTheTable",
     {"--tas", "95kt", "--wind-to", "90/20kt", "--var", "2W", "--dev", "1E", "--fuel-rate", "9"},
     "tc,dist_nm,tas,wind_from,wind_speed,var,fuel_rate\n"
     "90,10,110,270,10,3E,8\n",
     "Wind FROM (--wind-to, turned around), degrees true.\n"
     "TC, WCA, TH in degrees true, MH magnetic, CH compass; times H:MM.\n"
     "DIST in nm; TAS, WIND speed and GS in kt.\n"
     "LEG NAME          TC TAS   WIND WCA  TH VAR  MH DEV  CH  DIST  GS  ETE TIME   ETA FUEL  "
     "LEFT\n"
     "  1              090  95 270/20   0 090  2W 092  1E 091  10.0 115 0:05 0:05        0.8\n"
     "TOTAL                                                    10.0          0:05        0.8\n",
     "",
     0},
    // A wind from the course, FROM turned to TOWARD with a rounding: the leg
    // was unflyable at a groundspeed of -42.6522.
    {"HeadwindFromTheCourseIsFlown",
     {"--format", "csv"},
     "tc,dist,tas,wind_from,wind_speed\n"
     "61.889,28.9,121,61.889,92.1\n",
     "leg,name,alt,oat,tc,tas,wind_from,wind_speed,wca,th,var,mh,dev,ch,dist,dist_flown,gs,"
     "headwind,crosswind,ete,time,eta,fuel,fuel_used,fuel_left,status,notes\n"
     "1,,,,61.889,121,61.889,92.1,1.5258789e-05,61.889015,,,,,28.9,28.9,28.900002,92.1,"
     "3.000999e-05,1:00,1:00,,,,,ok,\n",
     "",
     0},
    {"BlankLinesQuotesCrlfAndAByteOrderMark",
     {"--format", "csv", "--tas", "100", "--wind-to", "90/20"},
     "\xEF"
     "\xBB"
     "\xBF"
     "\"Name\",TC,dist\r\n"
     "\r\n"
     "\"A, \"\"B\"\"\", 0 ,200\r\n",
     "leg,name,alt,oat,tc,tas,wind_from,wind_speed,wca,th,var,mh,dev,ch,dist,dist_flown,gs,"
     "headwind,crosswind,ete,time,eta,fuel,fuel_used,fuel_left,status,notes\n"
     "1,\"A, "
     "\"\"B\"\"\",,,0,100,270,20,-11.536957,348.46304,,,,,200,200,97.97959,8.742278e-07,-20,2:02,2:"
     "02,,,,,ok,\n",
     "",
     0},
    // 37.5 at 100 is 22.5 minutes: 23, a half away from zero (not the even 22); each 1 is 0.6
    // minutes, 0:01, while the running time is rounded from the exact 23.1, 23.7 and 24.3 (cut
    // minutes gave 22, summed ETEs 26); a distance of 0 takes no time
    {"MinutesRoundHalfAwayFromZeroAndTotalsComeFromTheExactSum",
     {"--format", "csv", "--tas", "100", "--wind-from", "0/0", "--depart", "23:59"},
     "tc,dist\n"
     "0,37.5\n"
     "0,1\n"
     "0,1\n"
     "0,1\n"
     "0,0\n",
     "leg,name,alt,oat,tc,tas,wind_from,wind_speed,wca,th,var,mh,dev,ch,dist,dist_flown,gs,"
     "headwind,crosswind,ete,time,eta,fuel,fuel_used,fuel_left,status,notes\n"
     "1,,,,0,100,0,0,0,0,,,,,37.5,37.5,100,0,0,0:23,0:23,00:22,,,,ok,\n"
     "2,,,,0,100,0,0,0,0,,,,,1,38.5,100,0,0,0:01,0:23,00:22,,,,ok,\n"
     "3,,,,0,100,0,0,0,0,,,,,1,39.5,100,0,0,0:01,0:24,00:23,,,,ok,\n"
     "4,,,,0,100,0,0,0,0,,,,,1,40.5,100,0,0,0:01,0:24,00:23,,,,ok,\n"
     "5,,,,0,100,0,0,0,0,,,,,0,40.5,100,0,0,0:00,0:24,00:23,,,,ok,\n",
     "",
     0},
    // Each limit itself is a value: course and wind 0 and 360, variation 180E and 180W, distance,
    // wind speed and fuel rate 0, the smallest TAS.
    {"LimitsAreInside",
     {"--format", "csv", "--fuel", "10"},
     "tc,dist,tas,wind_from,wind_speed,var,dev,fuel_rate\n"
     "360,0,0.1,0,0,180E,180W,0\n"
     "0,37.5,100,360,0,180W,0,8\n",
     "leg,name,alt,oat,tc,tas,wind_from,wind_speed,wca,th,var,mh,dev,ch,dist,dist_flown,gs,"
     "headwind,crosswind,ete,time,eta,fuel,fuel_used,fuel_left,status,notes\n"
     "1,,,,360,0.1,0,0,0,360,180,180,-180,0,0,0,0.1,0,0,0:00,0:00,,0,0,10,ok,\n"
     "2,,,,0,100,360,0,0,0,-180,180,0,180,37.5,37.5,100,0,0,0:23,0:23,,3,3,7,ok,\n",
     "",
     0},
    // a negative distance made the fuel left grow
    {"NegativeDistance",
     {"--wind-from", "0/0", "--format", "csv"},
     "tc,dist,tas\n"
     "10,-0.1,100\n",
     "leg,name,alt,oat,tc,tas,wind_from,wind_speed,wca,th,var,mh,dev,ch,dist,dist_flown,gs,"
     "headwind,crosswind,ete,time,eta,fuel,fuel_used,fuel_left,status,notes\n",
     "vantorel-navlog: standard input:2: \"-0.1\" in column \"dist\" is below 0\n",
     1},
    // a TAS of 0 was solved
    {"ZeroTas",
     {"--wind-from", "0/0", "--format", "csv"},
     "tc,dist,tas\n"
     "10,1,0\n",
     "leg,name,alt,oat,tc,tas,wind_from,wind_speed,wca,th,var,mh,dev,ch,dist,dist_flown,gs,"
     "headwind,crosswind,ete,time,eta,fuel,fuel_used,fuel_left,status,notes\n",
     "vantorel-navlog: standard input:2: \"0\" in column \"tas\" is not above 0\n",
     1},
    // a TAS of -105 was reported as a wind too strong
    {"NegativeTas",
     {"--wind-from", "0/0", "--format", "csv"},
     "tc,dist,tas\n"
     "10,1,-105\n",
     "leg,name,alt,oat,tc,tas,wind_from,wind_speed,wca,th,var,mh,dev,ch,dist,dist_flown,gs,"
     "headwind,crosswind,ete,time,eta,fuel,fuel_used,fuel_left,status,notes\n",
     "vantorel-navlog: standard input:2: \"-105\" in column \"tas\" is not above 0\n",
     1},
    {"NegativeWindSpeed",
     {"--wind-from", "0/0", "--format", "csv"},
     "tc,dist,tas,wind_speed\n"
     "10,1,100,-0.5\n",
     "leg,name,alt,oat,tc,tas,wind_from,wind_speed,wca,th,var,mh,dev,ch,dist,dist_flown,gs,"
     "headwind,crosswind,ete,time,eta,fuel,fuel_used,fuel_left,status,notes\n",
     "vantorel-navlog: standard input:2: \"-0.5\" in column \"wind_speed\" is below 0\n",
     1},
    // a negative fuel rate gave negative fuel
    {"NegativeFuelRate",
     {"--wind-from", "0/0", "--format", "csv"},
     "tc,dist,tas,fuel_rate\n"
     "10,1,100,-1\n",
     "leg,name,alt,oat,tc,tas,wind_from,wind_speed,wca,th,var,mh,dev,ch,dist,dist_flown,gs,"
     "headwind,crosswind,ete,time,eta,fuel,fuel_used,fuel_left,status,notes\n",
     "vantorel-navlog: standard input:2: \"-1\" in column \"fuel_rate\" is below 0\n",
     1},
    // a course of 400 passed
    {"CourseBeyond360",
     {"--wind-from", "0/0", "--format", "csv"},
     "tc,dist,tas\n"
     "360.00003,1,100\n",
     "leg,name,alt,oat,tc,tas,wind_from,wind_speed,wca,th,var,mh,dev,ch,dist,dist_flown,gs,"
     "headwind,crosswind,ete,time,eta,fuel,fuel_used,fuel_left,status,notes\n",
     "vantorel-navlog: standard input:2: \"360.00003\" in column \"tc\" is not a direction from 0 "
     "to 360\n",
     1},
    {"NegativeCourse",
     {"--wind-from", "0/0", "--format", "csv"},
     "tc,dist,tas\n"
     "-1,1,100\n",
     "leg,name,alt,oat,tc,tas,wind_from,wind_speed,wca,th,var,mh,dev,ch,dist,dist_flown,gs,"
     "headwind,crosswind,ete,time,eta,fuel,fuel_used,fuel_left,status,notes\n",
     "vantorel-navlog: standard input:2: \"-1\" in column \"tc\" is not a direction from 0 to "
     "360\n",
     1},
    {"WindDirectionBeyond360",
     {"--wind-from", "0/0", "--format", "csv"},
     "tc,dist,tas,wind_from\n"
     "10,1,100,361\n",
     "leg,name,alt,oat,tc,tas,wind_from,wind_speed,wca,th,var,mh,dev,ch,dist,dist_flown,gs,"
     "headwind,crosswind,ete,time,eta,fuel,fuel_used,fuel_left,status,notes\n",
     "vantorel-navlog: standard input:2: \"361\" in column \"wind_from\" is not a direction from 0 "
     "to 360\n",
     1},
    // a variation of 400E passed
    {"VariationBeyond180",
     {"--wind-from", "0/0", "--format", "csv"},
     "tc,dist,tas,var\n"
     "10,1,100,180.1E\n",
     "leg,name,alt,oat,tc,tas,wind_from,wind_speed,wca,th,var,mh,dev,ch,dist,dist_flown,gs,"
     "headwind,crosswind,ete,time,eta,fuel,fuel_used,fuel_left,status,notes\n",
     "vantorel-navlog: standard input:2: \"180.1E\" in column \"var\" is not between 180W and "
     "180E\n",
     1},
    {"DeviationBeyond180",
     {"--wind-from", "0/0", "--format", "csv"},
     "tc,dist,tas,dev\n"
     "10,1,100,-181\n",
     "leg,name,alt,oat,tc,tas,wind_from,wind_speed,wca,th,var,mh,dev,ch,dist,dist_flown,gs,"
     "headwind,crosswind,ete,time,eta,fuel,fuel_used,fuel_left,status,notes\n",
     "vantorel-navlog: standard input:2: \"-181\" in column \"dev\" is not between 180W and 180E\n",
     1},
    // 1e39 is infinite in single precision
    {"InfiniteDistance",
     {"--wind-from", "0/0", "--format", "csv"},
     "tc,dist,tas\n"
     "10,1e39,100\n",
     "leg,name,alt,oat,tc,tas,wind_from,wind_speed,wca,th,var,mh,dev,ch,dist,dist_flown,gs,"
     "headwind,crosswind,ete,time,eta,fuel,fuel_used,fuel_left,status,notes\n",
     "vantorel-navlog: standard input:2: \"1e39\" in column \"dist\" is out of range\n",
     1},
    // a spreadsheet's Windows-1252
    // A spreadsheet's Windows code page was refused; the euro sign is where
    // Windows-1252 differs from Latin-1.
    {"Windows1252",
     {"--wind-from", "0/0", "--format", "csv"},
     "name,tc,dist,tas,notes\n"
     "K\xF6"
     "ln,10,1,100,\x80 5\n"
     "Bonn,10,1,100,\n",
     "leg,name,alt,oat,tc,tas,wind_from,wind_speed,wca,th,var,mh,dev,ch,dist,dist_flown,gs,"
     "headwind,crosswind,ete,time,eta,fuel,fuel_used,fuel_left,status,notes\n"
     "1,K\xC3\xB6ln,,,10,100,0,0,0,10,,,,,1,1,100.00007,0,0,0:01,0:01,,,,,ok,\xE2\x82\xAC 5\n"
     "2,Bonn,,,10,100,0,0,0,10,,,,,1,2,100.00007,0,0,0:01,0:01,,,,,ok,\n",
     "vantorel-navlog: standard input: not UTF-8 text: read as Windows-1252, as spreadsheets save "
     "it\n",
     0},
    // vantorel-legs --depart's table starts the clock: no second --depart.
    {"ClockFromTheTablesStart",
     {},
     "name,tc,dist,tas,wind_from,wind_speed,start_utc\n"
     "NORTH,36.3,29.9,105,270,15,2026-07-14T13:00Z\n"
     "EAST,119.5,22.0,105,280,20,2026-07-14T13:16Z\n",
     "Wind FROM (table column wind_from), degrees true.\n"
     "TC, WCA, TH in degrees true, MH magnetic; times H:MM.\n"
     "DIST in the table's unit; TAS, WIND speed and GS in that unit per hour.\n"
     "LEG NAME          TC TAS   WIND WCA  TH VAR  MH  DIST  GS  ETE TIME    ETA FUEL  LEFT\n"
     "  1 NORTH        036 105 270/15  -7 029          29.9 113 0:16 0:16 13:16Z\n"
     "  2 EAST         120 105 280/20  +4 124          22.0 124 0:11 0:27 13:27Z\n"
     "TOTAL                                            51.9          0:27 13:27Z\n",
     "",
     0},
    // Both given: --depart wins, and the difference is said.
    {"DepartOverTheTablesStart",
     {"--depart", "1310Z", "--format", "csv"},
     "name,tc,dist,tas,wind_from,wind_speed,start_utc\n"
     "NORTH,36.3,29.9,105,270,15,2026-07-14T13:00Z\n",
     "leg,name,alt,oat,tc,tas,wind_from,wind_speed,wca,th,var,mh,dev,ch,dist,dist_flown,gs,"
     "headwind,crosswind,ete,time,eta,fuel,fuel_used,fuel_left,status,notes\n"
     "1,NORTH,,,36.3,105,270,15,-6.6112747,29.688725,,,,,29.9,29.9,113.18196,-8.880198,"
     "-12.088924,0:16,0:16,13:26Z,,,,ok,\n",
     "vantorel-navlog: standard input: the table departs at 13:00Z (start_utc); the log's clock "
     "starts at --depart 13:10Z\n",
     0},
    {"BadTableStart",
     {},
     "name,tc,dist,tas,wind_from,wind_speed,start_utc\n"
     "NORTH,36.3,29.9,105,270,15,13:00\n",
     "Wind FROM (table column wind_from), degrees true.\n"
     "TC, WCA, TH in degrees true, MH magnetic; times H:MM.\n"
     "DIST in the table's unit; TAS, WIND speed and GS in that unit per hour.\n"
     "LEG NAME          TC TAS   WIND WCA  TH VAR  MH  DIST  GS  ETE TIME   ETA FUEL  LEFT\n",
     "vantorel-navlog: standard input:2: start_utc \"13:00\" is not a UTC date and time such as "
     "2026-07-14T12:00Z\n",
     1},
    // Guards a name reordering its line: a right-to-left override (U+202E)
    // in the text log would show the leg's figures reversed on a terminal.
    // Each kind of format character is shown as its code point; a shown one
    // that does not fit the name's column is cut whole.
    {"FormatCharactersShown",
     {"--wind-from", "270/15"},
     "from,name,tc,dist,tas,notes\n"
     "START\xE2\x80\xAEX,EVIL\xE2\x80\xAEX,36.3,29.9,105,call\xE2\x81\xA6 TWR\xE2\x81\xA9\n"
     "EVIL\xE2\x80\xAEX,A\xE2\x80\x8B"
     "B,119.5,22.0,105,\n"
     "A\xE2\x80\x8B"
     "B,C\xD8\x9C"
     "D\xEF\xBB\xBF"
     "E,224.6,30.8,105,\xE2\x80\xAAleft\xE2\x80\xAC\n",
     "Wind FROM (--wind-from), degrees true.\n"
     "TC, WCA, TH in degrees true, MH magnetic; times H:MM.\n"
     "DIST in the table's unit; TAS, WIND speed and GS in that unit per hour.\n"
     "LEG NAME          TC TAS   WIND WCA  TH VAR  MH  DIST  GS  ETE TIME   ETA FUEL  LEFT        "
     "         NOTES\n"
     "    START       \n"
     "  1 EVIL<U+202E> 036 105 270/15  -7 029          29.9 113 0:16 0:16                        "
     "          call<U+2066> TWR<U+2069>\n"
     "  2 A<U+200B>B   120 105 270/15  +4 124          22.0 118 0:11 0:27\n"
     "  3 C<U+061C>D   225 105 270/15  +6 231          30.8  94 0:20 0:47                        "
     "          <U+202A>left<U+202C>\n"
     "TOTAL                                            82.7          0:47\n",
     "",
     0},
    // The CSV log is data, not a display: the same names keep their bytes.
    {"FormatCharactersKeptInCsv",
     {"--wind-from", "270/15", "--format", "csv"},
     "name,tc,dist,tas,notes\n"
     "EVIL\xE2\x80\xAEX,36.3,29.9,105,call\xE2\x81\xA6 TWR\xE2\x81\xA9\n",
     "leg,name,alt,oat,tc,tas,wind_from,wind_speed,wca,th,var,mh,dev,ch,dist,dist_flown,gs,"
     "headwind,crosswind,ete,time,eta,fuel,fuel_used,fuel_left,status,notes\n"
     "1,EVIL\xE2\x80\xAEX,,,36.3,105,270,15,-6.6112747,29.688725,,,,,29.9,29.9,113.18196,"
     "-8.880198,-12.088924,0:16,0:16,,,,,ok,call\xE2\x81\xA6 TWR\xE2\x81\xA9\n",
     "",
     0},
    {"BinaryFile",
     {"--tas", "100"},
     std::string("GRIB\0\0\0\x02", 8),
     "",
     "vantorel-navlog: standard input:1: a NUL byte: this is not a text file; a leg table is CSV "
     "text\n",
     1},
    {"OptionTasZero",
     {"--tas", "0"},
     "",
     "",
     "vantorel-navlog: --tas \"0\" is not above 0 (usage: vantorel-navlog [OPTIONS] [FILE]; --help "
     "lists the options)\n",
     2},
    {"OptionWindBeyond360",
     {"--wind-from", "361/10"},
     "",
     "",
     "vantorel-navlog: --wind-from \"361/10\" is not a direction from 0 to 360 (usage: "
     "vantorel-navlog [OPTIONS] [FILE]; --help lists the options)\n",
     2},
    {"OptionNegativeWindSpeed",
     {"--wind-to", "10/-1"},
     "",
     "",
     "vantorel-navlog: --wind-to \"10/-1\" is below 0 (usage: vantorel-navlog [OPTIONS] [FILE]; "
     "--help lists the options)\n",
     2},
    {"OptionNegativeFuel",
     {"--fuel", "-1"},
     "",
     "",
     "vantorel-navlog: --fuel \"-1\" is below 0 (usage: vantorel-navlog [OPTIONS] [FILE]; --help "
     "lists the options)\n",
     2},
    {"OptionVariationBeyond180",
     {"--var", "181E"},
     "",
     "",
     "vantorel-navlog: --var \"181E\" is not between 180W and 180E (usage: vantorel-navlog "
     "[OPTIONS] [FILE]; --help lists the options)\n",
     2},
    {"OptionNegativeFuelRate",
     {"--fuel-rate", "-2"},
     "",
     "",
     "vantorel-navlog: --fuel-rate \"-2\" is below 0 (usage: vantorel-navlog [OPTIONS] [FILE]; "
     "--help lists the options)\n",
     2},
    {"OptionInfiniteTas",
     {"--tas", "1e39"},
     "",
     "",
     "vantorel-navlog: --tas \"1e39\" is out of range (usage: vantorel-navlog [OPTIONS] [FILE]; "
     "--help lists the options)\n",
     2},
    // along the course no triangle fails: the groundspeed of -20 was printed with a time of -5:00
    // and negative fuel
    {"HeadwindStrongerThanTheTas",
     {"--format", "csv", "--fuel", "40", "--depart", "10:00"},
     "tc,dist,tas,wind_from,wind_speed,fuel_rate\n"
     "0,100,100,0,120,8\n"
     "90,10,100,0,0,8\n",
     "leg,name,alt,oat,tc,tas,wind_from,wind_speed,wca,th,var,mh,dev,ch,dist,dist_flown,gs,"
     "headwind,crosswind,ete,time,eta,fuel,fuel_used,fuel_left,status,notes\n"
     "1,,,,0,100,0,120,,,,,,,100,100,,120,1.0490734e-05,,,,,,,unflyable,\n"
     "2,,,,90,100,0,0,0,90,,,,,10,110,100,0,0,0:06,,,0.8,,,ok,\n",
     "vantorel-navlog: standard input:2: leg 1 cannot be flown: the wind is stronger than the "
     "cruising speed can offset\n",
     3},
    {"CrosswindStrongerThanTheTasInEveryFormat",
     {"--fuel-rate", "5"},
     "tc,dist,tas,wind_to,wind_speed\n"
     "90,100,100,0,120\n"
     "0,10,100,180,20\n",
     "Wind FROM (table column wind_to, turned around), degrees true.\n"
     "TC, WCA, TH in degrees true, MH magnetic; times H:MM.\n"
     "DIST in the table's unit; TAS, WIND speed and GS in that unit per hour.\n"
     "LEG NAME          TC TAS   WIND WCA  TH VAR  MH  DIST  GS  ETE TIME   ETA FUEL  LEFT\n"
     "  1              090 100 180/120                100.0    --:-- --:-- --:--           CANNOT "
     "BE FLOWN\n"
     "  2              360 100 360/20   0 360          10.0  80 0:08 --:-- --:-- 0.6\n"
     "TOTAL                                           110.0         --:-- --:--\n",
     "vantorel-navlog: standard input:2: leg 1 cannot be flown: the wind is stronger than the "
     "cruising speed can offset\n",
     3},
    {"CrosswindStrongerThanTheTasAsCsv",
     {"--format", "csv", "--fuel-rate", "5"},
     "tc,dist,tas,wind_to,wind_speed\n"
     "90,100,100,0,120\n"
     "0,10,100,180,20\n",
     "leg,name,alt,oat,tc,tas,wind_from,wind_speed,wca,th,var,mh,dev,ch,dist,dist_flown,gs,"
     "headwind,crosswind,ete,time,eta,fuel,fuel_used,fuel_left,status,notes\n"
     "1,,,,90,100,180,120,,,,,,,100,100,,5.245367e-06,120,,,,,,,unflyable,\n"
     "2,,,,0,100,0,20,0,0,,,,,10,110,80,20,1.7484556e-06,0:08,,,0.625,,,ok,\n",
     "vantorel-navlog: standard input:2: leg 1 cannot be flown: the wind is stronger than the "
     "cruising speed can offset\n",
     3},
    {"CrosswindStrongerThanTheTasAsJson",
     {"--format", "json", "--fuel-rate", "5"},
     "tc,dist,tas,wind_to,wind_speed\n"
     "90,100,100,0,120\n"
     "0,10,100,180,20\n",
     "{\"legs\":[\n"
     "{\"leg\":1,\"name\":\"\",\"alt\":null,\"oat\":null,\"tc\":90,\"tas\":100,\"wind_from\":180,"
     "\"wind_speed\":120,\"wca\":null,\"th\":null,\"var\":null,\"mh\":null,\"dev\":null,\"ch\":"
     "null,\"dist\":100,\"dist_flown\":100,\"gs\":null,\"headwind\":5.245367e-06,\"crosswind\":120,"
     "\"ete\":null,\"time\":null,\"eta\":null,\"fuel\":null,\"fuel_used\":null,\"fuel_left\":null,"
     "\"status\":\"unflyable\",\"notes\":\"\"},\n"
     "{\"leg\":2,\"name\":\"\",\"alt\":null,\"oat\":null,\"tc\":0,\"tas\":100,\"wind_from\":0,"
     "\"wind_speed\":20,\"wca\":0,\"th\":0,\"var\":null,\"mh\":null,\"dev\":null,\"ch\":null,"
     "\"dist\":10,\"dist_flown\":110,\"gs\":80,\"headwind\":20,\"crosswind\":1.7484556e-06,\"ete\":"
     "\"0:08\",\"time\":null,\"eta\":null,\"fuel\":0.625,\"fuel_used\":null,\"fuel_left\":null,"
     "\"status\":\"ok\",\"notes\":\"\"}\n"
     "],\n"
     "\"total\":{\"dist\":110,\"time\":null,\"fuel_used\":null,\"fuel_left\":null,\"eta\":null}}\n",
     "vantorel-navlog: standard input:2: leg 1 cannot be flown: the wind is stronger than the "
     "cruising speed can offset\n",
     3},
    // fuel left exactly at the reserve is ok; running out showed as BELOW RESERVE with 0.0 left; a
    // north leg prints 360
    {"FuelMarks",
     {"--fuel", "10", "--reserve", "2"},
     "name,tc,dist,tas,wind_from,wind_speed,fuel_rate\n"
     "AT RESERVE,0,125,125,0,0,8\n"
     "BELOW,0,12.5,125,0,0,8\n"
     "OUT,0,125,125,0,0,8\n"
     "NORTH,0,1,125,0,0,0\n",
     "Wind FROM (table column wind_from), degrees true.\n"
     "TC, WCA, TH in degrees true, MH magnetic; times H:MM.\n"
     "DIST in the table's unit; TAS, WIND speed and GS in that unit per hour.\n"
     "LEG NAME          TC TAS   WIND WCA  TH VAR  MH  DIST  GS  ETE TIME   ETA FUEL  LEFT\n"
     "  1 AT RESERVE   360 125 000/00   0 360         125.0 125 1:00 1:00        8.0   2.0\n"
     "  2 BELOW        360 125 000/00   0 360          12.5 125 0:06 1:06        0.8   1.2 BELOW "
     "RESERVE\n"
     "  3 OUT          360 125 000/00   0 360         125.0 125 1:00 2:06        8.0  -6.8 OUT OF "
     "FUEL\n"
     "  4 NORTH        360 125 000/00   0 360           1.0 125 0:00 2:06        0.0  -6.8 OUT OF "
     "FUEL\n"
     "TOTAL                                           263.5          2:06       16.8  -6.8\n"
     "\n"
     "FUEL\n"
     "trip                    16.8\n"
     "reserve                  2.0\n"
     "minimum required        18.8\n"
     "on board                10.0\n"
     "extra                   -8.8\n"
     "endurance               1:15\n",
     // Each shortfall once, where the flight first runs short (leg 4 ran out
     // again, on a line of its own), its figures as the log shows them.
     "vantorel-navlog: standard input:3: leg 2 \"BELOW\" leaves 1.2 fuel, below the reserve of "
     "2.0\n"
     "vantorel-navlog: standard input:4: leg 3 \"OUT\" runs out of fuel: it leaves -6.8\n"
     "vantorel-navlog: standard input: the fuel on board, 10.0, is below the minimum required, "
     "18.8\n",
     3},
    {"FuelMarksAsCsv",
     {"--format", "csv", "--fuel", "10", "--reserve", "2"},
     "name,tc,dist,tas,wind_from,wind_speed,fuel_rate\n"
     "AT RESERVE,0,125,125,0,0,8\n"
     "BELOW,0,12.5,125,0,0,8\n"
     "OUT,0,125,125,0,0,8\n",
     "leg,name,alt,oat,tc,tas,wind_from,wind_speed,wca,th,var,mh,dev,ch,dist,dist_flown,gs,"
     "headwind,crosswind,ete,time,eta,fuel,fuel_used,fuel_left,status,notes\n"
     "1,AT RESERVE,,,0,125,0,0,0,0,,,,,125,125,125,0,0,1:00,1:00,,8,8,2,ok,\n"
     "2,BELOW,,,0,125,0,0,0,0,,,,,12.5,137.5,125,0,0,0:06,1:06,,0.8,8.8,1.1999998,below_reserve,\n"
     "3,OUT,,,0,125,0,0,0,0,,,,,125,262.5,125,0,0,1:00,2:06,,8,16.8,-6.799999,out_of_fuel,\n",
     "vantorel-navlog: standard input:3: leg 2 \"BELOW\" leaves 1.2 fuel, below the reserve of "
     "2.0\n"
     "vantorel-navlog: standard input:4: leg 3 \"OUT\" runs out of fuel: it leaves -6.8\n"
     "vantorel-navlog: standard input: the fuel on board, 10.0, is below the minimum required, "
     "18.8\n",
     3},
    // 45 minutes at 8 is 6 (12 left: ok); at 12 it is 9 (6 left: below)
    {"ReserveAsATimeAtEachLegsRate",
     {"--format", "csv", "--fuel", "20", "--reserve", "0:45"},
     "tc,dist,tas,wind_from,wind_speed,fuel_rate\n"
     "0,100,100,0,0,8\n"
     "0,50,100,0,0,12\n",
     "leg,name,alt,oat,tc,tas,wind_from,wind_speed,wca,th,var,mh,dev,ch,dist,dist_flown,gs,"
     "headwind,crosswind,ete,time,eta,fuel,fuel_used,fuel_left,status,notes\n"
     "1,,,,0,100,0,0,0,0,,,,,100,100,100,0,0,1:00,1:00,,8,8,12,ok,\n"
     "2,,,,0,100,0,0,0,0,,,,,50,150,100,0,0,0:30,1:30,,6,14,6,below_reserve,\n",
     "vantorel-navlog: standard input:3: leg 2 leaves 6.0 fuel, below the reserve of 9.0\n",
     3},
    // --fuel without a fuel rate checked nothing and exited 0
    {"FuelNeedsEveryLegsRate",
     {"--format", "csv", "--fuel", "40", "--reserve", "6"},
     "tc,dist,tas,wind_from,wind_speed,fuel_rate\n"
     "0,100,100,0,0,8\n"
     "0,100,100,0,0,\n",
     "leg,name,alt,oat,tc,tas,wind_from,wind_speed,wca,th,var,mh,dev,ch,dist,dist_flown,gs,"
     "headwind,crosswind,ete,time,eta,fuel,fuel_used,fuel_left,status,notes\n"
     "1,,,,0,100,0,0,0,0,,,,,100,100,100,0,0,1:00,1:00,,8,8,32,ok,\n",
     "vantorel-navlog: standard input:3: no value in column \"fuel_rate\" and no --fuel-rate: "
     "--fuel needs the fuel rate of every leg\n",
     1},
    {"ReserveWithoutFuel",
     {"--reserve", "0:30"},
     "",
     "",
     "vantorel-navlog: --reserve needs --fuel (usage: vantorel-navlog [OPTIONS] [FILE]; --help "
     "lists the options)\n",
     2},
    {"ReserveNotATime",
     {"--fuel", "10", "--reserve", "0:60"},
     "",
     "",
     "vantorel-navlog: --reserve \"0:60\" is not a time such as 0:45 (usage: vantorel-navlog "
     "[OPTIONS] [FILE]; --help lists the options)\n",
     2},
    // 200 km/h is 107.99136 kt, 20 mph 17.379524 kt
    {"UnitsConvertedToTheDistances",
     {"--format", "csv"},
     "tc,dist_nm,tas_kmh,wind_from,wind_speed_mph\n"
     "90,100,200,0,20\n",
     "leg,name,alt,oat,tc,tas,wind_from,wind_speed,wca,th,var,mh,dev,ch,dist,dist_flown,gs,"
     "headwind,crosswind,ete,time,eta,fuel,fuel_used,fuel_left,status,notes\n"
     "1,,,,90,107.99136,0,17.379524,-9.261139,80.73886,,,,,100,100,106.58371,7.596832e-07,-17."
     "379524,0:56,0:56,,,,,ok,\n",
     "",
     0},
    {"OptionUnitsAsText",
     {"--tas", "105kt", "--wind-from", "270/20kmh"},
     "tc,dist_km\n"
     "90,100\n",
     "Wind FROM (--wind-from), degrees true.\n"
     "TC, WCA, TH in degrees true, MH magnetic; times H:MM.\n"
     "DIST in km; TAS, WIND speed and GS in km/h.\n"
     "LEG NAME          TC TAS   WIND WCA  TH VAR  MH  DIST  GS  ETE TIME   ETA FUEL  LEFT\n"
     "  1              090 194 270/20   0 090         100.0 214 0:28 0:28\n"
     "TOTAL                                           100.0          0:28\n",
     "",
     0},
    // The airway each leg follows (vantorel-legs' airway column): beside
    // the name in the text log, carried as it is in the CSV log.
    {"AirwayBesideTheName",
     {"--format", "text"},
     "from,name,tc,dist,tas,wind_from,wind_speed,airway\n"
     "EDKA,ALPHA,37,6.3,110,270,15,\n"
     "ALPHA,DELTA,44,33.1,110,270,15,T99\n",
     "Wind FROM (table column wind_from), degrees true.\n"
     "TC, WCA, TH in degrees true, MH magnetic; times H:MM.\n"
     "DIST in the table's unit; TAS, WIND speed and GS in that unit per hour.\n"
     "LEG NAME         AWY     TC TAS   WIND WCA  TH VAR  MH  DIST  GS  ETE TIME   ETA FUEL  LEFT\n"
     "    EDKA        \n"
     "  1 ALPHA               037 110 270/15  -6 031           6.3 118 0:03 0:03\n"
     "  2 DELTA        T99    044 110 270/15  -6 038          33.1 120 0:17 0:20\n"
     "TOTAL                                                   39.4          0:20\n",
     "",
     0},
    {"AirwayCarriedInTheCsvLog",
     {"--format", "csv"},
     "from,name,tc,dist,tas,wind_from,wind_speed,airway\n"
     "EDKA,ALPHA,37,6.3,110,270,15,\n"
     "ALPHA,DELTA,44,33.1,110,270,15,T99\n",
     "leg,from,name,alt,oat,tc,tas,wind_from,wind_speed,wca,th,var,mh,dev,ch,dist,dist_flown,gs,"
     "headwind,crosswind,ete,time,eta,fuel,fuel_used,fuel_left,status,notes,airway\n"
     "1,EDKA,ALPHA,,,37,110,270,15,-6.2521877,30.747812,,,,,6.3,6.3,118.37296,-9.0272255,"
     "-11.979532,0:03,0:03,,,,,ok,,\n"
     "2,ALPHA,DELTA,,,44,110,270,15,-5.629299,38.3707,,,,,33.1,39.399998,119.88939,-10.419875,"
     "-10.790097,0:17,0:20,,,,,ok,,T99\n",
     "",
     0},
    {"UnitsInJson",
     {"--format", "json", "--tas", "120mph"},
     "tc,dist_sm,wind_to,wind_speed\n"
     "90,100,0,0\n",
     "{\"units\":{\"dist\":\"sm\",\"speed\":\"mph\"},\n"
     "\"legs\":[\n"
     "{\"leg\":1,\"name\":\"\",\"alt\":null,\"oat\":null,\"tc\":90,\"tas\":120,\"wind_from\":180,"
     "\"wind_speed\":0,\"wca\":0,\"th\":90,\"var\":null,\"mh\":null,\"dev\":null,\"ch\":null,"
     "\"dist\":100,\"dist_flown\":100,\"gs\":119.99999,\"headwind\":0,\"crosswind\":0,\"ete\":\"0:"
     "50\",\"time\":\"0:50\",\"eta\":null,\"fuel\":null,\"fuel_used\":null,\"fuel_left\":null,"
     "\"status\":\"ok\",\"notes\":\"\"}\n"
     "],\n"
     "\"total\":{\"dist\":100,\"time\":\"0:50\",\"fuel_used\":null,\"fuel_left\":null,\"eta\":null}"
     "}\n",
     "",
     0},
    {"ColumnUnitWithoutADistanceUnit",
     {"--wind-from", "0/0"},
     "tc,dist,tas_kt\n"
     "90,100,200\n",
     "",
     "vantorel-navlog: standard input:1: column \"tas_kt\" states a unit, but column \"dist\" does "
     "not: name it dist_nm, dist_km or dist_sm\n",
     1},
    {"OptionUnitWithoutADistanceUnit",
     {"--tas", "105kt", "--wind-from", "0/0"},
     "tc,dist\n"
     "90,100\n",
     "",
     "vantorel-navlog: --tas states a unit, but the table's column \"dist\" does not: name it "
     "dist_nm, dist_km or dist_sm\n",
     2},
    {"TwoColumnsForOneValue",
     {"--wind-from", "0/0"},
     "tc,dist,tas,TAS_kt\n",
     "",
     "vantorel-navlog: standard input:1: columns \"tas\" and \"tas_kt\" give the same value\n",
     1},
    // The corrections rounded and the headings derived: DEV 1.5E shows as
    // 2E (ties to even) and CH is MH 093 - 2 = 091.
    {"PaperLogColumns",
     {"--depart", "09:00", "--fuel", "30"},
     "name,alt,oat,tc,dist,tas,wind_from,wind_speed,var,dev,fuel_rate,notes\n"
     "WEST,4500,-3,270,20,100,0,0,3W,-2,8,\"tower 118.1, then QNH\"\n"
     "LONG NAME THAT IS CUT,6500,-7,90,20,100,0,0,3W,1.5E,8,\n",
     "Wind FROM (table column wind_from), degrees true.\n"
     "TC, WCA, TH in degrees true, MH magnetic, CH compass; times H:MM.\n"
     "DIST in the table's unit; TAS, WIND speed and GS in that unit per hour. ALT in feet. OAT in "
     "degrees C.\n"
     "LEG NAME           ALT OAT  TC TAS   WIND WCA  TH VAR  MH DEV  CH  DIST  GS  ETE TIME   ETA "
     "FUEL  LEFT                 NOTES\n"
     "  1 WEST          4500  -3 270 100 000/00   0 270  3W 273  2W 275  20.0 100 0:12 0:12 09:12  "
     "1.6  28.4                 tower 118.1, then QNH\n"
     "  2 LONG NAME TH  6500  -7 090 100 000/00   0 090  3W 093  2E 091  20.0 100 0:12 0:24 09:24  "
     "1.6  26.8\n"
     "TOTAL                                                              40.0          0:24 09:24  "
     "3.2  26.8\n"
     "\n"
     "FUEL\n"
     "trip                     3.2\n"
     "minimum required         3.2\n"
     "on board                30.0\n"
     "extra                   26.8\n"
     "endurance               3:45\n",
     "",
     0},
    {"PaperLogColumnsAsCsv",
     {"--format", "csv"},
     "name,alt,oat,tc,dist,tas,wind_to,wind_speed,var,dev,notes\n"
     "WEST,4500,-3,270,20,100,0,0,3W,-2,\"tower 118.1, then QNH\"\n",
     "leg,name,alt,oat,tc,tas,wind_from,wind_speed,wca,th,var,mh,dev,ch,dist,dist_flown,gs,"
     "headwind,crosswind,ete,time,eta,fuel,fuel_used,fuel_left,status,notes\n"
     "1,WEST,4500,-3,270,100,180,0,0,270,-3,273,-2,275,20,20,100,0,0,0:12,0:12,,,,,ok,\"tower "
     "118.1, then QNH\"\n",
     "",
     0},
    {"SemicolonsDecimalCommasCrOnlyAndEmptyRows",
     {"--format", "csv"},
     "name;tc;dist;tas;wind_from;wind_speed;;\r\"A;B\";90;12,5;100,5;0;20;;\r;;;;;;;\rC;180;1,0;"
     "100;0;20;;\r",
     "leg,name,alt,oat,tc,tas,wind_from,wind_speed,wca,th,var,mh,dev,ch,dist,dist_flown,gs,"
     "headwind,crosswind,ete,time,eta,fuel,fuel_used,fuel_left,status,notes\n"
     "1,A;B,,,90,100.5,0,20,-11.478775,78.521225,,,,,12.5,12.5,98.48985,8.742278e-07,-20,0:08,0:08,"
     ",,,,ok,\n"
     "2,C,,,180,100,0,20,0,180,,,,,1,13.5,120,-20,0,0:01,0:08,,,,,ok,\n",
     "",
     0},
    {"Tabs",
     {"--format", "csv"},
     "name\ttc\tdist\ttas\twind_from\twind_speed\n"
     "A\t90\t12,5\t100\t0\t20\n",
     "leg,name,alt,oat,tc,tas,wind_from,wind_speed,wca,th,var,mh,dev,ch,dist,dist_flown,gs,"
     "headwind,crosswind,ete,time,eta,fuel,fuel_used,fuel_left,status,notes\n"
     "1,A,,,90,100,0,20,-11.536957,78.46304,,,,,12.5,12.5,97.97959,8.742278e-07,-20,0:08,0:08,,,,,"
     "ok,\n",
     "",
     0},
    {"AnUnnamedColumnFilled",
     {"--format", "csv"},
     "tc,dist,tas,wind_from,wind_speed,\n"
     "90,10,100,0,20,\n"
     "90,10,100,0,20,x\n",
     "leg,name,alt,oat,tc,tas,wind_from,wind_speed,wca,th,var,mh,dev,ch,dist,dist_flown,gs,"
     "headwind,crosswind,ete,time,eta,fuel,fuel_used,fuel_left,status,notes\n"
     "1,,,,90,100,0,20,-11.536957,78.46304,,,,,10,10,97.97959,8.742278e-07,-20,0:06,0:06,,,,,ok,\n",
     "vantorel-navlog: standard input:3: \"x\" is in column 6, which has no name in the header\n",
     1},
    {"TabOnlyCellTakesTheOption",
     {"--format", "csv", "--tas", "100", "--wind-from", "0/0"},
     "tc,dist,tas\n"
     "90,10,\t\n",
     "leg,name,alt,oat,tc,tas,wind_from,wind_speed,wca,th,var,mh,dev,ch,dist,dist_flown,gs,"
     "headwind,crosswind,ete,time,eta,fuel,fuel_used,fuel_left,status,notes\n"
     "1,,,,90,100,0,0,0,90,,,,,10,10,100,0,0,0:06,0:06,,,,,ok,\n",
     "",
     0},
    {"QuotedLastCellBeforeCrlf",
     {"--format", "csv", "--wind-from", "0/0"},
     "tc,dist,tas\r\n"
     "90,10,\"100\"\r\n",
     "leg,name,alt,oat,tc,tas,wind_from,wind_speed,wca,th,var,mh,dev,ch,dist,dist_flown,gs,"
     "headwind,crosswind,ete,time,eta,fuel,fuel_used,fuel_left,status,notes\n"
     "1,,,,90,100,0,0,0,90,,,,,10,10,100,0,0,0:06,0:06,,,,,ok,\n",
     "",
     0},
    {"RouteFileXml",
     {"--tas", "100"},
     "<?xml version=\"1.0\"?>\n"
     "<gpx version=\"1.1\">\n",
     "",
     "vantorel-navlog: standard input: looks like a route file; vantorel-legs turns it into a leg "
     "table\n",
     1},
    {"RouteFileWaypointTable",
     {"--tas", "100"},
     "name,lat,lon\n"
     "A,50.1,8.6\n",
     "",
     "vantorel-navlog: standard input: looks like a route file; vantorel-legs turns it into a leg "
     "table\n",
     1},
    {"BadCellStopsAtItsLine",
     {"--format", "csv"},
     "tc,dist,tas,wind_to,wind_speed\n"
     "0,10,100,180,20\n"
     "0,10,1OO,180,20\n"
     "0,10,100,180,20\n",
     "leg,name,alt,oat,tc,tas,wind_from,wind_speed,wca,th,var,mh,dev,ch,dist,dist_flown,gs,"
     "headwind,crosswind,ete,time,eta,fuel,fuel_used,fuel_left,status,notes\n"
     "1,,,,0,100,0,20,0,0,,,,,10,10,80,20,1.7484556e-06,0:08,0:08,,,,,ok,\n",
     "vantorel-navlog: standard input:3: \"1OO\" in column \"tas\" is not a number\n",
     1},
    {"BadCellClosesTheJson",
     {"--format", "json"},
     "tc,dist,tas,wind_to,wind_speed\n"
     "0,10,100,180,20\n"
     "0,10,1OO,180,20\n"
     "0,10,100,180,20\n",
     "{\"legs\":[\n"
     "{\"leg\":1,\"name\":\"\",\"alt\":null,\"oat\":null,\"tc\":0,\"tas\":100,\"wind_from\":0,"
     "\"wind_speed\":20,\"wca\":0,\"th\":0,\"var\":null,\"mh\":null,\"dev\":null,\"ch\":null,"
     "\"dist\":10,\"dist_flown\":10,\"gs\":80,\"headwind\":20,\"crosswind\":1.7484556e-06,\"ete\":"
     "\"0:08\",\"time\":\"0:08\",\"eta\":null,\"fuel\":null,\"fuel_used\":null,\"fuel_left\":null,"
     "\"status\":\"ok\",\"notes\":\"\"}\n"
     "],\n"
     "\"error\":{\"line\":3,\"message\":\"\\\"1OO\\\" in column \\\"tas\\\" is not a number\"}}\n",
     "vantorel-navlog: standard input:3: \"1OO\" in column \"tas\" is not a number\n",
     1},
    {"BadHeaderIsStillJson",
     {"--format", "json", "--tas", "100"},
     "tc,dist,wind_sped\n",
     "{\"legs\":[],\n"
     "\"error\":{\"line\":1,\"message\":\"unknown column \\\"wind_sped\\\": did you mean "
     "\\\"wind_speed\\\"?\"}}\n",
     "vantorel-navlog: standard input:1: unknown column \"wind_sped\": did you mean "
     "\"wind_speed\"?\n",
     1},
    // Two edits make a typo, one for a name of three letters: "id" is
    // carried, not taken for "tc".
    {"MistypedColumn",
     {"--tas", "100"},
     "tc,dist_nm,wind_speed_kts\n",
     "",
     "vantorel-navlog: standard input:1: unknown column \"wind_speed_kts\": did you mean "
     "\"wind_speed_kt\"?\n",
     1},
    // Other tools' columns travel after notes, named once; they were an
    // error.
    {"OtherColumnsAreCarried",
     {"--format", "csv", "--tas", "100", "--wind-from", "0/0"},
     "id,tc,dist,Frequency,min_alt\n"
     "1,90,10,\"123,45\",3000\n",
     "leg,name,alt,oat,tc,tas,wind_from,wind_speed,wca,th,var,mh,dev,ch,dist,dist_flown,gs,"
     "headwind,crosswind,ete,time,eta,fuel,fuel_used,fuel_left,status,notes,id,Frequency,min_alt\n"
     "1,,,,90,100,0,0,0,90,,,,,10,10,100,0,0,0:06,0:06,,,,,ok,,1,\"123,45\",3000\n",
     "vantorel-navlog: standard input: columns carried through as they are: id, Frequency, "
     "min_alt\n",
     0},
    // vantorel-legs' own columns travel without a note.
    {"RouteColumnsAreCarriedQuietly",
     {"--format", "csv", "--tas", "100", "--wind-from", "0/0"},
     "tc,dist,freq,terrain_ft,safe_ft,mora_ft,airspace,id\n"
     "90,10,114.50,2953,4000,3300,D ZONE (GND-2500ft; 1.0-2.0 nm),7\n",
     "leg,name,alt,oat,tc,tas,wind_from,wind_speed,wca,th,var,mh,dev,ch,dist,dist_flown,gs,"
     "headwind,crosswind,ete,time,eta,fuel,fuel_used,fuel_left,status,notes,freq,terrain_ft,"
     "safe_ft,mora_ft,airspace,id\n"
     "1,,,,90,100,0,0,0,90,,,,,10,10,100,0,0,0:06,0:06,,,,,ok,,114.50,2953,4000,3300,"
     "D ZONE (GND-2500ft; 1.0-2.0 nm),7\n",
     "vantorel-navlog: standard input: columns carried through as they are: id\n",
     0},
    // A table of another tool's headings says what is missing and what is
    // there, not "looks like a route file".
    {"NotALegTable",
     {"--tas", "100"},
     "Course;Distance\n10;20\n",
     "",
     "vantorel-navlog: standard input:1: no tc or dist column; the header has: Course, Distance\n",
     1},
    {"BothWindColumns",
     {"--tas", "100"},
     "tc,dist,wind_from,wind_to,wind_speed\n",
     "",
     "vantorel-navlog: standard input:1: columns \"wind_from\" and \"wind_to\" are both given; a "
     "table gives the wind one way\n",
     1},
    {"NoTc",
     {"--tas", "100", "--wind-from", "0/0"},
     "dist\n",
     "",
     "vantorel-navlog: standard input:1: no column \"tc\"\n",
     1},
    {"NoDist",
     {"--tas", "100", "--wind-from", "0/0"},
     "tc\n",
     "",
     "vantorel-navlog: standard input:1: no column \"dist\"\n",
     1},
    {"NoTas",
     {"--wind-from", "0/0"},
     "tc,dist\n",
     "",
     "vantorel-navlog: standard input:1: no column \"tas\" and no --tas\n",
     1},
    {"NoWind",
     {"--tas", "100"},
     "tc,dist,wind_speed\n",
     "",
     "vantorel-navlog: standard input:1: no column \"wind_from\" or \"wind_to\" and no --wind-from "
     "or --wind-to\n",
     1},
    {"NoWindSpeed",
     {"--tas", "100"},
     "tc,dist,wind_from\n",
     "",
     "vantorel-navlog: standard input:1: no column \"wind_speed\" and no --wind-from or "
     "--wind-to\n",
     1},
    {"MissingRequiredValue",
     {"--wind-to", "0/0", "--format", "csv"},
     "tc,dist,tas\n"
     "1,2,\n",
     "leg,name,alt,oat,tc,tas,wind_from,wind_speed,wca,th,var,mh,dev,ch,dist,dist_flown,gs,"
     "headwind,crosswind,ete,time,eta,fuel,fuel_used,fuel_left,status,notes\n",
     "vantorel-navlog: standard input:2: no value in column \"tas\" and no --tas\n",
     1},
    {"RowWithTooManyCells",
     {"--tas", "1", "--wind-to", "0/0", "--format", "csv"},
     "tc,dist\n"
     "1,2,3\n",
     "leg,name,alt,oat,tc,tas,wind_from,wind_speed,wca,th,var,mh,dev,ch,dist,dist_flown,gs,"
     "headwind,crosswind,ete,time,eta,fuel,fuel_used,fuel_left,status,notes\n",
     "vantorel-navlog: standard input:2: 3 cells, but the header names 2 columns\n",
     1},
    {"UnclosedQuote",
     {"--tas", "1", "--wind-to", "0/0", "--format", "csv"},
     "tc,dist\n"
     "\"1,2\n",
     "leg,name,alt,oat,tc,tas,wind_from,wind_speed,wca,th,var,mh,dev,ch,dist,dist_flown,gs,"
     "headwind,crosswind,ete,time,eta,fuel,fuel_used,fuel_left,status,notes\n",
     "vantorel-navlog: standard input:2: a quoted cell is not closed\n",
     1},
    // Three legs of 10.55 each showed 10.6 three times against a TOTAL of
    // 31.7: DIST is now the step between rounded distances flown.
    {"DistancesAddUpToTheTotal",
     {"--format", "text"},
     "tc,dist,tas,wind_from,wind_speed\n"
     "0,10.55,100,0,0\n"
     "0,10.55,100,0,0\n"
     "0,10.55,100,0,0\n",
     "Wind FROM (table column wind_from), degrees true.\n"
     "TC, WCA, TH in degrees true, MH magnetic; times H:MM.\n"
     "DIST in the table's unit; TAS, WIND speed and GS in that unit per hour.\n"
     "LEG NAME          TC TAS   WIND WCA  TH VAR  MH  DIST  GS  ETE TIME   ETA FUEL  LEFT\n"
     "  1              360 100 000/00   0 360          10.6 100 0:06 0:06\n"
     "  2              360 100 000/00   0 360          10.5 100 0:07 0:13\n"
     "  3              360 100 000/00   0 360          10.6 100 0:06 0:19\n"
     "TOTAL                                            31.7          0:19\n",
     "",
     0},
    // What-if options on a table with a climb and descent: --tas and
    // --fuel-rate gave the climb and descent rows the cruise's figures too,
    // so TOC and TOD stood where another TAS put them.  By hand: the climb,
    // 60 at its own 120, 0:30 and 5.0 at 10; the cruise, 120 at 100, 1:12
    // and 10.8 at 9; the descent, 30 at 120, 0:15 and 1.5 at 6.  Pilots'
    // spellings: kts, a lower-case z.
    {"WhatIfOptionsKeepTheClimbAndDescent",
     {"--tas", "100kts", "--fuel-rate", "9", "--depart", "1430z"},
     "from,name,phase,tc,dist_nm,tas,wind_from,wind_speed,fuel_rate\n"
     "A,TOC,climb,0,60,120,0,0,10\n"
     "TOC,TOD,cruise,0,120,120,0,0,8\n"
     "TOD,B,descent,0,30,120,0,0,6\n",
     "Wind FROM (table column wind_from), degrees true.\n"
     "TC, WCA, TH in degrees true, MH magnetic; times H:MM.\n"
     "DIST in nm; TAS, WIND speed and GS in kt.\n"
     "LEG NAME         PHASE    TC TAS   WIND WCA  TH VAR  MH  DIST  GS  ETE TIME    ETA FUEL  "
     "LEFT\n"
     "    A                                                                       14:30Z\n"
     "  1 TOC          climb   360 120 000/00   0 360          60.0 120 0:30 0:30 15:00Z  5.0\n"
     "  2 TOD          cruise  360 100 000/00   0 360         120.0 100 1:12 1:42 16:12Z 10.8\n"
     "  3 B            descent 360 120 000/00   0 360          30.0 120 0:15 1:57 16:27Z  1.5\n"
     "TOTAL                                                   210.0          1:57 16:27Z 17.3\n",
     "",
     0},
    // A wind for every row flew the climb and descent to a TOC and TOD the
    // table's own winds had placed: 9 minutes of climbing for a 6-minute
    // climb, status 0.
    {"AWhatIfWindOnAClimbAndDescentIsRefused",
     {"--wind-from", "300/30kts", "--format", "CSV"},
     "from,name,phase,tc,dist_nm,tas,wind_from,wind_speed\n"
     "A,TOC,climb,0,6,60,0,0\n",
     "",
     "vantorel-navlog: --wind-from: the table's top of climb and descent were placed for its own "
     "winds; place them for this wind with vantorel-legs --wind-from\n",
     2},
    {"ColumnsAreForTheCard",
     {"--format", "Json", "--columns", "MH"},
     "",
     "",
     "vantorel-navlog: --page, --date and --columns are for --format pdf (usage: vantorel-navlog "
     "[OPTIONS] [FILE]; --help lists the options)\n",
     2},
    // An empty pipe blamed the table: the command before it most likely failed.
    {"EmptyStandardInput",
     {},
     "",
     "",
     "vantorel-navlog: standard input is empty: the command before vantorel-navlog in the pipe "
     "may have failed\n",
     1},
    {"NoSuchFile",
     {"no-such-table.csv", "--format", "json"},
     "",
     "",
     "vantorel-navlog: no-such-table.csv: No such file or directory\n",
     1},
    {"UnknownOption",
     {"--bogus"},
     "",
     "",
     "vantorel-navlog: unknown option --bogus (usage: vantorel-navlog [OPTIONS] [FILE]; --help "
     "lists the options)\n",
     2},
    // It was "arguments were not expected: legs.csv --depatr", blaming the file.
    {"MistypedOptionGetsASuggestion",
     {"--depatr", "13:00", "legs.csv"},
     "",
     "",
     "vantorel-navlog: unknown option --depatr (did you mean --depart?)\n",
     2},
    {"MalformedWind",
     {"--wind-from", "270"},
     "",
     "",
     "vantorel-navlog: --wind-from \"270\" is not a wind such as 270/15 or 270/15kt (usage: "
     "vantorel-navlog [OPTIONS] [FILE]; --help lists the options)\n",
     2},
    {"BothWindOptions",
     {"--wind-from", "270/5", "--wind-to", "90/5"},
     "",
     "",
     "vantorel-navlog: --wind-from excludes --wind-to (usage: vantorel-navlog [OPTIONS] [FILE]; "
     "--help lists the options)\n",
     2},
    {"DepartureNotATime",
     {"--depart", "24:00"},
     "",
     "",
     "vantorel-navlog: --depart \"24:00\" is not a time of day (00:00 to 23:59) (usage: "
     "vantorel-navlog [OPTIONS] [FILE]; --help lists the options)\n",
     2},
    {"WorldMagneticModelIsTheLegsProgramsOption",
     {"--var", "WMM"},
     "",
     "",
     "vantorel-navlog: --var wmm is vantorel-legs' option: it needs each leg's place, which the "
     "leg table does not hold (vantorel-legs --var wmm ROUTE | vantorel-navlog) (usage: "
     "vantorel-navlog [OPTIONS] [FILE]; --help lists the options)\n",
     2},
    {"Version", {"--version"}, "", "vantorel-navlog " VANTOREL_VERSION "\n", "", 0},
};

// The fixture is empty because a row of kCases carries the whole of its test: name, arguments,
// standard input, expected standard output, expected standard error and exit status, in that
// order. GoogleTest builds a new fixture object for each row, so nothing passes from one
// transcript to the next, and a row can be added, moved or removed without regard to its
// neighbours. GoogleTest also insists that tests sharing a suite name share one fixture class, so
// a further TEST_P on this name must use this class.
class NavLogTranscript : public ::testing::TestWithParam<Case> {};

// One body serves the whole table: GoogleTest runs it once for each row, and GetParam() yields the
// row of the current run. A rule of the log that one run can show belongs in kCases as another
// row. The separate tests below cover what a row does not express: a failing output device,
// generated tables, a line width, peak memory and a file made for the run.
TEST_P(NavLogTranscript, MatchesByteForByte) {
  // The rows are filled by position, not by field name. Expected standard output comes before
  // expected standard error, and both are written as string literals, so swapping them still
  // compiles and only shows up as a failing transcript. The program's path and VANTOREL_VERSION,
  // used by the Version row, are macros that this code uses but does not define, so they must be
  // supplied before it compiles.
  expectTranscript(VANTOREL_NAVLOG_BINARY, GetParam());
}

// ValuesIn copies the rows, and the prefix makes full names that start with
// NavLog/NavLogTranscript.MatchesByteForByte/. The last argument, caseName, supplies the rest of
// each name. GoogleTest accepts only names that are unique within the instantiation and made of
// ASCII letters, digits and underscores, so the first field of a row has to keep to that form:
// NoTas works, a name with a space or a hyphen would not.
INSTANTIATE_TEST_SUITE_P(NavLog, NavLogTranscript, ::testing::ValuesIn(kCases), caseName);

// Builds a complete one-line message: err("x") gives "vantorel-navlog: x" and a line end, the form
// the standard error texts in kCases have. The line end is a bare \n that does not go through
// asWritten, unlike the message expected by the empty-file test. Its one use is in a test that is
// skipped under _WIN32.
std::string err(const std::string& what) { return "vantorel-navlog: " + what + "\n"; }

// A failed write is reported, for the log and for --help and --version
// alike (the help used to be lost with status 0).
TEST(NavLogOutput, AFullDiskIsReported) {
#ifdef _WIN32
  // GTEST_SKIP returns from the test body, so nothing below it runs on Windows and the result is
  // reported as skipped rather than passed. The code below is outside the #if, so it must still
  // compile there.
  GTEST_SKIP() << "Windows has no /dev/full";
#endif
  // Three runs for three kinds of output: a log, the help and the version line. The first needs
  // both options because the table has only tc and dist; without them the program would stop at
  // "no column "tas" and no --tas", as the NoTas row shows, and the message about the write would
  // not be the one expected. The type is spelled out because a range-based for cannot deduce one
  // from nested braces. Each list needs at least one entry, since args[0] labels the failures.
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"--tas", "100", "--wind-to", "0/0"}, {"--help"}, {"--version"}}) {
    // On Linux /dev/full opens normally, but writing to it fails with ENOSPC, so the failure comes
    // from the write and not from the open. The output of a one-leg table is short: a program that
    // buffers it meets the error only when it flushes at the end, so the run also covers that last
    // step. The designated initializers must follow the order in which the fields are declared;
    // fields left out keep their defaults.
    const Outcome got =
        runProgram(VANTOREL_NAVLOG_BINARY,
                   {.args = args, .input = "tc,dist\n0,1\n", .outputPath = "/dev/full"});
    // Standard error is compared whole, so a second message about the same failure would fail the
    // test as well. The words after the last colon are the system's own text for ENOSPC, not the
    // program's. EXPECT rather than ASSERT lets the loop go on after a failure, and args[0] tells
    // which run it was: --tas, --help or --version.
    EXPECT_EQ(got.err, err("cannot write to standard output: No space left on device")) << args[0];
    // Status 1 is also what the rows of kCases expect for a table that cannot be read or used. It
    // is kept apart from 2, expected for wrong options, and from 3, expected when the log is
    // printed but a leg cannot be flown or the fuel falls short. A script can therefore tell lost
    // output from a bad command line.
    EXPECT_EQ(got.status, 1) << args[0];
  }
}

// A thousand legs of 0.6 minutes: each ETE rounds to 0:01, but the running
// time is the exact 600 minutes, 10:00; cut minutes used to give 0:00.
TEST(NavLogOutput, TheRunningTimeOfManyShortLegsIsTheirExactSum) {
  // The header has only the two columns that no option can replace. Name, variation and fuel rate
  // are absent, so their cells stay empty in the CSV rows checked below; TAS and wind come from
  // the options, the same for each leg.
  std::string table = "tc,dist\n";
  // At a groundspeed of 100 a distance of 1 takes 0.01 hours, 0.6 minutes. That figure is chosen
  // because it rounds up, so rounding before adding and adding before rounding drift apart by 0.4
  // minutes a leg. The count of 1000 is tied to the expectations below: the last leg's number, the
  // distance flown, the time of 10:00 and the ETA of 18:00 would each change with it.
  for (int i = 0; i < 1000; ++i) table += "0,1\n";
  // A wind speed of 0 makes the groundspeed equal to the TAS of 100, which keeps the times easy to
  // work out by hand. The departure at 08:00 puts the last ETA at 18:00, on the same day, so a
  // wrong sum cannot be confused with a wrap past midnight; the row that departs at 23:59 covers
  // the wrap.
  const Outcome got = runProgram(
      VANTOREL_NAVLOG_BINARY,
      {.args = {"--format", "csv", "--tas", "100", "--wind-from", "0/0", "--depart", "08:00"},
       .input = table});
  // Zero shows that the run was accepted as a whole. The two searches below look at only the first
  // and the last of the thousand rows, so on their own they would not notice an error status.
  EXPECT_EQ(got.status, 0);
  // The leading line end ties the match to the start of a row, so leg 1 cannot be found inside leg
  // 11 or 1001; the header line before it supplies that line end. The first leg takes 0.6 minutes,
  // shown as 0:01 both for the leg and for the running time, and 08:00 plus 0.6 minutes rounds to
  // 08:01. The match ends at the comma after the ETA, so the fuel, status and notes cells are not
  // compared here.
  EXPECT_NE(got.out.find(asWritten("\n1,,,,0,100,0,0,0,0,,,,,1,1,100,0,0,0:01,0:01,08:01,")),
            std::string::npos);
  // The last leg's own time is still 0:01 while the running time is 10:00, from 1000 times 0.6 =
  // 600 minutes. Adding up the rounded legs would give 1000 minutes, 16:40 and an ETA of 00:40.
  // The cell shows whole minutes, so a sum that has drifted by less than half a minute still
  // prints 10:00; the test tells the two methods apart but does not measure the precision of the
  // sum.
  EXPECT_NE(got.out.find(asWritten("\n1000,,,,0,100,0,0,0,0,,,,,1,1000,100,0,0,0:01,10:00,18:00,")),
            std::string::npos);
  // The same table and options once more without --format, which gives the text log, as the
  // TextLog row shows. The text log has a TOTAL line that the CSV log lacks, so the sum is checked
  // in the one place where a reader of the text log would look for it.
  const Outcome text = runProgram(
      VANTOREL_NAVLOG_BINARY,
      {.args = {"--tas", "100", "--wind-from", "0/0", "--depart", "08:00"}, .input = table});
  // The spaces count: figures are right-aligned, so 1000.0 starts two places further left than a
  // distance such as 29.9 would, and 10:00 one place further left than a time such as 0:16. The
  // line ends directly after the ETA because the table gives no fuel rate, so there is neither a
  // fuel total nor fuel left to print. A change of column widths in the text log has to be
  // followed here as well as in kCases.
  EXPECT_NE(text.out.find(asWritten(
                "\nTOTAL                                          1000.0         10:00 18:00\n")),
            std::string::npos);
}

// The text log fits 100 columns, header and marks included, for values as
// wide as its columns: a name of 12 characters, 999.9 km at 300 km/h,
// a variation of 179W, fuel left 910.5, and the longest mark.
TEST(NavLogOutput, TheTextLogFitsOneHundredColumns) {
  // Leg 1 by hand: the wind of 99 is almost square to the course, which leaves a groundspeed of
  // about 282.5; 999.9 km take about 3:32, at 25 an hour that is 88.5 of fuel, and 999 - 88.5 =
  // 910.5 is left, below the reserve of 950. Departing at 23:59 takes the ETA past midnight, to
  // 03:31. Leg 2 has a crosswind of 99 against a TAS of 50, so it cannot be flown, which brings
  // out the widest of the marks.
  const Outcome got =
      runProgram(VANTOREL_NAVLOG_BINARY,
                 {.args = {"--depart", "23:59", "--fuel", "999", "--reserve", "950"},
                  .input = "name,tc,dist_km,tas_kmh,wind_from,wind_speed_kmh,var,fuel_rate\n"
                           "TWELVE CHARS,359.6,999.9,300,270,99,179W,25\n"
                           "X,90,1,50,0,99,179E,30\n"});
  // Status 3 confirms that the table had the effect it was built for: a leg below the reserve or
  // one that cannot be flown gives 3 in kCases too. With ordinary legs the lines would carry no
  // mark, and the width check below would pass without testing the widest case.
  EXPECT_EQ(got.status, 3);
  // A copy is needed because got is const and the next line removes characters in place.
  std::string out = got.out;
  std::erase(out, '\r');  // Windows' line ends take no column
  // Counts the lines visited, so that the width check cannot pass on nothing: empty output would
  // never enter the loop, and only the count after it would show that.
  std::size_t lines = 0;
  // Here at is the position where a line starts, and each step moves it to one past the next line
  // end. The walk relies on the last line ending in \n too: the position after it is then equal to
  // out.size(), which ends the loop. The comma in the step counts a line after it has been
  // checked.
  for (std::size_t at = 0; at < out.size(); at = out.find('\n', at) + 1, ++lines) {
    // The difference between the position of the line end and the start is the length without the
    // line end, so a line of exactly 100 characters passes and one of 101 fails. The names in this
    // table are plain ASCII, so one byte of them is one column. The failure message prints the
    // line itself, which shows at once which column grew.
    EXPECT_LE(out.find('\n', at) - at, 100u) << out.substr(at, out.find('\n', at) - at);
  }
  // The seven are three lines of explanation, the column headings, two legs and TOTAL. They leave
  // no room for the FUEL block that --fuel brings in the rows where each leg can be flown: with
  // leg 2 unflyable the trip fuel is not known. A new header line, or a leg that becomes flyable,
  // changes this number.
  EXPECT_EQ(lines, 7u);
}

#ifndef VANTOREL_SIZE_NOT_MEASURED
// The count has to be large enough for the table itself to exceed the limit below. One row is 29
// bytes, so a million rows are 29,000,000 bytes, about 28,320 kilobytes against a limit of 16,384.
// With fewer than about 580,000 rows a program that kept the whole table could still pass, so
// lowering this number weakens the test long before it fails.
constexpr std::size_t kManyLegs = 1'000'000;
// 16 * 1024 = 16,384 kilobytes, or 16 MiB. The limit applies to the peak of the program as a
// whole, including its code, libraries and buffers, and not just to what it stores about legs. It
// therefore has to stay above the fixed cost of starting the program and below the size of the
// table.
constexpr long long kPeakLimitKilobytes = 16 * 1024;
#else
// With the 29-byte row this is a table of 580,000 bytes. It is far smaller than the limit of the
// measured build, so here the size of the table says nothing about streaming; the run still checks
// that many legs pass through without a message and with status 0.
constexpr std::size_t kManyLegs = 20'000;  // slow under an emulator or sanitizers
// 2 to the power of 40 kilobytes is a pebibyte, which no process reaches, so the memory check
// below stays in the code but cannot fail in this build. That spares the test body an #ifdef of
// its own. The LL suffix is needed: shifting a 32-bit int by 40 places is undefined.
constexpr long long kPeakLimitKilobytes = 1LL << 40;
#endif

// The log streams: its memory does not grow with the table.
TEST(NavLogOutput, AMillionLegsRunInBoundedMemoryInEveryFormat) {
  // Each format gets a run of its own because their layouts differ in what follows the legs: CSV
  // stops after the last row, text adds TOTAL and the FUEL block, and JSON closes the array and
  // adds the total and fuel objects. Those endings come after the last leg, which is where a
  // writer would be tempted to collect the legs first.
  for (const char* format : {"text", "csv", "json"}) {
    // The header goes in as input, and the one row is given in more together with its count, so
    // the test does not have to spell out a 29 MB string. The leg is the NORTH leg of the CsvLog
    // row, which burns 2.5096755, so a million of them use about 2.5 million of fuel. A fuel of
    // 1e30 is finite in single precision and far above that, which keeps the run free of fuel
    // warnings; --depart and --fuel together also fill the ETA and fuel columns.
    const Outcome got =
        runProgram(VANTOREL_NAVLOG_BINARY,
                   {.args = {"--format", format, "--depart", "10:00", "--fuel", "1e30"},
                    .input = "name,tc,dist,tas,wind_from,wind_speed,fuel_rate\n",
                    .more = {{"LEG,36.3,29.9,105,270,15,9.5\n", kManyLegs}},
                    .outputPath = "/dev/null"});
    // Empty standard error proves that the fuel lasted and that the columns were accepted without
    // a note. A message here would also mean that the run took another path than the plain one
    // whose memory is to be measured.
    EXPECT_EQ(got.err, "") << format;
    // A run that stopped early would use little memory and so meet the limit for the wrong reason.
    // Status 0 rules out the errors that end a table before its last row, such as a bad cell,
    // which gives 1.
    EXPECT_EQ(got.status, 0) << format;
    // The comparison is strict, so a peak equal to the limit fails. The format in the message
    // tells which of the three layouts grew.
    EXPECT_LT(got.peakKilobytes, kPeakLimitKilobytes) << format;
  }
}

// An empty file is the table's fault, said as such; only an empty
// standard input points at the command before it.
TEST(NavLogOutput, AnEmptyFileKeepsTheTablesMessage) {
  // A real file is needed because the message depends on where the table comes from: the
  // EmptyStandardInput row gets a different text for the same lack of content. The path is kept in
  // one variable because four steps must agree on it: creating the file, passing it to the
  // program, removing it and spelling out the expected message.
  const std::filesystem::path empty =
      std::filesystem::temp_directory_path() / "vantorel-empty-table.csv";
  // Opening an output stream creates the file, or cuts an existing one to length zero, so a file
  // left by an interrupted run does no harm. Nothing is written, and close() releases the file
  // before the program opens it, which matters on systems where an open file can be locked against
  // others.
  std::ofstream{empty}.close();
  // The path is the only argument. Neither a TAS nor a wind is given, yet the expected message
  // speaks only of the missing header line: whether the table has any content is settled before
  // the columns and options are weighed against each other. Adding --tas or --wind-from would hide
  // a change in that order.
  const Outcome got = runProgram(VANTOREL_NAVLOG_BINARY, {.args = {empty.string()}});
  // The file is removed once the program has ended and before the checks, so it is gone whatever
  // they find. Its content is no longer needed: got already holds the messages and the status. If
  // the file has disappeared in the meantime, remove returns false and does not throw.
  std::filesystem::remove(empty);
  EXPECT_EQ(got.err, asWritten("vantorel-navlog: " + empty.string() +
                               ":1: the table is empty: no header line\n"));
  // The status is 1, the same as for an empty standard input. The two cases differ in the message
  // alone, so a script that looks only at the status treats them alike.
  EXPECT_EQ(got.status, 1);
}

// The help is searched for option names instead of being compared whole, so its wording, order and
// layout can change without touching this test. The full-disk test above is its counterpart: there
// the same option must report that the help could not be written.
TEST(NavLogOutput, HelpListsTheOptions) {
  // No table and no input are given: asking for help has to work without the tc and dist columns
  // or the TAS and wind that a log needs.
  const Outcome got = runProgram(VANTOREL_NAVLOG_BINARY, {.args = {"--help"}});
  // The list is kept by hand and names only some of the options: --dev, --taxi-fuel and
  // --contingency, used in kCases, are not in it, nor are --page, --date and --columns, which
  // belong to the PDF format. A new option is checked here only after it has been added to this
  // list.
  for (const char* option : {"--tas", "--wind-from", "--wind-to", "--var", "--fuel-rate",
                             "--depart", "--fuel", "--reserve", "--format", "--version"}) {
    // The search is in standard output, so help sent to standard error would fail for each name.
    // EXPECT keeps the loop going and the message prints the name, so one run reports the whole
    // set of missing options.
    EXPECT_NE(got.out.find(option), std::string::npos) << option;
  }
  // Help that was asked for counts as success. The usage hint that ends many of the option errors
  // in kCases goes to standard error with status 2, so a script can tell the two apart.
  EXPECT_EQ(got.status, 0);
}

}  // namespace
}  // namespace vantorel::testing
