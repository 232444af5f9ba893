// Where the programs keep what they may find again: the user's cache.
#pragma once

#include <string>
#include <string_view>

namespace vantorel::flight {

// The cache's folder `part`: $XDG_CACHE_HOME/vantorel/PART, else
// $HOME/.cache/vantorel/PART; empty when neither is set.
std::string cacheFolder(std::string_view part);

}  // namespace vantorel::flight
