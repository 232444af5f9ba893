/*
 * Puts the streams interface over POSIX descriptor calls, with failures returned as values. A read
 * gives back whatever one successful call delivers, while a write loops until all bytes are out;
 * both start again when a signal interrupts them.
 */
#include "platform/fd_streams.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace vantorel::platform {

FdInput::FdInput(int fd) : fd_(fd) {}

FdOutput::FdOutput(int fd) : fd_(fd) {}

NamedInput openInput(const std::string& path) {
  if (path == "-") return {kStandardInput, 0, std::string(standardInputName)};
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  // errno means something only after a failed open, so success gives 0 explicitly.
  return {fd, fd < 0 ? errno : 0, path};
}

std::optional<FileStamp> fileStamp(const std::string& path) {
  struct stat seen {};
  if (stat(path.c_str(), &seen) != 0) return std::nullopt;
  // Widened before multiplying, so the product is 64-bit: 2 s and 5 ns give 2000000005.
  return FileStamp{
      static_cast<std::uintmax_t>(seen.st_size),
      static_cast<std::int64_t>(seen.st_mtim.tv_sec) * 1000000000 + seen.st_mtim.tv_nsec};
}

int openToOverwrite(const std::string& path) {
  return open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
}

void closeInput(const NamedInput& input) {
  if (input.fd >= 0 && input.fd != kStandardInput) close(input.fd);
}

text::ReadResult FdInput::read(char* buffer, std::size_t capacity) {
  for (;;) {
    const ssize_t n = ::read(fd_, buffer, capacity);
    if (n > 0) return {static_cast<std::size_t>(n), 0};
    if (n == 0) return {0, 0};
    if (errno != EINTR) return {0, errno};
  }
}

int writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    // A write may take only part: with 4 of 10 bytes taken, the last 6 go next.
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return 0;
}

int FdOutput::write(std::string_view bytes) { return writeAll(fd_, bytes); }

void reportBrokenPipesAsErrors() { std::signal(SIGPIPE, SIG_IGN); }

}  // namespace vantorel::platform
