// What --winds gfs asks of NOAA's filter: the levels, the box, the run and
// hours, the address and the cache's name, as pure functions of a flight.
#include "weather/gfs_request.hpp"

#include <gtest/gtest.h>

#include "values/instant.hpp"
#include "weather/gfs_check.hpp"

namespace vantorel::weather {
namespace {

std::int64_t at(const char* instant) {
  return values::minutesSinceEpoch(*values::parseInstant(instant));
}

TEST(GfsRequest, LevelsAreTheOnesAroundTheFlight) {
  const struct {
    double low, high;
    std::vector<int> levels;
  } cases[] = {
      {4500, 4500, {900, 850}},   // 859 hPa in the ISA
      {0, 0, {1000}},             // the lowest the model has, below sea level too
      {-1000, 500, {1000, 975}},  //
      {1000, 9500, {1000, 975, 950, 925, 900, 850, 800, 750, 700}},
      {4500, 4900, {900, 850, 800}},  // 859 to 845 hPa
      {60000, 60000, {100, 70}},      // above the model's top level asked: its top
  };
  for (const auto& c : cases) {
    EXPECT_EQ(gfsLevels(c.low, c.high), c.levels) << c.low << " to " << c.high;
  }
}

TEST(GfsRequest, TheBoxHasACellToSpareAndCrosses180WhenNarrower) {
  const GfsBox rhine = gfsBox({{50.3667, 7.15}, {50.7833, 7.6167}});
  EXPECT_EQ(rhine.west, 6.75);
  EXPECT_EQ(rhine.east, 8.0);
  EXPECT_EQ(rhine.south, 50.0);
  EXPECT_EQ(rhine.north, 51.25);
  // Fiji to Samoa: 178E to 172W, asked as 177.75 to 188.25 east.
  const GfsBox pacific = gfsBox({{-17.75, 178.0}, {-13.8, -172.0}});
  EXPECT_EQ(pacific.west, 177.75);
  EXPECT_EQ(pacific.east, 188.25);
  // Near a pole the box stops at it.
  EXPECT_EQ(gfsBox({{89.9, 0}, {89.8, 10}}).north, 90);
}

TEST(GfsRequest, RunsAndHours) {
  EXPECT_EQ(gfsRunAtOrBefore(at("2026-07-14T17:59Z")), at("2026-07-14T12:00Z"));
  EXPECT_EQ(gfsRunAtOrBefore(at("2026-07-14T18:00Z")), at("2026-07-14T18:00Z"));
  const std::int64_t run = at("2026-07-14T12:00Z");
  const auto hours = [&](const char* first, const char* last) {
    std::vector<int> h;
    for (const GfsFile& f : gfsFilesFor(run, at(first), at(last))) h.push_back(f.hour);
    return h;
  };
  EXPECT_EQ(hours("2026-07-14T14:30Z", "2026-07-14T14:30Z"), (std::vector<int>{2, 3}));
  EXPECT_EQ(hours("2026-07-14T14:00Z", "2026-07-14T15:10Z"), (std::vector<int>{2, 3, 4}));
  // Beyond 120 hours, every third: 121:30 lies between 120 and 123.
  EXPECT_EQ(hours("2026-07-19T13:30Z", "2026-07-19T13:30Z"), (std::vector<int>{120, 123}));
  // The run's last hour, and one minute beyond it; a time before the run.
  EXPECT_EQ(hours("2026-07-30T12:00Z", "2026-07-30T12:00Z"), (std::vector<int>{384}));
  EXPECT_TRUE(hours("2026-07-30T12:01Z", "2026-07-30T12:01Z").empty());
  EXPECT_TRUE(hours("2026-07-14T11:59Z", "2026-07-14T12:00Z").empty());
}

TEST(GfsRequest, TheAddressAndTheCachesName) {
  const GfsFile file{at("2026-07-14T06:00Z"), 9};
  const GfsBox box{177.75, 188.25, -18.25, -13.5};
  EXPECT_EQ(
      gfsUrl("https://nomads.ncep.noaa.gov/cgi-bin/filter_gfs_0p25.pl", file, {900, 850}, box),
      "https://nomads.ncep.noaa.gov/cgi-bin/filter_gfs_0p25.pl?dir=%2Fgfs.20260714%2F06%2F"
      "atmos&file=gfs.t06z.pgrb2.0p25.f009&var_UGRD=on&var_VGRD=on&var_TMP=on&lev_900_mb=on"
      "&lev_850_mb=on&subregion=&leftlon=177.75&rightlon=188.25&toplat=-13.5&bottomlat=-18.25");
  EXPECT_EQ(gfsCacheName(file, {900, 850}, box),
            "gfs-2026071406-f009-900-850-W177.75E188.25S-18.25N-13.5.grib2");
  // West of 0, in the filter's 0 to 360.
  EXPECT_TRUE(gfsUrl("x", file, {850}, {-10, -5, 0, 1})
                  .ends_with("&subregion=&leftlon=350&rightlon=355&toplat=1&bottomlat=0"));
}

// A cached file over a larger box, or more levels, serves; one that misses
// a level, a corner, the run or the hour does not.
TEST(GfsRequest, ACachedFileCoversTheSameRunAndHourOverALargerBox) {
  const GfsFile file{at("2026-07-14T12:00Z"), 3};
  const GfsBox box{6.75, 8.5, 49.75, 51.25};
  const std::vector<int> levels{900, 850};
  EXPECT_TRUE(gfsCacheCovers(gfsCacheName(file, levels, box), file, levels, box));
  EXPECT_TRUE(gfsCacheCovers("gfs-2026071412-f003-1000-700-W5E9S49N52.grib2", file, levels, box));
  for (const char* name : {"gfs-2026071412-f003-875-700-W5E9S49N52.grib2",
                           "gfs-2026071412-f003-1000-875-W5E9S49N52.grib2",
                           "gfs-2026071412-f003-1000-700-W7E9S49N52.grib2",
                           "gfs-2026071412-f003-1000-700-W5E9S49N51.grib2",
                           "gfs-2026071406-f009-1000-700-W5E9S49N52.grib2",
                           "gfs-2026071412-f004-1000-700-W5E9S49N52.grib2",
                           "gfs-2026071412-f003-1000-700-W5E9S49N52.grib2.part",
                           "joined-5-gfs-2026071412-f003-1000-700-W5E9S49N52.grib2"}) {
    EXPECT_FALSE(gfsCacheCovers(name, file, levels, box)) << name;
  }
}

// A file fetched or cached holds what was asked, or is said not to: the
// run, each quantity from the lowest level asked to the highest, all
// three at each level it has, and a grid over the box (across the prime
// meridian and 180, and round the earth).
TEST(GfsFile, HoldsTheRunTheLevelsAndTheBoxAsked) {
  const GfsFile file{at("2026-07-14T12:00Z"), 3};
  const std::int64_t valid = file.runMinute + 180;
  const auto stampsOn = [&](Grid grid, std::vector<double> hPa, std::int64_t run) {
    GribStamps stamps{grid, {}};
    for (const double level : hPa) {
      for (const char kind : {'u', 'v', 't'})
        stamps.fields.push_back({kind, level * 100, run, valid});
    }
    return stamps;
  };
  const Grid europe{11, 11, 53, 5, 48, 10, 0, 0, 0};
  const Grid acrossGreenwich{9, 5, 52, 358, 51, 2, 0, 0, 0};
  const Grid world{1440, 721, 90, 0, -90, 359.75, 0, 0, 0};
  const GfsBox box{6.5, 8.75, 49.25, 51};
  const struct {
    GribStamps stamps;
    GfsBox box;
    std::string failure;  // empty: held
  } cases[] = {
      {stampsOn(europe, {1000, 850, 700}, file.runMinute), box, ""},
      {stampsOn(europe, {900, 850}, file.runMinute), box, ""},
      {stampsOn(europe, {850, 700}, file.runMinute), box,
       "f: it has no u at or below 900 hPa valid 2026-07-14T15:00Z (hour f003)"},
      {stampsOn(europe, {1000, 900}, file.runMinute), box,
       "f: it has no u at or above 850 hPa valid 2026-07-14T15:00Z (hour f003)"},
      {stampsOn(europe, {1000, 850}, file.runMinute - 4 * 24 * 60), box,
       "f: it holds the run of 2026-07-10 12Z, not the run of 2026-07-14 12Z asked for"},
      {stampsOn(europe, {1000, 850}, file.runMinute),
       {4.5, 8.75, 49.25, 51},
       "f: its grid does not cover the flight's box"},
      {stampsOn(europe, {1000, 850}, file.runMinute),
       {6.5, 8.75, 47.75, 51},
       "f: its grid does not cover the flight's box"},
      {stampsOn(acrossGreenwich, {1000, 850}, file.runMinute), {-1.5, 1.75, 51.25, 51.75}, ""},
      {stampsOn(acrossGreenwich, {1000, 850}, file.runMinute),
       {-1.5, 2.25, 51.25, 51.75},
       "f: its grid does not cover the flight's box"},
      {stampsOn(world, {1000, 850}, file.runMinute), {179.5, 180.5, -10, 10}, ""},
      {stampsOn(world, {1000, 850}, file.runMinute), {-180, -179, -10, 10}, ""},
  };
  for (const auto& c : cases) {
    const auto held = gfsFileHolds(c.stamps, file, {900, 850}, c.box, "f");
    EXPECT_EQ(held ? std::string() : held.error().message, c.failure);
  }
  GribStamps noT = stampsOn(europe, {1000, 850, 700}, file.runMinute);
  noT.fields.erase(noT.fields.begin() + 5);  // t at 850 hPa
  const auto held = gfsFileHolds(noT, file, {900, 850}, box, "f");
  ASSERT_FALSE(held);
  EXPECT_EQ(held.error().message,
            "f: it has u but no t at 850 hPa valid 2026-07-14T15:00Z (hour f003)");
}

}  // namespace
}  // namespace vantorel::weather
