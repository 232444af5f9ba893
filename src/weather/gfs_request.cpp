/*
 * Turns a flight's altitudes, points and times into pressure levels, a quarter-degree box and a
 * list of run-and-hour files, then writes these out as a download address or a cache file name.
 * gfsCacheCovers parses back what gfsCacheName wrote, so the two must change together. Times are
 * minutes since 1970 UTC, levels run from the largest pressure to the smallest, and nothing is
 * kept between calls.
 */
#include "weather/gfs_request.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string_view>
#include <type_traits>

#include "nav/atmosphere.hpp"
#include "text/number_format.hpp"
#include "values/instant.hpp"

namespace vantorel::weather {
namespace {

// The 0.25° model's isobaric levels in the troposphere and just above,
// hPa, from the ground up.
constexpr std::array<int, 22> kLevels = {1000, 975, 950, 925, 900, 850, 800, 750, 700, 650, 600,
                                         550,  500, 450, 400, 350, 300, 250, 200, 150, 100, 70};
constexpr std::int64_t kRunMinutes = 6 * 60;
constexpr double kCell = 0.25;

std::string degrees(double value) { return std::string(text::shortest(value).view()); }

// The floor of `minute` / `step`, for minutes before 1970 as after.
std::int64_t floorTo(std::int64_t minute, std::int64_t step) {
  // Division truncates toward zero, so a negative minute with a remainder needs one step more: -1
  // over 360 gives 0, lowered to -1, hence -360, while -720 divides exactly and stays.
  const std::int64_t q = minute / step;
  return (minute % step != 0 && minute < 0 ? q - 1 : q) * step;
}

}  // namespace

// Walks kLevels by falling pressure and returns one unbroken stretch of it, never empty. In the
// ISA 5,000 ft is about 843 hPa and 10,000 ft about 697, so first stops at 850 and last moves past
// 700 to 650. Altitudes beyond the table get its nearest end.
std::vector<int> gfsLevels(double lowestFeet, double highestFeet) {
  const double lowest = nav::pressureAtAltitude(lowestFeet) / 100;    // hPa, the larger
  const double highest = nav::pressureAtAltitude(highestFeet) / 100;  // hPa, the smaller
  std::size_t first = 0;  // the level at or below the lowest altitude
  while (first + 1 < kLevels.size() && kLevels[first + 1] >= lowest) ++first;
  std::size_t last = first;  // the level at or above the highest
  while (last + 1 < kLevels.size() && kLevels[last] > highest) ++last;
  return {kLevels.begin() + static_cast<std::ptrdiff_t>(first),
          kLevels.begin() + static_cast<std::ptrdiff_t>(last) + 1};
}

GfsBox gfsBox(const std::vector<nav::GeoPoint>& points) {
  double south = 90, north = -90;
  double west = 180, east = -180;     // in -180 to 180
  double west360 = 360, east360 = 0;  // in 0 to 360
  for (const nav::GeoPoint& p : points) {
    south = std::min(south, p.latitude);
    north = std::max(north, p.latitude);
    west = std::min(west, p.longitude);
    east = std::max(east, p.longitude);
    const double around = p.longitude < 0 ? p.longitude + 360 : p.longitude;
    west360 = std::min(west360, around);
    east360 = std::max(east360, around);
  }
  // Points at 179 and -179 lie 358 degrees apart in one range but 2 apart, 179 to 181, in the
  // other, so their box becomes 178.75 to 181.25.
  const bool across = east360 - west360 < east - west;
  if (across) west = west360, east = east360;
  // A cell to spare, then out to whole quarter degrees.
  GfsBox box{std::floor((west - kCell) / kCell) * kCell, std::ceil((east + kCell) / kCell) * kCell,
             std::max(-90.0, std::floor((south - kCell) / kCell) * kCell),
             std::min(90.0, std::ceil((north + kCell) / kCell) * kCell)};
  // The spare cell can step past 180: a point at 179.9 gives an east edge of 180.25, cut to 180. A
  // box across 180 keeps its larger east.
  if (!across) {
    box.west = std::max(box.west, -180.0);
    box.east = std::min(box.east, 180.0);
  }
  return box;
}

std::int64_t gfsRunAtOrBefore(std::int64_t minute) { return floorTo(minute, kRunMinutes); }

std::vector<GfsFile> gfsFilesFor(std::int64_t runMinute, std::int64_t first, std::int64_t last) {
  // Flooring matters below zero: a first time 30 minutes before the run gives -1, refused below,
  // where truncation would give hour 0.
  std::int64_t from = floorTo(first - runMinute, 60) / 60;
  std::int64_t to = -floorTo(runMinute - last, 60) / 60;  // the ceiling
  // Beyond 120 hours the model writes every third hour.
  if (from > 120) from -= from % 3;
  if (to > 120 && to % 3 != 0) to += 3 - to % 3;
  if (from < 0 || to > kGfsLastHour) return {};
  std::vector<GfsFile> files;
  // Hours 119 to 121 have their end raised to 123 and yield 119, 120, 123; as 120 is a multiple of
  // 3, the wider step lands on the end exactly.
  for (std::int64_t hour = from; hour <= to; hour += hour >= 120 ? 3 : 1) {
    files.push_back({runMinute, static_cast<int>(hour)});
  }
  return files;
}

std::string gfsUrl(const std::string& base, const GfsFile& file, const std::vector<int>& levels,
                   const GfsBox& box) {
  const values::Instant run = values::instantAt(file.runMinute);
  char folder[64], name[64];
  std::snprintf(folder, sizeof folder, "%%2Fgfs.%04d%02d%02d%%2F%02d%%2Fatmos",
                static_cast<int>(run.year), static_cast<int>(run.month), static_cast<int>(run.day),
                static_cast<int>(run.minute / 60));
  std::snprintf(name, sizeof name, "gfs.t%02dz.pgrb2.0p25.f%03d", static_cast<int>(run.minute / 60),
                file.hour);
  std::string url =
      base + "?dir=" + folder + "&file=" + name + "&var_UGRD=on&var_VGRD=on&var_TMP=on";
  for (const int level : levels) url += "&lev_" + std::to_string(level) + "_mb=on";
  // The filter's longitudes are 0 to 360.
  const auto around = [](double lon) { return lon < 0 ? lon + 360 : lon; };
  // A box from -6.5 to 8.75 goes out as leftlon 353.5 and rightlon 8.75, so left may exceed right.
  url += "&subregion=&leftlon=" + degrees(around(box.west)) +
         "&rightlon=" + degrees(box.east > 180 ? box.east : around(box.east)) +
         "&toplat=" + degrees(box.north) + "&bottomlat=" + degrees(box.south);
  return url;
}

// Needs levels that are not empty and run from the ground up, since the two ends are written as
// bottom and top. The letters mark the box's edges, not hemispheres, so a west edge may be
// negative.
std::string gfsCacheName(const GfsFile& file, const std::vector<int>& levels, const GfsBox& box) {
  const values::Instant run = values::instantAt(file.runMinute);
  char head[64];
  std::snprintf(head, sizeof head, "gfs-%04d%02d%02d%02d-f%03d-%d-%d-", static_cast<int>(run.year),
                static_cast<int>(run.month), static_cast<int>(run.day),
                static_cast<int>(run.minute / 60), file.hour, levels.front(), levels.back());
  return std::string(head)
      .append("W")
      .append(degrees(box.west))
      .append("E")
      .append(degrees(box.east))
      .append("S")
      .append(degrees(box.south))
      .append("N")
      .append(degrees(box.north))
      .append(".grib2");
}

bool gfsCacheCovers(const std::string& name, const GfsFile& file, const std::vector<int>& levels,
                    const GfsBox& box) {
  // The run and hour as made, then the levels and the box: numbers read
  // in fixed notation, so that the box's letter E is no exponent.
  const std::string made = gfsCacheName(file, levels, box);
  // Searching from 4 skips the dash of "gfs-", so the prefix runs through the dash after the hour:
  // "gfs-2026071412-f003-".
  const std::string runAndHour = made.substr(0, made.find('-', made.find('-', 4) + 1) + 1);
  constexpr std::string_view kSuffix = ".grib2";
  if (!name.starts_with(runAndHour) || !name.ends_with(kSuffix)) return false;
  const char* at = name.data() + runAndHour.size();
  const char* const end = name.data() + name.size() - kSuffix.size();
  // Reads one number and steps past the separator that must follow it; a null separator asks
  // instead that the number reach the suffix, so stray text is refused.
  const auto number = [&](auto& value, char after) {
    std::from_chars_result read;
    if constexpr (std::is_same_v<std::remove_reference_t<decltype(value)>, double>) {
      read = std::from_chars(at, end, value, std::chars_format::fixed);
    } else {
      read = std::from_chars(at, end, value);
    }
    if (read.ec != std::errc() ||
        (after == '\0' ? read.ptr != end : read.ptr == end || *read.ptr != after)) {
      return false;
    }
    at = read.ptr + (after == '\0' ? 0 : 1);
    return true;
  };
  int bottom = 0, top = 0;
  double west = 0, east = 0, south = 0, north = 0;
  if (!number(bottom, '-') || !number(top, '-') || at == end || *at++ != 'W' ||
      !number(west, 'E') || !number(east, 'S') || !number(south, 'N') || !number(north, '\0')) {
    return false;
  }
  // Pressure falls with height, so a file of 1000 to 700 covers a request for 850 to 750. Only the
  // end levels are compared, which relies on the file holding the model's levels between them.
  return bottom >= levels.front() && top <= levels.back() && west <= box.west && east >= box.east &&
         south <= box.south && north >= box.north;
}

std::string gfsHourText(int hour) {
  char text[16];
  std::snprintf(text, sizeof text, "f%03d", hour);
  return text;
}

std::string gfsRunText(std::int64_t runMinute) {
  const values::Instant run = values::instantAt(runMinute);
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02dZ", static_cast<int>(run.year),
                static_cast<int>(run.month), static_cast<int>(run.day),
                static_cast<int>(run.minute / 60));
  return text;
}

}  // namespace vantorel::weather
