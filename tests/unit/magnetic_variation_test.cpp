// The World Magnetic Model as --var wmm evaluates it, against NOAA's
// published test values for WMM2025 (WMM2025_TestValues, as redistributed
// with the npm package geomagnetism 0.2.0: date, height in km, latitude,
// longitude, declination, horizontal intensity).
#include "magnetic/magnetic_variation.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <tuple>
#include <variant>

#include "plan/instant.hpp"

namespace vantorel::magnetic {
namespace {

// Rows are filled by position, so the fields' order must stay that of the numbers in kNoaa. As
// each is a double, swapping latitude and longitude here would still compile and would show only
// as wrong results.
struct TestValue {
  // Heights are in kilometres, as in the table, and are converted where the model is called.
  // Declination is in degrees, positive to the east and negative to the west.
  double year, kilometres, latitude, longitude, declination, horizontal;
};

// Ten rows for each half year from 2025.0 to 2029.5, so both the model's start and its change over
// time are exercised. Each date lies inside the range of years that the test below expects of the
// model.
const TestValue kNoaa[] = {
    {2025.0, 28, 89, -121, -99.77, 1504.298146},   {2025.0, 48, 80, -96, -29.91, 2164.285547},
    {2025.0, 54, 82, 87, 54.89, 2302.427342},      {2025.0, 65, 43, 93, 0.50, 24300.764692},
    {2025.0, 51, -33, 109, -5.49, 21838.046477},   {2025.0, 39, -59, -8, -15.75, 14918.115796},
    {2025.0, 3, -50, -103, 27.96, 22106.041373},   {2025.0, 94, -29, -110, 15.74, 24181.990098},
    {2025.0, 66, 14, 143, -0.19, 35003.635649},    {2025.0, 18, 0, 21, 1.29, 29282.246275},
    {2025.5, 6, -36, -137, 20.28, 25353.230658},   {2025.5, 63, 26, 81, 0.51, 34803.980117},
    {2025.5, 69, 38, -144, 12.93, 23096.337032},   {2025.5, 50, -70, -133, 57.21, 16656.709403},
    {2025.5, 8, -52, -75, 14.91, 20005.506364},    {2025.5, 8, -66, 17, -33.14, 18154.870136},
    {2025.5, 22, -37, 140, 9.28, 21688.847590},    {2025.5, 40, -12, -129, 10.76, 29105.866326},
    {2025.5, 44, 33, -118, 11.10, 23678.743422},   {2025.5, 50, -81, -67, 28.13, 18292.842720},
    {2026.0, 74, -57, 3, -22.51, 14362.206593},    {2026.0, 46, -24, -122, 14.01, 26638.500090},
    {2026.0, 69, 23, 63, 1.17, 34565.858527},      {2026.0, 33, -3, -147, 9.71, 30957.666082},
    {2026.0, 47, -72, -22, -6.32, 18392.516222},   {2026.0, 62, -14, 99, -1.43, 33448.275663},
    {2026.0, 83, 86, -46, -30.61, 3000.255301},    {2026.0, 82, -64, 87, -81.74, 13974.248411},
    {2026.0, 34, -19, 43, -14.98, 20212.448819},   {2026.0, 56, -81, 40, -59.77, 17877.818542},
    {2026.5, 14, 0, 80, -3.10, 39489.089663},      {2026.5, 12, -82, -68, 29.79, 18497.480257},
    {2026.5, 44, -46, -42, -11.36, 14140.316272},  {2026.5, 43, 17, 52, 1.19, 36002.676553},
    {2026.5, 64, 10, 78, -1.53, 39441.702532},     {2026.5, 12, 33, -145, 11.96, 24672.289649},
    {2026.5, 12, -79, 115, -137.58, 13023.480845}, {2026.5, 14, -33, -114, 18.12, 24613.183584},
    {2026.5, 19, 29, 66, 2.24, 32749.959268},      {2026.5, 86, -11, 167, 10.24, 33105.255278},
    {2027.0, 37, -66, -5, -17.22, 17159.836500},   {2027.0, 67, 72, -115, 13.73, 5026.868699},
    {2027.0, 44, 22, 174, 6.46, 28867.487799},     {2027.0, 54, 54, 178, 0.63, 20617.099795},
    {2027.0, 57, -43, 50, -48.27, 16833.417225},   {2027.0, 44, -43, -111, 24.31, 22462.470699},
    {2027.0, 12, -63, 178, 57.87, 11720.691727},   {2027.0, 38, 27, -169, 8.48, 26106.758229},
    {2027.0, 61, 59, -77, -16.48, 10884.812802},   {2027.0, 67, -47, -32, -13.52, 12805.786103},
    {2027.5, 8, 62, 53, 19.39, 12997.751893},      {2027.5, 77, -68, -7, -16.19, 17262.817301},
    {2027.5, 98, -5, 159, 7.79, 33857.496691},     {2027.5, 34, -29, -107, 15.64, 24446.053109},
    {2027.5, 60, 27, 65, 1.85, 33079.422542},      {2027.5, 73, -72, 95, -102.64, 13306.747292},
    {2027.5, 96, -46, -85, 17.93, 19914.457641},   {2027.5, 0, -13, -59, -17.49, 22401.493010},
    {2027.5, 16, 66, -178, 0.37, 13821.614337},    {2027.5, 72, -87, 38, -65.44, 16661.696834},
    {2028.0, 49, 20, 167, 5.10, 30251.262453},     {2028.0, 71, 5, -13, -6.47, 28323.200567},
    {2028.0, 95, 14, 65, -0.51, 36933.940251},     {2028.0, 86, -85, -79, 41.09, 16867.459172},
    {2028.0, 30, -36, -64, -4.65, 17398.651081},   {2028.0, 75, 79, 125, -18.59, 2582.332595},
    {2028.0, 21, 6, -32, -14.34, 28453.070088},    {2028.0, 1, -76, -75, 29.87, 19597.635210},
    {2028.0, 45, -46, -41, -11.68, 13897.562372},  {2028.0, 11, -22, -21, -23.24, 13528.270036},
    {2028.5, 28, 54, -120, 15.43, 15286.094495},   {2028.5, 68, -58, 156, 41.57, 9282.943032},
    {2028.5, 39, -65, -88, 29.45, 20609.270068},   {2028.5, 27, -23, 81, -13.27, 25625.329284},
    {2028.5, 11, 34, 0, 1.57, 29089.194286},       {2028.5, 72, -62, 65, -67.87, 17434.847799},
    {2028.5, 55, 86, 70, 67.64, 2370.361097},      {2028.5, 59, 32, 163, 0.15, 28217.204381},
    {2028.5, 65, 48, 148, -9.55, 23693.546804},    {2028.5, 95, 30, 28, 4.56, 29786.406936},
    {2029.0, 95, -60, -59, 8.58, 18095.598879},    {2029.0, 95, -70, 42, -55.06, 18202.660480},
    {2029.0, 50, 87, -154, -73.48, 906.920459},    {2029.0, 58, 32, 19, 4.11, 29434.989012},
    {2029.0, 57, 34, -13, -1.89, 28257.277809},    {2029.0, 38, -76, 49, -64.28, 18412.640681},
    {2029.0, 49, -50, -179, 32.11, 18080.593790},  {2029.0, 90, -55, -171, 38.65, 16416.538468},
    {2029.0, 41, 42, -19, -4.13, 24503.475397},    {2029.0, 19, 46, -22, -5.65, 22632.016516},
    {2029.5, 31, 13, -132, 9.04, 28145.022897},    {2029.5, 93, -2, 158, 7.09, 34067.301020},
    {2029.5, 51, -76, 40, -56.34, 18517.441118},   {2029.5, 64, 22, -132, 10.23, 26014.780783},
    {2029.5, 26, -65, 55, -63.48, 18695.741849},   {2029.5, 66, -21, 32, -14.63, 16100.322907},
    {2029.5, 18, 9, -172, 9.24, 30922.514410},     {2029.5, 63, 88, 26, 36.52, 2539.900024},
    {2029.5, 33, 17, 5, 0.89, 34026.126581},       {2029.5, 77, -18, 138, 4.45, 31847.600506},
};

// Loads the model anew for each caller from the directory compiled in as VANTOREL_MAGNETIC_DATA.
MagneticVariation model() {
  auto loaded = MagneticVariation::load({VANTOREL_MAGNETIC_DATA});
  // ADD_FAILURE rather than FAIL, because FAIL returns without a value and cannot be used in a
  // function that returns one. It records the loader's message but does not leave the function.
  if (const auto* failure = std::get_if<text::Failure>(&loaded)) ADD_FAILURE() << failure->message;
  // After a failed load the variant holds no model, so std::get throws std::bad_variant_access
  // here and the calling test goes no further; the message recorded above says why.
  return std::get<MagneticVariation>(std::move(loaded));
}

TEST(MagneticVariation, AgreesWithNoaasTestValues) {
  const MagneticVariation wmm = model();
  EXPECT_EQ(wmm.minTime(), 2025.0);
  EXPECT_EQ(wmm.maxTime(), 2030.0);
  for (const TestValue& v : kNoaa) {
    // The height is passed in metres: the first row's 28 km becomes 28000.
    const MagneticField field = wmm.at(v.year, {v.latitude, v.longitude}, v.kilometres * 1000);
    // The table gives declination to two decimals, so its own rounding can take up to 0.005 of
    // this tolerance. The difference is a plain one that does not wrap at 180 degrees, which
    // suffices because the table's largest angle is -137.58.
    EXPECT_NEAR(field.declination, v.declination, 0.01)
        << v.year << " " << v.latitude << " " << v.longitude;
    // The tolerance is absolute, so it is strictest in proportion for strong fields: 0.1 is about
    // a 9,000th of the weakest value, 906.92, but about a 390,000th of the strongest, 39489.09.
    EXPECT_NEAR(field.horizontal, v.horizontal, 0.1)
        << v.year << " " << v.latitude << " " << v.longitude;
  }
}

// With two directories given, the message must list both, in the order they were passed and
// separated by a comma.
TEST(MagneticVariation, MissingDataSaysWhereItLooked) {
  auto loaded = MagneticVariation::load({"/nonexistent/a", "/nonexistent/b"});
  // An ASSERT, because std::get on the next line would throw if a model had been loaded.
  ASSERT_TRUE(std::holds_alternative<text::Failure>(loaded));
  EXPECT_EQ(std::get<text::Failure>(loaded).message,
            "the World Magnetic Model's data (wmm2025.wmm and .wmm.cof) is not in "
            "/nonexistent/a, /nonexistent/b; set VANTOREL_MAGNETIC_PATH to its directory");
}

TEST(MagneticVariation, CellsRoundToATenthAHalfAwayFromZero) {
  // 13.25 and -4.25 are exact in binary, so they are true halves: rounding half to even would give
  // 13.2 and 4.2 instead. The letter follows the rounded value, so -0.04 becomes 0.0E, never 0.0W,
  // and so does negative zero.
  const struct {
    double degrees;
    const char* cell;
  } cases[] = {{13.24, "13.2E"}, {13.25, "13.3E"}, {-4.25, "4.3W"},    {-0.04, "0.0E"},
               {0, "0.0E"},      {-0.0, "0.0E"},   {179.96, "180.0E"}, {-99.77, "99.8W"}};
  for (const auto& c : cases) EXPECT_EQ(variationCell(c.degrees), c.cell) << c.degrees;
}

TEST(FlightTime, InstantsAndFractionalYears) {
  // A date without a time counts from 00:00, so 1 January is exactly the whole year.
  EXPECT_EQ(plan::fractionalYear(*plan::parseInstant("2025-01-01").value), 2025.0);
  // 2 July is 182 days after 1 January in a common year; with noon that makes 182.5 / 365 = 0.5.
  EXPECT_EQ(plan::fractionalYear(*plan::parseInstant("2025-07-02T12:00Z").value), 2025.5);
  // The leap day moves the middle to midnight: 183 / 366 = 0.5. Dividing by a fixed 365 would miss
  // it.
  EXPECT_EQ(plan::fractionalYear(*plan::parseInstant("2028-07-02T00:00Z").value),
            2028.5);  // a leap year
  // The minute counts from the start of the day, not of the hour: 23:59 is 1439.
  EXPECT_EQ(plan::parseInstant("2029-12-31T23:59Z").value->minute, 23 * 60 + 59);
  EXPECT_EQ(plan::parseInstant("2029-12-31t23:59z").value->minute,
            23 * 60 + 59);  // ISO 8601 allows
  // Minutes since 1970 and back, across a leap day and before the epoch.
  const struct {
    plan::Instant at;
    // Negative before 1970: the last minute of 1969 is -1. The 2026 row is 20648 days * 1440 + 720
    // minutes = 29733840.
    std::int64_t minutes;
  } epochs[] = {{{1970, 1, 1, 0}, 0},
                {{2026, 7, 14, 720}, 29733840},
                {{1969, 12, 31, 1439}, -1},
                {{1600, 2, 29, 1439}, -194515201}};
  for (const auto& c : epochs) {
    EXPECT_EQ(plan::minutesSinceEpoch(c.at), c.minutes) << c.minutes;
    // The way back must round down to the day, not toward zero: -1 is minute 1439 of the day
    // before the epoch, not minute -1 of 1 January 1970.
    const plan::Instant back = plan::instantAt(c.minutes);
    EXPECT_EQ(std::tuple(back.year, back.month, back.day, back.minute),
              std::tuple(c.at.year, c.at.month, c.at.day, c.at.minute))
        << c.minutes;
  }
  // A time is taken only with its Z, so a missing zone, an offset such as +01 and another letter
  // are each refused, as are a blank in place of the T, 24:00, undashed or one-digit parts, and 29
  // February in a common year.
  for (const char* bad :
       {"2025-02-29", "2025-13-01", "2025-01-01T24:00Z", "2025-01-01T10:00", "2025-1-01",
        "20250101", "2025-01-01T10:00+01", "2025-01-01 10:00Z", "2025-01-01T10:00Y", ""}) {
    EXPECT_FALSE(plan::parseInstant(bad).value) << bad;
  }
}

}  // namespace
}  // namespace vantorel::magnetic
