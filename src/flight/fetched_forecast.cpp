/*
 * Gets the GFS files a flight needs and hands back the path of one file. needsOf reduces the
 * request to levels, a box and a span of minutes; fetchGfs then tries runs from the newest
 * backwards, and a Fetcher collects the files of one run from the cache or the network. The first
 * run that is complete is joined and returned with notes on its age and on what fell back. After a
 * failure of the online Fetcher the search goes on in the cache alone. Files fetched for a run
 * that proves incomplete stay in the cache for later use.
 */
#include "flight/fetched_forecast.hpp"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <thread>

#include "fetch/http_get.hpp"
#include "platform/fd_streams.hpp"
#include "platform/output_file.hpp"
#include "table/instant.hpp"
#include "weather/gfs_request.hpp"

namespace vantorel::flight {
namespace {

namespace fs = std::filesystem;

// At most 120 requests a minute: one every half second.
constexpr auto kBetweenRequests = std::chrono::milliseconds(500);

// What a run's files need.
struct Needs {
  std::vector<int> levels;
  weather::GfsBox box;
  std::int64_t first, last;  // minutes
};

Needs needsOf(const weather::ForecastRequest& request) {
  std::vector<nav::GeoPoint> points;
  // The starting values lie far outside real altitudes, so the first altitude seen replaces both.
  double lowest = 1e9, highest = -1e9;
  std::optional<std::int64_t> first, last;
  for (const weather::LegSamples& leg : request.legs) {
    points.insert(points.end(), leg.points.begin(), leg.points.end());
    for (const double feet : leg.altitudesFeet) {
      lowest = std::min(lowest, feet);
      highest = std::max(highest, feet);
    }
    for (const std::int64_t minute : leg.minutes) {
      first = std::min(first.value_or(minute), minute);
      last = std::max(last.value_or(minute), minute);
    }
  }
  for (const double feet : request.alsoFeet) {
    lowest = std::min(lowest, feet);
    highest = std::max(highest, feet);
  }
  // The samples' minutes take precedence over request.minute. A flight of 240 minutes has its end
  // moved on by 120; one of 90 minutes by 60, since half of it would be only 45.
  if (first) {
    // Timed in still air: the winds may make the flight longer.
    *last += std::max<std::int64_t>(60, (*last - *first) / 2);
  } else if (request.minute) {
    first = last = request.minute;
  }
  return {weather::gfsLevels(lowest, highest), weather::gfsBox(points), first.value_or(0),
          last.value_or(0)};
}

// A GRIB message opens with these four letters, so an HTML page sent with status 200 is not taken
// for a forecast.
bool isGrib(const std::string& body) { return body.starts_with("GRIB"); }

// Needs at least one file, as front and back are read unchecked; fetchGfs leaves its loop before
// this when a run has none.
std::string hoursText(const std::vector<weather::GfsFile>& files) {
  if (files.size() == 1) return "hour " + weather::gfsHourText(files.front().hour);
  return "hours " + weather::gfsHourText(files.front().hour) + " to " +
         weather::gfsHourText(files.back().hour);
}

// Writes `bytes` as `path`, whole or not at all.
text::Result<void> keep(const std::string& path, std::string_view bytes) {
  // The bytes take the place of path only at commit, so a failed write leaves no partial file
  // there for a later run to take as cached.
  auto file = platform::ReplacingFile::create(path);
  if (!file) return file.error();
  if (const int error = (*file)->write(bytes); error != 0) {
    return text::Failure{text::outputFailure(path, error)};
  }
  if (const int error = (*file)->commit(); error != 0) {
    return text::Failure{text::outputFailure(path, error)};
  }
  return {};
}

// Keeps references to the source and the needs, so both must outlive it. It also remembers the
// last request, so one Fetcher has to serve all the runs for the pause between requests to hold
// across them.
class Fetcher {
 public:
  Fetcher(const GfsSource& source, const Needs& needs) : source_(source), needs_(needs) {}

