/*
 * Reads and writes file descriptors through the C runtime, with read and write failures given back
 * as errno values. FdInput reads what openInput opened, and closeInput ends it. FdOutput turns
 * line breaks into CR LF itself and hands full blocks to writeAll, which sends its bytes
 * unchanged.
 */
#include "platform/fd_streams.hpp"

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <climits>

namespace vantorel::platform {

// Binary mode keeps the runtime from turning CR LF into LF and from taking a Ctrl-Z byte as the
// end of input.
FdInput::FdInput(int fd) : fd_(fd) { _setmode(fd_, _O_BINARY); }

FdOutput::FdOutput(int fd) : fd_(fd) { _setmode(fd_, _O_BINARY); }

NamedInput openInput(const std::string& path) {
  if (path == "-") return {kStandardInput, 0, std::string(standardInputName)};
  const int fd = _open(path.c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
  return {fd, fd < 0 ? errno : 0, path};
}

std::optional<FileStamp> fileStamp(const std::string& path) {
  struct _stat64 seen {};
  if (_stat64(path.c_str(), &seen) != 0) return std::nullopt;
  return FileStamp{static_cast<std::uintmax_t>(seen.st_size),
                   static_cast<std::int64_t>(seen.st_mtime) * 1000000000};
}

int openToOverwrite(const std::string& path) {
  // Without _O_CREAT a missing file is not made: the result is then -1, with errno set.
  return _open(path.c_str(), _O_WRONLY | _O_TRUNC | _O_BINARY | _O_NOINHERIT);
}

void closeInput(const NamedInput& input) {
  // A failed open (negative) and standard input are left alone.
  if (input.fd >= 0 && input.fd != kStandardInput) _close(input.fd);
}

text::ReadResult FdInput::read(char* buffer, std::size_t capacity) {
  // _read takes an unsigned count but returns an int, so one call asks for at most INT_MAX bytes.
  const auto count = static_cast<unsigned>(std::min<std::size_t>(capacity, INT_MAX));
  const int n = _read(fd_, buffer, count);
  if (n > 0) return {static_cast<std::size_t>(n), 0};
  if (n == 0) return {0, 0};
  return {0, errno};
}

int writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const auto count = static_cast<unsigned>(std::min<std::size_t>(bytes.size(), INT_MAX));
    const int n = _write(fd, bytes.data(), count);
    if (n < 0) {
      // A pipe whose reader has gone: the C runtime may call it EINVAL.
      const DWORD reason = GetLastError();
      if (reason == ERROR_NO_DATA || reason == ERROR_BROKEN_PIPE) return EPIPE;
      return errno;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return 0;
}

int FdOutput::write(std::string_view bytes) {
  // Each run of bytes up to a line break goes out whole, the break as CR LF.
  char block[65536];
  std::size_t used = 0;
  for (const char c : bytes) {
    // Room for two bytes, as a line break takes both: with 65,535 used, the block goes out first.
    if (used + 2 > sizeof block) {
      if (const int error = writeAll(fd_, {block, used}); error != 0) return error;
      used = 0;
    }
    if (c == '\n') block[used++] = '\r';
    block[used++] = c;
  }
  return writeAll(fd_, {block, used});
}

void reportBrokenPipesAsErrors() {}

}  // namespace vantorel::platform
