#include "flight/fetched_forecast.hpp"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "fetch/get_apart.hpp"
#include "flight/cache_folder.hpp"
#include "platform/fd_streams.hpp"
#include "platform/output_file.hpp"
#include "values/instant.hpp"
#include "weather/gfs_check.hpp"
#include "weather/gfs_request.hpp"

namespace vantorel::flight {
namespace {

namespace fs = std::filesystem;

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

// Needs at least one file, as front and back are read unchecked; fetchGfs leaves its loop before
// this when a run has none.
std::string hoursText(const std::vector<weather::GfsFile>& files) {
  if (files.size() == 1) return "hour " + weather::gfsHourText(files.front().hour);
  return "hours " + weather::gfsHourText(files.front().hour) + " to " +
         weather::gfsHourText(files.back().hour);
}

// The most bytes a file of the filter can hold for `needs`: every value of
// the box at every level in eight bytes, for four times the fields asked
// (the filter may send more of a level), and a mebibyte of headers.
std::size_t mostBytes(const Needs& needs) {
  const double points = ((needs.box.east - needs.box.west) / 0.25 + 1) *
                        ((needs.box.north - needs.box.south) / 0.25 + 1);
  const double fields = static_cast<double>(needs.levels.size()) * 3 * 4;
  return static_cast<std::size_t>(points * fields * 8) + (std::size_t{1} << 20);
}

class Fetcher {
 public:
  Fetcher(const GfsSource& source, const std::string& reader, const Needs& needs)
      : source_(source), reader_(reader), needs_(needs) {}

  // The run's files, each from the cache or fetched: their paths; none
  // when the run is not there to fetch (or not cached, offline); or why
  // the network gave nothing.
  text::Result<std::optional<std::vector<std::string>>> files(
      const std::vector<weather::GfsFile>& wanted) {
    std::vector<std::string> paths;
    for (const weather::GfsFile& file : wanted) {
      const std::string path =
          (fs::path(source_.cacheFolder) / weather::gfsCacheName(file, needs_.levels, needs_.box))
              .string();
      if (cachedHolds(path, file)) {
        paths.push_back(path);
        continue;
      }
      if (std::optional<std::string> covering = coveringFile(file)) {
        paths.push_back(*covering);
        continue;
      }
      if (source_.offline) return std::optional<std::vector<std::string>>();
      auto kept = fetch(file, path);
      if (!kept) return kept.error();
      if (!*kept) return std::optional<std::vector<std::string>>();
      paths.push_back(path);
    }
    return std::optional(std::move(paths));
  }

  std::vector<std::string> notes;
  std::optional<std::string> lastCause;  // why the last run tried was not taken

