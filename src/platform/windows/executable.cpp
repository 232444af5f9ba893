/*
 * Finds the directory of the running executable; replacing the process is answered with ENOSYS at
 * once.
 */
#include "platform/executable.hpp"

#include <windows.h>

#include <cerrno>

namespace vantorel::platform {

std::string executableDirectory() {
  char path[MAX_PATH];
  const DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
  // A path cut to fit returns MAX_PATH itself, so that counts as a failure too.
  if (n == 0 || n >= MAX_PATH) return {};
  const std::string file(path, n);
  const std::size_t separator = file.find_last_of("\\/");
  return separator == std::string::npos ? std::string() : file.substr(0, separator);
}

int replaceProcess(const std::string&, const char* const[]) { return ENOSYS; }

}  // namespace vantorel::platform
