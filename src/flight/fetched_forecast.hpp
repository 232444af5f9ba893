// --winds gfs: the GFS files a flight needs, found in the cache or fetched
// from NOAA's filter, joined into one file for the forecast's reader.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/output_file.hpp"
#include "text/diagnostics.hpp"
#include "text/streams.hpp"
#include "weather/forecast.hpp"

namespace vantorel::flight {

// Where the files come from and go: the filter's address
// (VANTOREL_GFS_URL, else NOAA's), the cache folder, whether only the
// cache is used (--offline), the User-Agent, and where a line of progress
// goes while fetching (a terminal's standard error; none when null).
struct GfsSource {
  std::string baseUrl;
  std::string cacheFolder;
  bool offline = false;
  std::string userAgent;
  bool progress = false;     // a line of progress on standard error while a file comes
  std::string fetcher = {};  // the program that fetches (vantorel-legs-fetch)
};

// The filter's address: VANTOREL_GFS_URL (a mirror, the tests' server),
// else NOAA's.
std::string gfsBaseUrl();

// The forecast's cache folder: cacheFolder("gfs") (cache_folder.hpp).
std::string gfsCacheFolder();

struct FetchedForecast {
  std::string file;                // the joined file, in the cache
  std::vector<std::string> notes;  // the run and hours used, its age; what fell back
  std::string name = {};           // "GFS 2026-07-14 12Z f002-f005"
  // The joined file when the cache cannot hold it: a temporary file of the
  // system's, removed when the last copy of this goes.
  std::shared_ptr<platform::ReplacingFile> apart = {};
};

// The newest run that has every hour `request`'s legs are flown in (each
// sample's minute, else request.minute), at the levels around their
// altitudes (and request.alsoFeet) and in the box around their points:
// each file taken from the cache, or fetched one request at a time, at
// most two a second, and kept whole or not at all.  A run not yet
// published (HTTP 404, or an answer that is not GRIB) falls back to the
// one before, at most kGfsRunsBack; without the network a cached run that
// covers the flight is used, with a note.  Or one line saying why there is
// no forecast (status 1), or that the flight's times are beyond the
// model's range (`nowMinute` is the time the newest run is sought from).
text::Result<FetchedForecast> fetchGfs(const GfsSource& source, const std::string& reader,
                                       const weather::ForecastRequest& request,
                                       std::int64_t nowMinute);

}  // namespace vantorel::flight