 private:
  // Whether the cached file `path` is there and holds `file`; one that is
  // there and does not is set aside, with a note, to be fetched again.
  bool cachedHolds(const std::string& path, const weather::GfsFile& file) {
    std::error_code error;
    if (!fs::is_regular_file(path, error)) return false;
    auto held =
        weather::checkGfsFileIsolated(reader_, {path, path, file, needs_.levels, needs_.box});
    if (held) return true;
    const std::string aside = path + ".refused";
    fs::rename(path, aside, error);
    notes.push_back("--winds gfs: " + held.error().message + "; the cached file is set aside (" +
                    fs::path(aside).filename().string() + ")" +
                    (source_.offline ? "" : " and fetched again"));
    lastCause = held.error().message;
    return false;
  }
  // A cached file of the same run and hour over a larger box or more
  // levels, which holds all this one would.
  std::optional<std::string> coveringFile(const weather::GfsFile& file) {
    std::error_code error;
    for (fs::directory_iterator entry(source_.cacheFolder, error), last; !error && entry != last;
         entry.increment(error)) {
      const std::string name = entry->path().filename().string();
      if (weather::gfsCacheCovers(name, file, needs_.levels, needs_.box) &&
          cachedHolds(entry->path().string(), file)) {
        return entry->path().string();
      }
    }
    return std::nullopt;
  }
  // Fetches `file` into the cache as `path`, whole and as asked: whether
  // it is kept; not when the run is not published or its answer is
  // refused (the cause noted); or why the network gave nothing.
  text::Result<bool> fetch(const weather::GfsFile& file, const std::string& path) {
    const std::string url = weather::gfsUrl(source_.baseUrl, file, needs_.levels, needs_.box);
    std::error_code error;
    fs::create_directories(source_.cacheFolder, error);
    auto created = platform::ReplacingFile::create(path, platform::NotAFile::refused);
    if (!created) return created.error();
    platform::ReplacingFile& kept = **created;
    const std::string label = "vantorel-legs: GFS " + weather::gfsRunText(file.runMinute) + " f" +
                              std::to_string(file.hour);
    auto answer = fetch::httpGetApart(
        source_.fetcher,
        {url, source_.userAgent, label, 120, mostBytes(needs_), source_.progress, kept.written()});
    if (!answer) return answer.error();
    std::optional<std::string> cause;
    if (answer->status != 200) {
      cause = "HTTP " + std::to_string(answer->status);
    } else if (!answer->head.starts_with("GRIB")) {
      cause = "an answer that is not GRIB" +
              (answer->type.empty() ? std::string() : " (" + answer->type + ")");
    } else if (auto held = weather::checkGfsFileIsolated(
                   reader_, {kept.written(), path, file, needs_.levels, needs_.box});
               !held) {
      cause = held.error().message;
    }
    if (cause) {
      kept.discard();
      lastCause = fetch::hostOf(url) + ": " + *cause;
      notes.push_back(fetch::hostOf(url) + ": the run of " + weather::gfsRunText(file.runMinute) +
                      " is not there (" + *cause + "); the run before is tried");
      return false;
    }
    if (const int failed = kept.commit(); failed != 0) {
      return text::Failure{text::outputFailure(path, failed)};
    }
    return true;
  }

