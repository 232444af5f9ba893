// OurAirports' files (ourairports.com/data): airports.csv and navaids.csv,
// CSV with a header row naming the columns, read as the other sets' files
// are: from end to end once, keeping only what `wanted` asks for, a row
// of use that cannot be read (a place out of range, a number that is
// none) passed over and counted.  A file without the columns it needs is
// refused, as not being such data at all.
#pragma once

#include "navdata/data_files.hpp"
#include "text/streams.hpp"

namespace vantorel::navdata {

// Airports, heliports, seaplane bases, balloon ports and closed fields:
// "ident", "type", "name", "latitude_deg", "longitude_deg",
// "elevation_ft", "icao_code", "gps_code", "local_code"; kept when any of
// the ident and the three codes is wanted.  An airport's place is its
// data's reference point.
FileResult<NavPoint> readOurAirports(text::InputSource& input, Wanted& wanted);

// NDBs, VORs (VOR-DME, VORTAC, TACAN) and DMEs: "ident", "name", "type",
// "frequency_khz", "latitude_deg", "longitude_deg", "elevation_ft".
FileResult<NavPoint> readOurNavaids(text::InputSource& input, Wanted& wanted);

}  // namespace vantorel::navdata
