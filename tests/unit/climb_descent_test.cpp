#include "profile/climb_descent.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "geodesy/geodesy.hpp"
#include "nav/units.hpp"

namespace vantorel::profile {
namespace {

constexpr double kNm = nav::kMetresPerNauticalMile;

// A route due north along the meridian, one cruise row per leg of
// `legsNm`, at `feet`.
std::vector<RouteRow> northward(const std::vector<double>& legsNm, double feet) {
  std::vector<RouteRow> rows;
  nav::GeoPoint at{0, 0};
  for (std::size_t i = 0; i < legsNm.size(); ++i) {
    const nav::GeoPoint next =
        geodesy::pointAlong(at, {10, 0}, nav::LegPath::rhumbLine, legsNm[i] * kNm);
    const geodesy::LegMeasure leg = geodesy::measureLeg(at, next, nav::LegPath::rhumbLine);
    std::string from = "P", to = "P";
    from += std::to_string(i);
    to += std::to_string(i + 1);
    rows.push_back({from, to, i, at, next, leg.course, leg.metres, Phase::cruise, feet, feet});
    at = next;
  }
  return rows;
}

ProfileRequest request(double cruiseFeet, std::vector<LevelChange> changes = {}) {
  // Climb at 90 kt and 500 ft/min, descend at 120 kt and 600 ft/min,
  // from and to fields at sea level.
  return {cruiseFeet,
          0,
          0,
          VerticalSpeeds{90, 500},
          VerticalSpeeds{120, 600},
          nav::LegPath::rhumbLine,
          "r",
          std::move(changes)};
}

TEST(ClimbDescent, InStillAirTheTopsAreWhereTheClosedFormPutsThem) {
  // 6,000 ft: the climb takes 12 min at 90 kt (18 nm), the descent 10 min
  // at 120 kt (20 nm).
  const std::vector<RouteRow> legs = northward({60, 40}, 6000);
  const ProfileRequest r = request(6000);
  ASSERT_TRUE(checkProfile(r));
  const auto first = placeRound(legs, r, legs, {});
  ASSERT_TRUE(first) << first.error().message;
  EXPECT_NEAR(first->tops.toc / kNm, 18, 1e-9);
  EXPECT_NEAR(first->tops.tod / kNm, 80, 1e-9);
  EXPECT_FALSE(settled(*first));  // nothing to compare with yet
  ASSERT_EQ(first->rows.size(), 4u);
  const struct {
    const char *from, *to;
    Phase phase;
    double nm, startFeet, endFeet;
  } expected[] = {{"P0", "TOC", Phase::climb, 18, 0, 6000},
                  {"TOC", "P1", Phase::cruise, 42, 6000, 6000},
                  {"P1", "TOD", Phase::cruise, 20, 6000, 6000},
                  {"TOD", "P2", Phase::descent, 20, 6000, 0}};
  for (std::size_t i = 0; i < 4; ++i) {
    const RouteRow& row = first->rows[i];
    SCOPED_TRACE(i);
    EXPECT_EQ(row.from, expected[i].from);
    EXPECT_EQ(row.to, expected[i].to);
    EXPECT_EQ(row.phase, expected[i].phase);
    EXPECT_NEAR(row.metres / kNm, expected[i].nm, 1e-6);
    EXPECT_NEAR(row.startFeet, expected[i].startFeet, 1e-6);
    EXPECT_NEAR(row.endFeet, expected[i].endFeet, 1e-6);
  }
  // The same winds again: the tops do not move, and the round settles.
  const auto second = placeRound(legs, r, first->rows, first->tops);
  ASSERT_TRUE(second);
  EXPECT_EQ(second->movedNm, 0);
  EXPECT_TRUE(settled(*second));
}

TEST(ClimbDescent, AStepClimbsFromItsWaypointWithinItsLeg) {
  // From 4,000 ft to 7,000 ft at P1: 6 min at 90 kt, 9 nm past P1.
  const std::vector<RouteRow> legs = northward({50, 50}, 4000);
  const ProfileRequest r = request(4000, {{1, "P1", 7000}});
  const auto round = placeRound(legs, r, legs, {});
  ASSERT_TRUE(round) << round.error().message;
  ASSERT_EQ(round->tops.steps.size(), 1u);
  EXPECT_NEAR(round->tops.steps[0] / kNm, 59, 1e-9);
  EXPECT_NEAR(round->tops.tod / kNm, 100 - 7000.0 / 600 / 60 * 120, 1e-9);
}

TEST(ClimbDescent, ARefusalOffersAnAltitudeThatFitsWhenFollowed) {
  // 30 nm: 6,000 ft needs 38 nm; the offer, followed, must fit.
  const std::vector<RouteRow> legs = northward({30}, 6000);
  const auto refused = placeRound(legs, request(6000), legs, {});
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error().message,
            "r: the route is too short to climb to 6,000 ft and descend: at most 4,700 ft fits "
            "(--altitude 4700)");
  const std::vector<RouteRow> offered = northward({30}, 4700);
  EXPECT_TRUE(placeRound(offered, request(4700), offered, {}));
  EXPECT_FALSE(placeRound(offered, request(4800), offered, {}));
}

// A descent in the leg a step climb is flown in: the leg alone would take
// a descent to 3,100 ft, but the climb ends 2 nm before the waypoint, and
// the offer must leave the descent clear of it.  Guards an offer of
// 3,100 ft that, followed, was refused as beginning before the climb ends.
TEST(ClimbDescent, AStepsOfferLeavesItClearOfTheChangeBefore) {
  const std::vector<RouteRow> legs = northward({60, 20, 20, 60}, 3000);
  const auto steps = [](double descentFeet) {
    return request(3000, {{1, "P1", 9000}, {2, "P2", descentFeet}});
  };
  const auto refused = placeRound(legs, steps(3000), legs, {});
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error().message,
            "r: the leg to P2 is too short to descend to 3,000 ft: at most 8,400 ft fits "
            "(P2:8400)");
  const auto followed = placeRound(legs, steps(8400), legs, {});
  EXPECT_TRUE(followed) << followed.error().message;
  EXPECT_FALSE(placeRound(legs, steps(8300), legs, {}));
}

TEST(ClimbDescent, ARequestOutsideItsLimitsIsRefusedBeforeAnyRound) {
  const struct {
    ProfileRequest request;
    const char* message;
  } cases[] = {
      {{6000, 6500, 0, VerticalSpeeds{90, 500}, std::nullopt, nav::LegPath::rhumbLine, "r"},
       "r: the departure, at 6,500 ft, is above the cruise altitude, 6,000 ft"},
      {request(120000), "r: the cruise altitude, 120000 ft, is outside -2,000 to 100,000 ft"},
      {request(6000, {{1, "P1", -3000}}),
       "r: the level at P1, -3000 ft, is outside -2,000 to 100,000 ft"},
  };
  for (const auto& c : cases) {
    const auto checked = checkProfile(c.request);
    ASSERT_FALSE(checked) << c.message;
    EXPECT_EQ(checked.error().message, c.message);
  }
}

}  // namespace
}  // namespace vantorel::profile
