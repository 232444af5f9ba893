// The notes a flight's stages add for the pilot, each against a closed
// form: the semicircular rule on the magnetic track (VFR odd thousands
// and 500 eastbound, even westbound, above 3,000 ft; IFR whole
// thousands), the density altitude at the fields (the standard
// atmosphere's at ISA is the pressure altitude), and a departure or an
// arrival in the dark.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "flight/daylight_notes.hpp"
#include "flight/field_air.hpp"
#include "flight/level_rules.hpp"

namespace vantorel::flight {
namespace {

rows::RouteRow legOn(double course) {
  return {"A", "B", 0, {50, 7}, {50, 8}, course, 50 * 1852.0, table::Phase::cruise};
}

TEST(LevelNotes, EachLevelIsCheckedOnItsMagneticTrack) {
  using nav::FlightRules;
  const struct {
    FlightRules rules;
    double course;
    const char* variation;
    double feet;
    const char* offered;  // the note's end, or null when the level fits
  } cases[] = {
      {FlightRules::vfr, 90, "0", 5500, nullptr},
      {FlightRules::vfr, 90, "0", 4500, "eastbound (000 to 179): 3,500 or 5,500 ft"},
      // 175 true with 10W is 185 magnetic: westbound.
      {FlightRules::vfr, 175, "10W", 5500, "westbound (180 to 359): 4,500 or 6,500 ft"},
      {FlightRules::vfr, 175, "10W", 4500, nullptr},
      {FlightRules::vfr, 90, "0", 3000, nullptr},  // at 3,000 ft and below, none
      {FlightRules::vfr, 90, "0", 3100, "eastbound (000 to 179): 3,500 ft"},
      {FlightRules::ifr, 270, "0", 5000, "westbound (180 to 359): 4,000 or 6,000 ft"},
      {FlightRules::ifr, 270, "0", 6000, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.course) + " " + c.variation + " " + std::to_string(c.feet));
    const std::vector<std::string> notes =
        levelNotes({c.rules, c.variation}, {legOn(c.course)}, {c.feet}, false);
    if (c.offered == nullptr) {
      EXPECT_TRUE(notes.empty()) << notes.front();
    } else {
      ASSERT_EQ(notes.size(), 1u);
      EXPECT_TRUE(notes.front().ends_with(c.offered)) << notes.front();
    }
  }
  // Without a variation the track is true, and a note says so.
  const std::vector<std::string> trueTrack =
      levelNotes({FlightRules::vfr, ""}, {legOn(90)}, {5500.0}, false);
  ASSERT_EQ(trueTrack.size(), 1u);
  EXPECT_NE(trueTrack.front().find("true track"), std::string::npos);
}

// The whole feet after "DA " in a density altitude cell.
double shownDensityFeet(const std::string& cell) {
  const std::size_t at = cell.find("DA ") + 3;
  std::string digits;
  for (std::size_t k = at; k < cell.size() && cell[k] != ' '; ++k) {
    if (cell[k] != ',') digits += cell[k];
  }
  return std::stod(digits);
}

TEST(DensityAltitudes, AtIsaThePressureAltitudeAndAHotHighFieldNoted) {
  const WeatherSource none{{}, {0, 0}, {}};
  const std::vector<rows::RouteRow> rows{legOn(90)};
  FieldAir air;
  air.ends[0] = Field{0, Qnh{}, 0, 15};  // sea level in the standard atmosphere
  const DensityAltitudes standard = densityAltitudes(air, none, rows);
  EXPECT_EQ(standard.cell, "A: PA 0 ft, DA 0 ft (elevation 0 ft, OAT 15 C, QNH 1013.25 hPa)");
  EXPECT_TRUE(standard.notes.empty());

  // 5,000 ft at 35 C, 29.9 C above the standard 5.1 C.  The closed form:
  // the standard atmosphere's altitude of the air's density there.
  air.ends[0] = std::nullopt;
  air.ends[1] = Field{5000, Qnh{}, 5000, 35};
  const DensityAltitudes hot = densityAltitudes(air, none, rows);
  const double pressureRatio = std::pow(1 - 6.8755856e-6 * 5000, 5.2558797);
  const double densityRatio = pressureRatio / ((35 + 273.15) / 288.15);
  const double closedForm = (1 - std::pow(densityRatio, 1 / 4.2558797)) / 6.8755856e-6;
  EXPECT_NEAR(shownDensityFeet(hot.cell), closedForm, 1.5) << hot.cell;
  ASSERT_EQ(hot.notes.size(), 1u);
  EXPECT_TRUE(hot.notes.front().starts_with("the density altitude at B,")) << hot.notes.front();
  EXPECT_TRUE(hot.notes.front().ends_with("a longer landing run and a slower go-around"));
}

// Minutes since 1970 of a UTC time on 2026-07-14 (or `day` of `month`).
double at(std::int32_t hour, std::int32_t minute, std::int32_t month = 7, std::int32_t day = 14) {
  return static_cast<double>(values::minutesSinceEpoch({2026, month, day, hour * 60 + minute}));
}

TEST(DaylightNotes, ADepartureBeforeTwilightAndAnArrivalAfterItAreNoted) {
  const nav::GeoPoint luxembourg{49.63, 6.21}, longyearbyen{78.22, 15.65};
  // Mid-July at 49.6 N: civil twilight from about 03:00Z to about 20:30Z.
  EXPECT_TRUE(
      daylightAt({"ELLX", luxembourg, at(9, 0)}, {"EDDF", luxembourg, at(11, 0)}).notes.empty());
  const Daylight night =
      daylightAt({"ELLX", luxembourg, at(1, 30)}, {"EDDF", luxembourg, at(22, 30)});
  ASSERT_EQ(night.notes.size(), 2u);
  EXPECT_TRUE(night.notes[0].starts_with("the departure from ELLX, 01:30Z, is before morning"));
  EXPECT_TRUE(night.notes[1].starts_with("the arrival at EDDF, 22:30Z, is after the end"));
  // West of Greenwich the evening falls on the next UTC day, and says so
  // (San Francisco in mid-July: sunset about 03:35Z the day after); an
  // arrival after midnight counts its days from the departure's.
  const nav::GeoPoint sanFrancisco{37.62, -122.38};
  const Daylight west =
      daylightAt({"KSFO", sanFrancisco, at(18, 0)}, {"KMRY", sanFrancisco, at(23, 59) + 2});
  EXPECT_NE(west.cell.find("KSFO: civil twilight 12:"), std::string::npos) << west.cell;
  EXPECT_NE(west.cell.find(", sunset 03:"), std::string::npos) << west.cell;
  EXPECT_NE(west.cell.find("Z+1, civil twilight 04:"), std::string::npos) << west.cell;
  EXPECT_NE(west.cell.find("KMRY: civil twilight 12:"), std::string::npos) << west.cell;
  EXPECT_NE(west.cell.rfind("Z+1; "), std::string::npos) << west.cell;
  EXPECT_TRUE(west.cell.ends_with("Z+2")) << west.cell;
  // At 78 N at midwinter the sun stays more than 6 degrees below the
  // horizon all day.
  const Daylight polar = daylightAt({"ENSB", longyearbyen, at(12, 0, 12, 21)},
                                    {"ENSB", longyearbyen, at(13, 0, 12, 21)});
  ASSERT_EQ(polar.notes.size(), 2u);
  EXPECT_TRUE(polar.notes[0].ends_with("civil twilight does not begin there that day"));
}

}  // namespace
}  // namespace vantorel::flight
