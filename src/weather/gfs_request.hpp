// What a flight asks of NOAA's GFS 0.25° GRIB filter: the isobaric levels
// around its altitudes, the box around its route, the runs and forecast
// hours that cover its times, each request's address and its file's name
// in the cache.  Pure functions of the flight.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "nav/geo_point.hpp"

namespace vantorel::weather {

// The model's address when VANTOREL_GFS_URL gives none.
inline constexpr const char* kGfsFilter = "https://nomads.ncep.noaa.gov/cgi-bin/filter_gfs_0p25.pl";
// How far ahead a run forecasts, hours; and how many runs back a missing
// one falls back to.
inline constexpr int kGfsLastHour = 384;
inline constexpr int kGfsRunsBack = 4;

// A box of whole quarter degrees: west to east (east may be above 180, a
// box across 180 in the filter's 0 to 360 longitudes), south to north.
struct GfsBox {
  double west, east, south, north;
};

// A run (UTC, minutes since 1970, on 00, 06, 12 or 18) and a forecast
// hour of it.
struct GfsFile {
  std::int64_t runMinute;
  int hour;
};

// The levels (hPa) from the one at or below `lowestFeet` to the one at or
// above `highestFeet`, pressure altitudes in the ISA, among the model's.
std::vector<int> gfsLevels(double lowestFeet, double highestFeet);

// The box around `points`, with at least a grid cell (0.25°) to spare on
// every side; across 180 when that box is the narrower.
GfsBox gfsBox(const std::vector<nav::GeoPoint>& points);

// The run at or before `minute`: its 00, 06, 12 or 18 UTC.
std::int64_t gfsRunAtOrBefore(std::int64_t minute);

// The files of run `runMinute` that cover `first` to `last` (minutes): the
// whole hours from the one at or before the first to the one at or after
// the last; empty when the run does not forecast that far or that early.
std::vector<GfsFile> gfsFilesFor(std::int64_t runMinute, std::int64_t first, std::int64_t last);

// The filter's address for one file: its run's folder and file, u, v and
// t at the levels, the box.
std::string gfsUrl(const std::string& base, const GfsFile& file, const std::vector<int>& levels,
                   const GfsBox& box);

// The file's name in the cache: "gfs-2026071412-f003-1000-700-W6.5E8.75S49.25N51.grib2".
std::string gfsCacheName(const GfsFile& file, const std::vector<int>& levels, const GfsBox& box);

// Whether the cached file named `name` (as gfsCacheName makes them) holds
// `file` at every one of `levels` and over all of `box`: the same run and
// hour, a box around it and the levels from the lowest asked to the
// highest.
bool gfsCacheCovers(const std::string& name, const GfsFile& file, const std::vector<int>& levels,
                    const GfsBox& box);

// "f003": a forecast hour as the model's files name it.
std::string gfsHourText(int hour);

// "2026-07-14 12Z": how a note names a run.
std::string gfsRunText(std::int64_t runMinute);

}  // namespace vantorel::weather
