/*
 * Builds the folder's path from the environment alone: a variable set to an empty text counts as
 * unset, and the folder is neither created nor looked for.
 */
#include "flight/cache_folder.hpp"

#include <cstdlib>
#include <filesystem>

namespace vantorel::flight {

std::string cacheFolder(std::string_view part) {
  namespace fs = std::filesystem;
  if (const char* cache = std::getenv("XDG_CACHE_HOME"); cache != nullptr && *cache != '\0') {
    return (fs::path(cache) / "vantorel" / part).string();
  }
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
    return (fs::path(home) / ".cache" / "vantorel" / part).string();
  }
  return {};
}

}  // namespace vantorel::flight
