// Where the navigation data's four files are under the folder a user
// names: in it, in an X-Plane installation's usual places under it, or in
// FlightGear's; each plain or gzipped (".gz"); or OurAirports' files in it.
#pragma once

#include <optional>
#include <string>

#include "text/diagnostics.hpp"

namespace vantorel::navdata {

struct DataFiles {
  std::string folder;
  // OurAirports' CSV files (airports.csv and navaids.csv), which hold no
  // fixes or airways; else X-Plane's or FlightGear's, which hold all four.
  bool ourAirports = false;
  std::string fixes, navaids, airways, airports;  // paths; empty where the set has none
};

// The files under `folder`, each looked for in this order:
//   the folder itself:  earth_fix.dat, earth_nav.dat, earth_awy.dat and
//                       apt.dat (or fix.dat, nav.dat, awy.dat);
//   an X-Plane root:    Custom Data/ over Resources/default data/, and
//                       apt.dat in Global Scenery/Global Airports/Earth nav
//                       data/ (X-Plane 12) or Resources/default scenery/
//                       default apt dat/Earth nav data/ (X-Plane 11);
//   FlightGear's data:  Navaids/fix.dat, nav.dat and awy.dat, and
//                       Airports/apt.dat;
// each name plain, else with ".gz".  A file found nowhere is an error that
// names it.  A folder holding airports.csv or navaids.csv (plain or
// gzipped) is OurAirports' set instead, of those of the two it holds.
text::Result<DataFiles> findDataFiles(const std::string& folder);

// X-Plane's grid of minimum off-route altitudes, earth_mora.dat, under
// `folder` where X-Plane keeps it (the folder itself, Custom Data/, then
// Resources/default data/), plain or gzipped; none where it is not.
std::optional<std::string> findMoraFile(const std::string& folder);

}  // namespace vantorel::navdata
