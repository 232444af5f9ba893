// The log's fuel figures before its rows: those given, else the aircraft
// file's (a Cessna 172's, whose figures the file states), the rows' fuel
// after taxi, and the alternate the fuel block counts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "log/alternate_logs.hpp"
#include "log/fuel_setup.hpp"

namespace vantorel::log {
namespace {

const std::string kC172 = std::string(VANTOREL_FIXTURES) + "/aircraft/c172.lnmperf";

TEST(FuelSetup, GivenFiguresOverTheAircraftFilesOverNone) {
  const auto none = fuelSetup({});
  ASSERT_TRUE(none);
  EXPECT_FALSE(none->block);
  EXPECT_EQ(none->settings.taxi, 0);
  EXPECT_EQ(none->cruiseRate, std::nullopt);

  // The file's TaxiFuelLbsGal 1.1, ContingencyFuelPercent 5 and
  // ReserveFuelLbsGal 6.4, in gallons; its usable 53 bounds the fuel.
  const auto file = fuelSetup({kC172, 35, {}, {}, {}, {}});
  ASSERT_TRUE(file) << file.error().message;
  EXPECT_TRUE(file->block);
  EXPECT_EQ(file->settings.taxi, 1.1f);
  EXPECT_EQ(file->settings.contingencyPercent, 5.0f);
  EXPECT_EQ(file->settings.reserveFuel, 6.4f);
  EXPECT_EQ(file->settings.onBoard, 35.0f);
  EXPECT_EQ(file->settings.unit, "gal");
  EXPECT_EQ(file->aircraft, "Cessna 172S Skyhawk");
  EXPECT_TRUE(file->cruiseRate);

  // A reserve given as a time replaces the file's fuel reserve whole.
  const auto given = fuelSetup({kC172, 35, 2, 10, {}, 45});
  ASSERT_TRUE(given);
  EXPECT_EQ(given->settings.taxi, 2.0f);
  EXPECT_EQ(given->settings.contingencyPercent, 10.0f);
  EXPECT_EQ(given->settings.reserveFuel, 0.0f);
  EXPECT_EQ(given->settings.reserveMinutes, 45);

  // One figure alone asks for the block.
  EXPECT_TRUE(fuelSetup({{}, {}, 1, {}, {}, {}})->block);
}

TEST(FuelSetup, MoreFuelThanTheAircraftHoldsIsAUsageError) {
  EXPECT_TRUE(fuelSetup({kC172, 53, {}, {}, {}, {}}));  // at the limit
  const auto over = fuelSetup({kC172, 53.5f, {}, {}, {}, {}});
  ASSERT_FALSE(over);
  EXPECT_EQ(over.error().status, text::kUsageError);
  EXPECT_EQ(over.error().message,
            "--fuel 53.5 is more than the aircraft's usable fuel, 53 gal (UsableFuelLbsGal of " +
                kC172 + ")");
}

TEST(FuelSetup, TheRowsStartFromWhatTaxiLeavesAndKeepTheReserve) {
  FuelSettings fuel;
  fuel.taxi = 1.1f;
  fuel.reserveFuel = 6.4f;
  const LogSettings withoutFuel = withFuel({}, std::nullopt, fuel);
  EXPECT_EQ(withoutFuel.fuelOnBoard, std::nullopt);
  const LogSettings onBoard = withFuel({}, 35, fuel);
  EXPECT_EQ(onBoard.fuelOnBoard, 33.9f);  // 35 - 1.1 at working precision, as a float
  EXPECT_EQ(onBoard.reserveFuel, 6.4f);
  fuel.reserveMinutes = 45;  // then checked against each leg's own rate
  EXPECT_EQ(withFuel({}, 35, fuel).reserveFuel, 0.0f);
  EXPECT_EQ(withFuel({}, 35, fuel).reserveMinutes, 45);
}

TEST(AlternateLogs, TheFuelBlockCountsTheFarthestByFuel) {
  const auto alternate = [](std::optional<float> fuel) {
    AlternateLog log;
    log.total.fuelUsed = fuel;
    return log;
  };
  std::vector<AlternateLog> alternates;
  EXPECT_EQ(farthestAlternate(alternates), std::nullopt);
  alternates.push_back(alternate(2.3f));
  alternates.push_back(alternate(4.1f));
  alternates.push_back(alternate(3.0f));
  EXPECT_EQ(farthestAlternate(alternates), 1u);

  FuelSetup fuel;
  fuel.settings.contingencyPercent = 10;
  LogTotal total{};
  total.fuelUsed = 10;
  EXPECT_FALSE(withFuelBlock(total, fuel, 8, alternates).fuel);  // no block asked for
  fuel.block = true;
  const LogTotal blocked = withFuelBlock(total, fuel, 8, alternates);
  ASSERT_TRUE(blocked.fuel);
  EXPECT_EQ(blocked.fuel->alternate, 4.1f);
  EXPECT_EQ(blocked.fuel->farthestAlternate, 1u);
  EXPECT_EQ(blocked.fuel->minimum, 15.1f);  // 10 + 1 contingency + 4.1

  alternates.push_back(alternate(std::nullopt));  // a fuel not known: none counted
  EXPECT_EQ(farthestAlternate(alternates), std::nullopt);
  EXPECT_EQ(withFuelBlock(total, fuel, 8, alternates).fuel->alternate, std::nullopt);
}

}  // namespace
}  // namespace vantorel::log
