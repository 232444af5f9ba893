// Where the running program's own file is, to find the data installed
// beside it.  One implementation per platform: posix/ and windows/.
#pragma once

#include <string>

namespace vantorel::platform {

// The directory that holds the running executable, without a trailing
// separator; empty when the system does not say.
std::string executableDirectory();

}  // namespace vantorel::platform
