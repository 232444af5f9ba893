/*
 * Goes through four CSV files in a fixed order and settles each one alone: it is taken from the
 * cache by its age, or fetched to a temporary path, checked and then put in place. The first file
 * that can be neither taken nor fetched ends the run with a failure. What was fetched and the
 * greatest age among the cached files are gathered on the way, and become at most two notes once
 * the loop is done.
 */
#include "flight/fetched_navdata.hpp"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <system_error>

#include "fetch/get_apart.hpp"
#include "platform/output_file.hpp"
#include "text/diagnostics.hpp"

namespace vantorel::flight {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kPublished = "https://davidmegginson.github.io/ourairports-data/";

// The files, and how each begins: its header's first bytes (the fetcher
// keeps 16), which a page in its place does not.
struct OurFile {
  std::string_view name, head;
};
// Each head is exactly 16 characters, quotes and commas included; a longer one could never match
// the 16 bytes the fetcher keeps.
constexpr OurFile kFiles[] = {{"airports.csv", "\"id\",\"ident\",\"ty"},
                              {"runways.csv", "\"id\",\"airport_re"},
                              {"airport-frequencies.csv", "\"id\",\"airport_re"},
                              {"navaids.csv", "\"id\",\"filename\","}};

// The most bytes a file may have: the world's airports are 12 MB.
constexpr std::size_t kMostBytes = std::size_t{256} << 20;

// Whole days since `path` was written; none where it is not there.
std::optional<long> ageInDays(const fs::path& path) {
  std::error_code error;
  if (!fs::is_regular_file(path, error)) return std::nullopt;
  const fs::file_time_type written = fs::last_write_time(path, error);
  if (error) return std::nullopt;
  const auto age = fs::file_time_type::clock::now() - written;
  // Both steps cut off the remainder: 47 hours is 1 day, and a file stays at 27 days until 672
  // full hours have passed.
  return static_cast<long>(std::chrono::duration_cast<std::chrono::hours>(age).count() / 24);
}

std::string daysText(long days) {
  // A write time in the future, as after a clock change, gives a negative age and also reads as
  // today.
  if (days <= 0) return "today";
  return std::to_string(days) + (days == 1 ? " day ago" : " days ago");
}

}  // namespace

std::string ourAirportsBaseUrl() {
  const char* url = std::getenv("VANTOREL_OURAIRPORTS_URL");
  std::string base = url != nullptr && *url != '\0' ? url : std::string(kPublished);
  // File names are appended directly to this address, so a mirror given without its last slash
  // gets one.
  if (!base.ends_with('/')) base += '/';
  return base;
}

text::Result<FetchedNavdata> fetchOurAirports(const OurAirportsSource& source) {
  if (source.cacheFolder.empty()) {
    return text::Failure{
        "--navdata ourairports keeps its files in $XDG_CACHE_HOME or $HOME/.cache: set either"};
  }
  FetchedNavdata made{source.cacheFolder, {}};
  std::error_code error;
  fs::create_directories(source.cacheFolder, error);
  std::vector<std::string> fetched;
  std::optional<long> oldest;
  for (const OurFile& file : kFiles) {
    const fs::path path = fs::path(source.cacheFolder) / file.name;
    const std::optional<long> age = ageInDays(path);
    const bool young = age && *age < kOurAirportsDays;
    // Tested before the age and refresh, so offline wins over both: a file of any age will do, and
    // only a missing one fails.
    if (source.offline) {
      if (!age) {
        return text::Failure{"--navdata ourairports: no " + std::string(file.name) +
                             " in the cache (" + source.cacheFolder +
                             "), and --offline fetches none"};
      }
      oldest = std::max(oldest.value_or(0), *age);
      continue;
    }
    if (young && !source.refresh) {
      oldest = std::max(oldest.value_or(0), *age);
      continue;
    }
    const std::string url = source.baseUrl + std::string(file.name);
    auto created = platform::ReplacingFile::create(path.string(), platform::NotAFile::refused);
    if (!created) return created.error();
    platform::ReplacingFile& kept = **created;
    auto answer =
        fetch::httpGetApart(source.fetcher, {url, source.userAgent,
                                             "vantorel-legs: OurAirports " + std::string(file.name),
                                             300, kMostBytes, source.progress, kept.written()});
    std::optional<std::string> cause;
    // This test has to come first, as the branches below read the answer.
    if (!answer) {
      cause = answer.error().message;
    } else if (answer->status != 200) {
      cause = fetch::hostOf(url) + ": HTTP " + std::to_string(answer->status);
    } else if (!answer->head.starts_with(file.head)) {
      cause = fetch::hostOf(url) + ": the answer is not OurAirports' " + std::string(file.name) +
              (answer->type.empty() ? std::string() : " (" + answer->type + ")");
    }
    if (cause) {
      kept.discard();
      // An outdated copy in the cache is not used in place of the failed fetch. Files committed
      // earlier in the loop stay, so the next run finds them young and, without refresh, goes on
      // from the one that failed.
      return text::Failure{"--navdata ourairports: " + std::string(file.name) + ": " + *cause};
    }
    if (const int failed = kept.commit(); failed != 0) {
      return text::Failure{text::outputFailure(path.string(), failed)};
    }
    fetched.emplace_back(file.name);
  }
  if (!fetched.empty()) {
    std::string names;
    for (std::size_t k = 0; k < fetched.size(); ++k) {
      // Three names read "a, b and c", two "a and b"; testing for the first name before the last
      // keeps a single one bare.
      names += (k == 0 ? "" : k + 1 == fetched.size() ? " and " : ", ") + fetched[k];
    }
    made.notes.push_back("--navdata ourairports: " + names + " fetched from " +
                         fetch::hostOf(source.baseUrl) + " into " + source.cacheFolder);
  }
  // Set only by files taken from the cache, so after a mixed run both notes appear and this one
  // speaks of "the others".
  if (oldest) {
    made.notes.push_back(
        "--navdata ourairports: " + std::string(fetched.empty() ? "the files" : "the others") +
        " from the cache, the oldest fetched " + daysText(*oldest) +
        (source.offline ? " (--offline)"
                        : " (fetched again at " + std::to_string(kOurAirportsDays) +
                              " days old; --refresh fetches them now)"));
  }
  return made;
}

}  // namespace vantorel::flight