  // The run's files, each from the cache or fetched: their paths; none
  // when the run is not there to fetch (or not cached, offline); or why
  // the network gave nothing.
  text::Result<std::optional<std::vector<std::string>>> files(
      const std::vector<weather::GfsFile>& wanted) {
    std::vector<std::string> paths;
    // The cheapest source comes first: the exact name, then a larger cached file, then the
    // network. One file that cannot be had ends the whole run, because a forecast with a missing
    // hour is of no use to the flight.
    for (const weather::GfsFile& file : wanted) {
      const std::string path =
          (fs::path(source_.cacheFolder) / weather::gfsCacheName(file, needs_.levels, needs_.box))
              .string();
      std::error_code error;
      // With an error code passed in, a path that cannot be examined gives false and counts as not
      // cached.
      if (fs::is_regular_file(path, error)) {
        paths.push_back(path);
        continue;
      }
      if (std::optional<std::string> covering = coveringFile(file)) {
        paths.push_back(*covering);
        continue;
      }
      if (source_.offline) return std::optional<std::vector<std::string>>();
      auto answer = fetch(file);
      if (!answer) return answer.error();
      if (!*answer) return std::optional<std::vector<std::string>>();
      fs::create_directories(source_.cacheFolder, error);
      if (auto kept = keep(path, **answer); !kept) return kept.error();
      paths.push_back(path);
    }
    return std::optional(std::move(paths));
  }

  std::vector<std::string> notes;

 private:
  // A cached file of the same run and hour over a larger box or more
  // levels, which holds all this one would.
  std::optional<std::string> coveringFile(const weather::GfsFile& file) const {
    std::error_code error;
    // A cache folder that does not exist yet sets error, so the loop does not run and nothing is
    // found.
    for (fs::directory_iterator entry(source_.cacheFolder, error), last; !error && entry != last;
         entry.increment(error)) {
      const std::string name = entry->path().filename().string();
      if (weather::gfsCacheCovers(name, file, needs_.levels, needs_.box)) {
        return entry->path().string();
      }
    }
    return std::nullopt;
  }
  // The file's bytes; none when the run is not published.
  text::Result<std::optional<std::string>> fetch(const weather::GfsFile& file) {
    const std::string url = weather::gfsUrl(source_.baseUrl, file, needs_.levels, needs_.box);
    const auto now = std::chrono::steady_clock::now();
    // Waits only for what is left of the interval: if the last request began 200 ms ago, it sleeps
    // 300 ms. The steady clock keeps this right when the system time is changed.
    if (last_ && now - *last_ < kBetweenRequests) {
      std::this_thread::sleep_for(kBetweenRequests - (now - *last_));
    }
    // Taken after the sleep and before the request, so the interval runs from one start to the
    // next and a slow download uses it up.
    last_ = std::chrono::steady_clock::now();
    const std::string label = "vantorel-legs: GFS " + weather::gfsRunText(file.runMinute) + " f" +
                              std::to_string(file.hour);
    auto answer = fetch::httpGet(url, {source_.userAgent, source_.progress, label});
    if (!answer) return answer.error();
    // An error from httpGet is passed on as a failure, but an answer with another status or
    // another content only means that this run is passed over, with a note.
    if (answer->status == 200 && isGrib(answer->body))
      return std::optional(std::move(answer->body));
    notes.push_back(fetch::hostOf(url) + ": the run of " + weather::gfsRunText(file.runMinute) +
                    " is not there (" +
                    (answer->status == 200 ? std::string("an answer that is not GRIB")
                                           : "HTTP " + std::to_string(answer->status)) +
                    "); the run before is tried");
    return std::optional<std::string>();
  }

  const GfsSource& source_;
  const Needs& needs_;
  std::optional<std::chrono::steady_clock::time_point> last_;
};

// The files joined into one, in the cache: one file as it is.
text::Result<std::string> joined(const std::vector<std::string>& paths, const std::string& folder,
                                 const std::vector<weather::GfsFile>& files, const Needs& needs) {
  if (paths.size() == 1) return paths.front();
  // The prefix and the last hour keep this name apart from the first file's own; under that name
  // the joined bytes would overwrite a cached single file.
  const std::string path =
      (fs::path(folder) / ("joined-" + std::to_string(files.back().hour) + "-" +
                           weather::gfsCacheName(files.front(), needs.levels, needs.box)))
          .string();
  std::string bytes;
  // GRIB messages each carry their own length, so files laid end to end are again a GRIB file. The
  // limit of 1 GiB holds for each part, not for the sum.
  for (const std::string& part : paths) {
    const text::WholeInput content = platform::readNamedFile(part, std::size_t{1} << 30);
    if (content.error != 0) return text::Failure{text::inputFailure(part, content.error)};
    bytes += content.bytes;
  }
  if (auto kept = keep(path, bytes); !kept) return kept.error();
  return path;
}

}  // namespace

std::string gfsBaseUrl() {
  const char* url = std::getenv("VANTOREL_GFS_URL");
  // A variable that is set but empty counts as not set.
  return url != nullptr && *url != '\0' ? url : weather::kGfsFilter;
}

std::string gfsCacheFolder() {
  if (const char* cache = std::getenv("XDG_CACHE_HOME"); cache != nullptr && *cache != '\0') {
    return (fs::path(cache) / "vantorel" / "gfs").string();
  }
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
    return (fs::path(home) / ".cache" / "vantorel" / "gfs").string();
  }
  return {};
}

