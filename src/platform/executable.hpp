// Where the running program's own file is, to find the data and programs
// installed beside it, and how it hands its run to another program.  One
// implementation per platform: posix/ and windows/.
#pragma once

#include <string>

namespace vantorel::platform {

// The directory that holds the running executable, without a trailing
// separator; empty when the system does not say.
std::string executableDirectory();

// Replaces the running process with the program at `path`, run with
// `arguments` (null-terminated, the first the program's name) exactly as
// given, no shell between; its standard streams are the same.  Returns
// only when that fails, with the errno value (ENOSYS where the system
// cannot: Windows).
int replaceProcess(const std::string& path, const char* const arguments[]);

}  // namespace vantorel::platform
