// The four files of navigation data as X-Plane 11 and 12 write them
// (earth_fix.dat, earth_nav.dat, earth_awy.dat, apt.dat) and in the older
// versions FlightGear ships (fix.dat, nav.dat, awy.dat, apt.dat), each
// read from end to end once, keeping only what `wanted` asks for.  The
// version is the number that starts the line after the origin ("I" or
// "A", a blank line, or none), whatever text follows it; a file that does
// not begin so is refused, not being such data at all.  A row of use that
// cannot be read is passed over and counted.  An ident is whatever its
// field holds; a name not in UTF-8 is read as Latin-1 (Windows-1252).
// Every ident read is shown to wanted.sight, for the near idents of an
// unknown one.
#pragma once

#include <cstddef>
#include <vector>

#include "navdata/data_lines.hpp"
#include "navdata/places.hpp"
#include "navdata/wanted.hpp"
#include "text/diagnostics.hpp"

namespace vantorel::navdata {

// What a file gave: the rows kept, and how many rows were of use but
// could not be read (a field missing, a place out of range), passed over.
template <typename T>
struct FileRead {
  std::vector<T> kept;
  std::size_t passedOver = 0;
  std::size_t firstPassedOver = 0;  // the line of the first, from 1

  void passOver(std::size_t line) {
    if (passedOver++ == 0) firstPassedOver = line;
  }
};

template <typename T>
using FileResult = text::Result<FileRead<T>>;

// Fixes: "lat lon ident airport-or-ENRT region type [name]" (1100 and
// later), "lat lon ident" (600).
FileResult<NavPoint> readFixes(DataLines& lines, Wanted& wanted);

// NDBs (row code 2), VORs (3) and DMEs (12, 13): "code lat lon elevation
// frequency range variation ident airport-or-ENRT region name..." (1100
// and later), without the airport and region (810).  Other rows (the ILS,
// markers, approach paths) are passed over.
FileResult<NavPoint> readNavaids(DataLines& lines, Wanted& wanted);

// Airway segments of the wanted airways: "ident region type ident region
// type direction level base top name[-name...]" (1100), "ident lat lon
// ident lat lon level base top name[-name...]" (640).  Each end's ident is
// added to `wanted`.
FileResult<AirwaySegment> readAirways(DataLines& lines, Wanted& wanted);

// Airports, seaplane bases and heliports (row codes 1, 16, 17): the
// header "code elevation - - ident name...", found by its ident or by its
// "1302 icao_code"; placed at its "1302 datum_lat" and "datum_lon", else
// at the middle of its first runway's two ends (row 100, water 101; 10 in
// version 810 gives the middle itself), else at its first helipad (102).
// An airport with none of these is left out.
FileResult<NavPoint> readAirports(DataLines& lines, Wanted& wanted);

// A 1° sector's minimum off-route altitude: its south-west corner, whole
// degrees, and the MORA in hundreds of feet.
struct MoraSector {
  int south, west;
  int hundreds;
};

// The grid of minimum off-route altitudes (earth_mora.dat, 1150 and
// later): rows of "lat lon" (the first sector's south-west corner) and the
// MORAs, in hundreds of feet, of the sectors from it eastward, as many as
// the row gives (30 in X-Plane's files).  A value that is not a number is
// a sector without one; a row whose corner cannot be read is passed over.
FileResult<MoraSector> readMora(DataLines& lines, Wanted& wanted);

}  // namespace vantorel::navdata
