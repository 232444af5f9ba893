/*
 * Turns a folder name into the paths of the data files under it, testing only that they exist and
 * never opening them. Both searches go through one helper that tries relative places in order. The
 * set search settles the OurAirports layout first and otherwise needs one file of each of four
 * kinds, while the MORA search reports absence as an empty result, not a failure.
 */
#include "navdata/data_folder.hpp"

#include <filesystem>
#include <initializer_list>
#include <optional>
#include <system_error>

#include "text/quote.hpp"

namespace vantorel::navdata {
namespace {

namespace fs = std::filesystem;

// The first of `places` under `folder` that is a file, plain or gzipped.
std::optional<std::string> firstFile(const fs::path& folder,
                                     std::initializer_list<const char*> places) {
  for (const char* place : places) {
    // Both forms are tried in one place before the next, so earth_fix.dat.gz in the folder itself
    // wins over a plain Custom Data/earth_fix.dat.
    for (const char* suffix : {"", ".gz"}) {
      fs::path path = folder / (std::string(place) + suffix);
      std::error_code error;
      // With `error` passed, a path that cannot be examined counts as not found instead of
      // throwing.
      if (fs::is_regular_file(path, error)) return path.string();
    }
  }
  return std::nullopt;
}

}  // namespace

text::Result<DataFiles> findDataFiles(const std::string& folder) {
  const fs::path root(folder);
  std::error_code error;
  if (!fs::is_directory(root, error)) {
    return text::Failure{"navigation data " + text::quoted(folder) + ": not a folder"};
  }
  DataFiles found;
  found.folder = folder;
  // OurAirports' files, where the folder holds either.
  const std::optional<std::string> ourAirports = firstFile(root, {"airports.csv"});
  const std::optional<std::string> ourNavaids = firstFile(root, {"navaids.csv"});
  // One CSV is enough, and any .dat files beside it are then ignored. A path left empty tells
  // readSet to skip that file.
  if (ourAirports || ourNavaids) {
    found.ourAirports = true;
    found.airports = ourAirports.value_or("");
    found.navaids = ourNavaids.value_or("");
    return found;
  }
  const struct {
    const char* name;
    std::initializer_list<const char*> places;
    std::string DataFiles::*path;
  } files[] = {
      {"earth_fix.dat",
       {"earth_fix.dat", "fix.dat", "Custom Data/earth_fix.dat",
        "Resources/default data/earth_fix.dat", "Navaids/fix.dat"},
       &DataFiles::fixes},
      {"earth_nav.dat",
       {"earth_nav.dat", "nav.dat", "Custom Data/earth_nav.dat",
        "Resources/default data/earth_nav.dat", "Navaids/nav.dat"},
       &DataFiles::navaids},
      {"earth_awy.dat",
       {"earth_awy.dat", "awy.dat", "Custom Data/earth_awy.dat",
        "Resources/default data/earth_awy.dat", "Navaids/awy.dat"},
       &DataFiles::airways},
      {"apt.dat",
       {"apt.dat", "Global Scenery/Global Airports/Earth nav data/apt.dat",
        "Resources/default scenery/default apt dat/Earth nav data/apt.dat", "Airports/apt.dat"},
       &DataFiles::airports},
  };
  // Each kind is searched for on its own, so one set may mix layouts; the first kind missing ends
  // the search.
  for (const auto& file : files) {
    const std::optional<std::string> path = firstFile(root, file.places);
    if (!path) {
      return text::Failure{"navigation data " + text::quoted(folder) + ": no " + file.name +
                           " (plain or .gz) in it, nor where X-Plane or FlightGear keep it"};
    }
    found.*file.path = *path;
  }
  return found;
}

std::optional<std::string> findMoraFile(const std::string& folder) {
  return firstFile(fs::path(folder), {"earth_mora.dat", "Custom Data/earth_mora.dat",
                                      "Resources/default data/earth_mora.dat"});
}

}  // namespace vantorel::navdata