  const GfsSource& source_;
  const std::string& reader_;
  const Needs& needs_;
};

// Whether the file `path` was written after each of `parts`.
bool newerThanEach(const std::string& path, const std::vector<std::string>& parts) {
  std::error_code error;
  const fs::file_time_type written = fs::last_write_time(path, error);
  if (error) return false;
  return std::all_of(parts.begin(), parts.end(), [&](const std::string& part) {
    const fs::file_time_type partWritten = fs::last_write_time(part, error);
    return !error && partWritten <= written;
  });
}

// The files joined into one: its path, and the temporary file that holds
// it when the cache cannot.
struct Joined {
  std::string path;
  std::shared_ptr<platform::ReplacingFile> apart;
  std::optional<std::string> note;
};

// The bytes joined in a temporary file of the system's, for this run
// alone: the cache cannot hold them (`why`).
text::Result<Joined> joinedApart(const std::string& bytes, const std::string& why) {
  std::error_code error;
  const fs::path folder = fs::temp_directory_path(error);
  if (error) return text::Failure{why};
  auto made = platform::ReplacingFile::create((folder / "vantorel-gfs-joined").string(),
                                              platform::NotAFile::refused);
  if (!made) return text::Failure{why};
  std::shared_ptr<platform::ReplacingFile> apart = *std::move(made);
  if (const int failed = apart->write(bytes); failed != 0) return text::Failure{why};
  const std::string path = apart->written();
  return Joined{path, std::move(apart),
                "--winds gfs: " + why + "; the files are joined apart, for this run alone"};
}

// The files joined into one, in the cache: one file as it is.
text::Result<Joined> joined(const std::vector<std::string>& paths, const std::string& folder,
                            const std::vector<weather::GfsFile>& files, const Needs& needs) {
  if (paths.size() == 1) return Joined{paths.front(), nullptr, std::nullopt};
  const std::string path =
      (fs::path(folder) / ("joined-" + std::to_string(files.back().hour) + "-" +
                           weather::gfsCacheName(files.front(), needs.levels, needs.box)))
          .string();
  // Joined before from the same files: a cache that cannot be written to
  // serves it as it is.
  std::error_code error;
  if (fs::is_regular_file(path, error) && newerThanEach(path, paths)) {
    return Joined{path, nullptr, std::nullopt};
  }
  std::string bytes;
  for (const std::string& part : paths) {
    const text::WholeInput content = platform::readNamedFile(part, std::size_t{1} << 30);
    if (content.error != 0) return text::Failure{text::inputFailure(part, content.error)};
    bytes += content.bytes;
  }
  if (auto kept = platform::writeWhole(path, bytes, platform::NotAFile::refused); !kept)
    return joinedApart(bytes, kept.error().message);
  return Joined{path, nullptr, std::nullopt};
}

}  // namespace

std::string gfsBaseUrl() {
  const char* url = std::getenv("VANTOREL_GFS_URL");
  // A variable that is set but empty counts as not set.
  return url != nullptr && *url != '\0' ? url : weather::kGfsFilter;
}

std::string gfsCacheFolder() { return cacheFolder("gfs"); }

text::Result<FetchedForecast> fetchGfs(const GfsSource& source, const std::string& reader,
                                       const weather::ForecastRequest& request,
                                       std::int64_t nowMinute) {
  if (source.cacheFolder.empty()) {
    return text::Failure{
        "--winds gfs keeps its files in $XDG_CACHE_HOME or $HOME/.cache: set "
        "either"};
  }
  const Needs needs = needsOf(request);
  const std::int64_t newest = weather::gfsRunAtOrBefore(std::min(needs.first, nowMinute));
  if (weather::gfsFilesFor(newest, needs.first, needs.last).empty()) {
    return text::Failure{"--winds gfs: the flight's last minute, " +
                         values::instantText(values::instantAt(needs.last)) + ", is beyond the " +
                         std::to_string(weather::kGfsLastHour) + " hours the run of " +
                         weather::gfsRunText(newest) + " forecasts"};
  }
  Fetcher online(source, reader, needs);
  GfsSource cacheAlone = source;
  cacheAlone.offline = true;
  Fetcher cached(cacheAlone, reader, needs);
  std::optional<text::Failure> network;  // why the network gave nothing
  for (int back = 0; back <= weather::kGfsRunsBack; ++back) {
    const std::int64_t run = newest - back * std::int64_t{6 * 60};
    const std::vector<weather::GfsFile> files = weather::gfsFilesFor(run, needs.first, needs.last);
    if (files.empty()) break;  // an older run does not reach the flight
    // Once the network has failed, only what the cache holds.
    auto found = network ? cached.files(files) : online.files(files);
    if (!found && !network) {
      network = found.error();
      found = cached.files(files);
    }
    if (!found) return found.error();
    if (!*found) continue;
    auto file = joined(**found, source.cacheFolder, files, needs);
    if (!file) return file.error();
    FetchedForecast fetched{
        file->path, std::move(online.notes),
        "GFS " + weather::gfsRunText(run) + " " + weather::gfsHourText(files.front().hour) +
            (files.size() > 1 ? "-" + weather::gfsHourText(files.back().hour) : ""),
        std::move(file->apart)};
    if (file->note) fetched.notes.push_back(*file->note);
    fetched.notes.insert(fetched.notes.end(), cached.notes.begin(), cached.notes.end());
    if (network) {
      fetched.notes.push_back(network->message + "; the cached run of " + weather::gfsRunText(run) +
                              " is used instead");
    }
    const std::int64_t age = nowMinute - run;
    fetched.notes.push_back("--winds gfs: the run of " + weather::gfsRunText(run) + ", " +
                            hoursText(files) + " (the run is " + std::to_string(age / 60) + " h " +
                            std::to_string(age % 60) + " min old)");
    return fetched;
  }
  if (network) {
    return text::Failure{network->message + "; no cached run covers the flight"};
  }
  // The last reason a run was not taken, of those the runs tried gave.
  const std::optional<std::string>& cause = online.lastCause ? online.lastCause : cached.lastCause;
  return text::Failure{std::string("--winds gfs: no run ") +
                       (source.offline ? "in the cache (--offline) " : "") + "of the " +
                       std::to_string(weather::kGfsRunsBack + 1) + " up to " +
                       weather::gfsRunText(newest) + " has the hours the flight needs" +
                       (cause ? " (the last: " + *cause + ")" : "")};
}

}  // namespace vantorel::flight
