// --navdata ourairports: OurAirports' four files, from the cache while they
// are younger than 28 days, else fetched from their published address
// (one at a time, through vantorel-legs-fetch, each kept only whole and
// only when it is the file asked for), and read from the cache's folder
// as any OurAirports folder is.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "text/result.hpp"

namespace vantorel::flight {

// The --navdata value that fetches OurAirports' files in place of naming
// a folder (a folder of that name is written ./ourairports).
inline constexpr std::string_view kOurAirportsWord = "ourairports";

// Files younger than this are taken from the cache.
inline constexpr int kOurAirportsDays = 28;

struct OurAirportsSource {
  std::string baseUrl;      // the four files' folder, ending in "/"
  std::string cacheFolder;  // empty: there is no cache
  bool offline = false;     // the cache alone
  bool refresh = false;     // fetched anew, however young the cache's
  std::string userAgent;
  bool progress = false;  // a line of progress on standard error while a file comes
  std::string fetcher;    // the program that fetches (vantorel-legs-fetch)
};

// OurAirports' address: VANTOREL_OURAIRPORTS_URL (the tests' server),
// else the published one.
std::string ourAirportsBaseUrl();

// The folder the files are in, and what is said of them (their age, or
// that they were fetched); or why there are none.
struct FetchedNavdata {
  std::string folder;
  std::vector<std::string> notes;
};
text::Result<FetchedNavdata> fetchOurAirports(const OurAirportsSource& source);

}  // namespace vantorel::flight
