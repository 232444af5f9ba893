// The profile picture before it is drawn: what the table's rows give (the
// planned line, its tops and steps, the terrain pieces, the safe altitudes
// and the airspace bands) and how the scene places them.
#include "sideview/side_view.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "sideview/scene.hpp"
#include "sideview/svg.hpp"

namespace vantorel::sideview {
namespace {

table::PlannedLeg legOf(std::string from, std::string name, float distance,
                        std::optional<float> altitude, std::optional<table::Phase> phase = {},
                        std::vector<std::string> carried = {}) {
  table::PlannedLeg leg{};
  leg.from = std::move(from);
  leg.name = std::move(name);
  leg.distance = distance;
  leg.altitude = altitude;
  leg.phase = phase;
  leg.carried = std::move(carried);
  return leg;
}

TEST(AirspaceBands, ReadEachEntryOfTheColumnInTheTablesUnit) {
  // Two entries; in km the miles are 1.852 times as many.
  const auto bands =
      airspaceBands("D MUNICH CTR (GND-3500ft, 2.1-7.4 nm); C TMA (FL65-UNL, 0-1.5 nm)", 10, 1000);
  ASSERT_EQ(bands.size(), 2u);
  EXPECT_DOUBLE_EQ(bands[0].from, 10 + 2.1 * 1.852);
  EXPECT_DOUBLE_EQ(bands[0].to, 10 + 7.4 * 1.852);
  EXPECT_TRUE(bands[0].lower.aboveGround);
  EXPECT_EQ(bands[0].upper.feet, 3500);
  EXPECT_EQ(bands[0].label, "D MUNICH CTR GND-3500ft");
  EXPECT_EQ(bands[1].lower.feet, 6500);
  EXPECT_TRUE(bands[1].upper.unlimited);
}

TEST(AirspaceBands, PassOverWhatCannotBeRead) {
  // A name with brackets of its own still reads; damaged entries do not.
  const auto bands = airspaceBands(
      "R AREA (WEST) (1000ft AGL-FL95, 0-2 nm); X (NOWHERE); D B (GND-?, 1-2 nm)", 0, 1852);
  ASSERT_EQ(bands.size(), 1u);
  EXPECT_EQ(bands[0].label, "R AREA (WEST) 1000ft AGL-FL95");
  EXPECT_TRUE(bands[0].lower.aboveGround);
  EXPECT_EQ(bands[0].lower.feet, 1000);
}

TEST(AirspaceBands, WhatIsSaidOfAnAirspaceBetweenItsLimitsAndItsDistances) {
  // Its activation, and whether it is placed, come before the distances:
  // an airspace not placed is kept apart, and drawn hatched.
  const auto bands = airspaceBands(
      "R PARK (GND-1000ft AGL, active MON-FRI 0700-1600, not placed, 0.0-2.5 nm); "
      "D CTR (GND-3500ft, active 2026-07-14T06:00Z/2026-07-14T18:00Z, 1-2 nm)",
      0, 1852);
  ASSERT_EQ(bands.size(), 2u);
  EXPECT_EQ(bands[0].label, "R PARK GND-1000ft AGL");
  EXPECT_FALSE(bands[0].placed);
  EXPECT_DOUBLE_EQ(bands[0].to, 2.5);
  EXPECT_TRUE(bands[1].placed);
  EXPECT_DOUBLE_EQ(bands[1].from, 1);
  SideViewBuilder builder({"airspace"}, values::DistanceUnit::nm);
  builder.add(legOf("A", "B", 10, 4500, table::Phase::cruise,
                    {"R PARK (GND-1000ft AGL, not placed, 0-5 nm)"}));
  const Scene scene = sceneOf(builder.profile(), 720, 360, 9);
  const auto hatched = std::count_if(scene.shapes.begin(), scene.shapes.end(),
                                     [](const SceneShape& shape) { return shape.hatched; });
  EXPECT_EQ(hatched, 1);
  EXPECT_NE(svgOf(scene).find("<pattern id=\"hatch1\""), std::string::npos);
}

TEST(SideViewBuilder, PlansTheLineFromEachRowsStartAndMarksTopsAndSteps) {
  SideViewBuilder builder({"safe_ft", "airspace"}, values::DistanceUnit::nm);
  table::PlannedLeg climb = legOf("A", "TOC", 10, 4500, table::Phase::climb, {"", ""});
  climb.startAltitude = 500;
  climb.terrainProfile = "900 - 1200";
  builder.add(climb);
  builder.add(
      legOf("TOC", "B", 20, 4500, table::Phase::cruise, {"3000", "D ZONE (GND-5000ft, 15-20 nm)"}));
  builder.add(
      legOf("B", "C", 10, 4500, table::Phase::cruise, {"3000", "D ZONE (GND-5000ft, 0-3 nm)"}));
  // A table without phases: a change of level is a step at its start.
  builder.add(legOf("C", "D", 5, 6500));
  const SideView& p = builder.profile();
  EXPECT_DOUBLE_EQ(p.length, 45);
  ASSERT_EQ(p.planned.size(), 1u);
  EXPECT_EQ(p.planned[0].front().feet, 500);
  EXPECT_EQ(p.planned[0].back().feet, 6500);
  ASSERT_EQ(p.marks.size(), 5u);
  EXPECT_EQ(p.marks[0].name, "A");
  EXPECT_EQ(p.marks[1].kind, SideViewMark::Kind::top);
  EXPECT_EQ(p.marks[3].kind, SideViewMark::Kind::step);  // C, where 6,500 ft starts
  ASSERT_EQ(p.terrain.size(), 3u);
  EXPECT_FALSE(p.terrain[1].feet);
  EXPECT_DOUBLE_EQ(p.terrain[2].from, 20.0 / 3);
  EXPECT_EQ(p.safe.size(), 2u);
  // The zone on from one row into the next is one band.
  ASSERT_EQ(p.airspace.size(), 1u);
  EXPECT_DOUBLE_EQ(p.airspace[0].from, 25);
  EXPECT_DOUBLE_EQ(p.airspace[0].to, 33);
}

TEST(SideViewBuilder, HasNothingToDrawWithoutAltitudes) {
  SideViewBuilder builder({}, values::DistanceUnit::nm);
  builder.add(legOf("A", "B", 10, std::nullopt));
  EXPECT_FALSE(builder.profile().drawable());
}

TEST(ProfileScene, NamesTheDepartureAndDestinationWhenCheckpointsCrowd) {
  // Twenty checkpoints a tenth of a mile apart on a long leg's end: most
  // give way, never the first or the last.
  SideViewBuilder builder({}, values::DistanceUnit::nm);
  builder.add(legOf("DEP", "P0", 100, 3000));
  for (int k = 1; k < 20; ++k) {
    std::string from = "P", to = "P";
    from += std::to_string(k - 1);
    to += std::to_string(k);
    builder.add(legOf(from, to, 0.1f, 3000));
  }
  const Scene scene = sceneOf(builder.profile(), 400, 200, 8);
  std::vector<std::string> names;
  for (const SceneText& text : scene.texts) {
    if (text.vertical) names.push_back(text.text);
    EXPECT_GE(text.size, 8);  // the card's least type
  }
  ASSERT_GE(names.size(), 2u);
  EXPECT_EQ(names.front(), "DEP");
  EXPECT_EQ(names.back(), "P19");
  EXPECT_LT(names.size(), 6u);
}

TEST(ProfileScene, NoLabelLiesOnAnotherOnARealSizedRoute) {
  // 39 legs crossing 80 airspaces at two levels: the labels once printed
  // dozens deep on one another.  Whatever the measure of the text, each
  // label is clear of every other, as that measure has it; those with no
  // room are numbers, named in the legend.
  SideViewBuilder builder({"airspace"}, values::DistanceUnit::nm);
  for (int k = 0; k < 39; ++k) {
    std::string zones;
    for (int z = 0; z < 2 + k % 4; ++z) {
      if (!zones.empty()) zones += "; ";
      zones += std::string(1, "CDR"[z % 3]) + " ZONE " + std::to_string(2 * k + z) + " (" +
               (z % 2 != 0 ? "GND" : "2500ft") + "-FL" + std::to_string(65 + 10 * z) + ", " +
               std::to_string(z) + ".0-5." + std::to_string(z) + " nm)";
    }
    builder.add(legOf("P" + std::to_string(k), "P" + std::to_string(k + 1), 5.8f,
                      k % 10 < 5 ? 4500 : 8000, table::Phase::cruise, {zones}));
  }
  const auto wide = [](std::string_view text, double size, bool bold) {
    return estimatedWidth(text, size, bold) * 1.3;
  };
  for (const TextWidth& measure : {TextWidth(estimatedWidth), TextWidth(wide)}) {
    const Scene scene = sceneOf(builder.profile(), 720, 360, 9, measure);
    std::vector<std::array<double, 4>> boxes;
    std::vector<std::string> texts;
    std::size_t legend = 0;
    for (const SceneText& t : scene.texts) {
      if (t.vertical) continue;
      const double w = measure(t.text, t.size, t.bold);
      const double x0 = t.anchor == SceneText::Anchor::start ? t.x
                        : t.anchor == SceneText::Anchor::end ? t.x - w
                                                             : t.x - w / 2;
      boxes.push_back({x0, t.y - t.size / 2, x0 + w, t.y + t.size / 2});
      texts.push_back(t.text);
      if (t.text.find("  ") != std::string::npos) ++legend;
    }
    for (std::size_t a = 0; a < boxes.size(); ++a) {
      for (std::size_t b = a + 1; b < boxes.size(); ++b) {
        const bool overlap = boxes[a][0] < boxes[b][2] && boxes[b][0] < boxes[a][2] &&
                             boxes[a][1] < boxes[b][3] && boxes[b][1] < boxes[a][3];
        EXPECT_FALSE(overlap) << texts[a] << " | " << texts[b];
      }
    }
    EXPECT_GT(legend, 0u);  // far more labels than room: some are numbered
  }
}

}  // namespace
}  // namespace vantorel::sideview
