/*
 * Checks that one aircraft written as XML and as INI text reads into the same record, and that a
 * faulty file is refused with an exact message. Both texts go through readPerformance, which gives
 * either a Performance or an error holding a message. Many fault cases are a good text with one
 * edit, so the edit alone accounts for the error. A probe finds out whether the build reads XML,
 * and where it does not, the XML checks are left out while the INI ones still run.
 */
#include "aircraft/performance.hpp"

#include <gtest/gtest.h>

#include <string>

namespace vantorel::aircraft {
namespace {

// The same aircraft in both forms, as Little Navmap writes them, with
// elements and keys the reader does not use.
const std::string kXml =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<LittleNavmap><AircraftPerf>"
    "<Header><FileVersion>1.0</FileVersion></Header>"
    "<Options><Name>Piper PA-28</Name><FuelAsVolume>0</FuelAsVolume><JetFuel>0</JetFuel></Options>"
    "<Perf><ContingencyFuelPercent>10</ContingencyFuelPercent>"
    "<ReserveFuelLbsGal>45</ReserveFuelLbsGal><TaxiFuelLbsGal>6</TaxiFuelLbsGal>"
    "<Alternate><SpeedKtsTAS>1</SpeedKtsTAS></Alternate>"
    "<Climb><FuelFlowLbsGalPerHour>66</FuelFlowLbsGalPerHour><SpeedKtsTAS>80</SpeedKtsTAS>"
    "<VertSpeedFtPerMin>650</VertSpeedFtPerMin></Climb>"
    "<Cruise><FuelFlowLbsGalPerHour>54</FuelFlowLbsGalPerHour><SpeedKtsTAS>118</SpeedKtsTAS>"
    "</Cruise>"
    "<Descent><FuelFlowLbsGalPerHour>40</FuelFlowLbsGalPerHour><SpeedKtsTAS>120</SpeedKtsTAS>"
    "<VertSpeedFtPerMin>500</VertSpeedFtPerMin></Descent></Perf></AircraftPerf></LittleNavmap>\n";
// The values must match those of kXml, since one set of expectations serves both. The alternate
// speed of 1 differs from the climb, cruise and descent speeds in both texts, so a reader that
// mixed them up would fail.
const std::string kIni =
    "[Options]\nFuelAsVolume=false\nName=\"Piper PA-28\"\n\n[Perf]\n"
    "ClimbFuelFlowLbsGalPerHour=66\nClimbSpeedKtsTAS=80\nClimbVertSpeedFtPerMin=650\n"
    "ContingencyFuelPercent=10\nCruiseFuelFlowLbsGalPerHour=54\nCruiseSpeedKtsTAS=118\n"
    "DescentFuelFlowLbsGalPerHour=40\nDescentSpeedKtsTAS=120\nDescentVertSpeedFtPerMin=500\n"
    "ReserveFuelLbsGal=45\nTaxiFuelLbsGal=6\nAlternateSpeed=1\n";

// Probes by reading kXml. Failure counts as lack of XML support only when the message says so;
// with another error this returns true, so a broken XML reader fails the tests instead of skipping
// them.
bool readsXml() {
  const auto read = readPerformance(kXml);
  return read || read.error().message.find("only the INI form") == std::string::npos;
}

TEST(Performance, BothFormsGiveTheSameRecord) {
  // INI comes first because GTEST_SKIP returns from the whole test; by then the INI form has been
  // checked.
  for (const std::string* content : {&kIni, &kXml}) {
    if (content == &kXml && !readsXml()) GTEST_SKIP() << "this build reads the INI form only";
    const auto read = readPerformance(*content);
    ASSERT_TRUE(read) << read.error().message;
    const Performance& p = *read;
    EXPECT_EQ(p.name, "Piper PA-28");
    EXPECT_EQ(p.fuelUnit, FuelUnit::pounds);
    EXPECT_EQ(p.climb.tasKnots, 80);
    EXPECT_EQ(p.climb.feetPerMinute, 650);
    EXPECT_EQ(p.climb.fuelPerHour, 66);
    EXPECT_EQ(p.cruise.tasKnots, 118);
    // Neither text gives a vertical speed for cruise, and its absence stays nullopt instead of
    // becoming 0.
    EXPECT_EQ(p.cruise.feetPerMinute, std::nullopt);
    EXPECT_EQ(p.cruise.fuelPerHour, 54);
    EXPECT_EQ(p.descent.tasKnots, 120);
    EXPECT_EQ(p.descent.feetPerMinute, 500);
    EXPECT_EQ(p.descent.fuelPerHour, 40);
    EXPECT_EQ(p.taxiFuel, 6);
    EXPECT_EQ(p.reserveFuel, 45);
    EXPECT_EQ(p.extraFuel, 0);  // not in the file
    EXPECT_EQ(p.contingencyPercent, 10);
  }
}

// Changes the first match alone. The text must contain the pattern: otherwise find gives npos and
// replace throws std::out_of_range, so a stale case fails instead of testing an unedited file.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
  text.replace(text.find(from), from.size(), to);
  return text;
}

TEST(Performance, EachFaultIsOneLine) {
  // The XML edits rely on distinct values: a fuel flow of 40 and a vertical speed of 500 occur
  // just under Descent, which is why the messages name that element.
  const struct {
    std::string content;
    const char* problem;
    bool xml;
  } cases[] = {
      {"hello\n",
       "not an aircraft performance file: neither the XML form (LittleNavmap/AircraftPerf) nor "
       "the INI form ([Perf])",
       false},
      {"[Options]\nName=x\n",
       "not an aircraft performance file: neither the XML form (LittleNavmap/AircraftPerf) nor "
       "the INI form ([Perf])",
       false},
      {replaced(kIni, "ClimbVertSpeedFtPerMin=650\n", ""),
       "[Perf] ClimbVertSpeedFtPerMin is missing", false},
      {replaced(kIni, "CruiseSpeedKtsTAS=118", "CruiseSpeedKtsTAS=0"),
       "[Perf] CruiseSpeedKtsTAS \"0\" is not above 0", false},
      {replaced(kIni, "ClimbSpeedKtsTAS=80", "ClimbSpeedKtsTAS=fast"),
       "[Perf] ClimbSpeedKtsTAS \"fast\" is not a number", false},
      {replaced(kIni, "TaxiFuelLbsGal=6", "TaxiFuelLbsGal=-1"),
       "[Perf] TaxiFuelLbsGal \"-1\" is below 0", false},
      {replaced(kIni, "FuelAsVolume=false", "FuelAsVolume=2"),
       "[Options] FuelAsVolume \"2\" is not 1 (gallons) or 0 (pounds)", false},
      {replaced(kXml, "<FuelFlowLbsGalPerHour>40", "<FuelFlowLbsGalPerHour>-40"),
       "AircraftPerf/Perf/Descent/FuelFlowLbsGalPerHour \"-40\" is not above 0", true},
      {replaced(kXml, "<VertSpeedFtPerMin>500</VertSpeedFtPerMin>", ""),
       "AircraftPerf/Perf/Descent/VertSpeedFtPerMin is missing", true},
      {"<LittleNavmap><AircraftPerf>",
       "not an aircraft performance file: its XML is not well formed (Start-end tags mismatch)",
       true},
      {"<gpx version=\"1.1\"/>",
       "not an aircraft performance file: its XML has no LittleNavmap/AircraftPerf element", true},
  };
  for (const auto& c : cases) {
    if (c.xml && !readsXml()) continue;
    const auto read = readPerformance(c.content);
    ASSERT_FALSE(read) << c.problem;
    // Compares the full text, so a change of wording or of the path to a key must be made here
    // too.
    EXPECT_EQ(read.error().message, c.problem);
  }
}

}  // namespace
}  // namespace vantorel::aircraft
