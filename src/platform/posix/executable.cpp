#include "platform/executable.hpp"

#include <unistd.h>

#include <cerrno>

namespace vantorel::platform {

std::string executableDirectory() {
  // Linux names the executable in /proc; the link is read, never followed
  // into anything else.
  std::string path(4096, '\0');
  const ssize_t n = readlink("/proc/self/exe", path.data(), path.size());
  if (n <= 0 || static_cast<std::size_t>(n) >= path.size()) return {};
  path.resize(static_cast<std::size_t>(n));
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

int replaceProcess(const std::string& path, const char* const arguments[]) {
  // execv takes its arguments as char* const[]: it writes none of them.
  execv(path.c_str(), const_cast<char* const*>(arguments));
  return errno;
}

}  // namespace vantorel::platform