text::Result<FetchedForecast> fetchGfs(const GfsSource& source,
                                       const weather::ForecastRequest& request,
                                       std::int64_t nowMinute) {
  if (source.cacheFolder.empty()) {
    return text::Failure{
        "--winds gfs keeps its files in $XDG_CACHE_HOME or $HOME/.cache: set "
        "either"};
  }
  const Needs needs = needsOf(request);
  // The run may be later than neither the flight's first minute nor the present. With the flight
  // at 15:00 and the time 13:00, the search starts from 13:00.
  const std::int64_t newest = weather::gfsRunAtOrBefore(std::min(needs.first, nowMinute));
  // If even the newest run does not reach the last minute, older ones reach less far, so the
  // search ends here with its own message.
  if (weather::gfsFilesFor(newest, needs.first, needs.last).empty()) {
    return text::Failure{"--winds gfs: the flight's last minute, " +
                         table::instantText(table::instantAt(needs.last)) + ", is beyond the " +
                         std::to_string(weather::kGfsLastHour) + " hours the run of " +
                         weather::gfsRunText(newest) + " forecasts"};
  }
  Fetcher online(source, needs);
  // Declared before cached, which refers to it. Being offline, cached makes no requests and so
  // gathers no notes; only online's are passed on.
  GfsSource cacheAlone = source;
  cacheAlone.offline = true;
  Fetcher cached(cacheAlone, needs);
  std::optional<text::Failure> network;  // why the network gave nothing
  // Both ends are included, so kGfsRunsBack + 1 runs are tried, six hours apart, the number the
  // last message gives.
  for (int back = 0; back <= weather::kGfsRunsBack; ++back) {
    const std::int64_t run = newest - back * std::int64_t{6 * 60};
    const std::vector<weather::GfsFile> files = weather::gfsFilesFor(run, needs.first, needs.last);
    if (files.empty()) break;  // an older run does not reach the flight
    // Once the network has failed, only what the cache holds.
    auto found = network ? cached.files(files) : online.files(files);
    // The run that met the failure is tried once more from the cache before older ones, so a newer
    // cached run is not passed over.
    if (!found && !network) {
      network = found.error();
      found = cached.files(files);
    }
    if (!found) return found.error();
    // The run is not published, or not wholly cached: the one before is next.
    if (!*found) continue;
    auto file = joined(**found, source.cacheFolder, files, needs);
    if (!file) return file.error();
    FetchedForecast fetched{
        *file, std::move(online.notes),
        "GFS " + weather::gfsRunText(run) + " " + weather::gfsHourText(files.front().hour) +
            (files.size() > 1 ? "-" + weather::gfsHourText(files.back().hour) : "")};
    if (network) {
      fetched.notes.push_back(network->message + "; the cached run of " + weather::gfsRunText(run) +
                              " is used instead");
    }
    // Not negative, because no run is later than nowMinute: 545 minutes give 9 h 5 min.
    const std::int64_t age = nowMinute - run;
    fetched.notes.push_back("--winds gfs: the run of " + weather::gfsRunText(run) + ", " +
                            hoursText(files) + " (the run is " + std::to_string(age / 60) + " h " +
                            std::to_string(age % 60) + " min old)");
    return fetched;
  }
  if (network) {
    return text::Failure{network->message + "; no cached run covers the flight"};
  }
  return text::Failure{std::string("--winds gfs: no run ") +
                       (source.offline ? "in the cache (--offline) " : "") + "of the " +
                       std::to_string(weather::kGfsRunsBack + 1) + " up to " +
                       weather::gfsRunText(newest) + " has the hours the flight needs"};
}

}  // namespace vantorel::flight
