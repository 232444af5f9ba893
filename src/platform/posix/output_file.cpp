#include "platform/output_file.hpp"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <vector>

#include "platform/fd_streams.hpp"
#include "text/diagnostics.hpp"

namespace vantorel::platform {

text::Result<std::unique_ptr<ReplacingFile>> ReplacingFile::create(const std::string& path) {
  // A device or a pipe (/dev/null, /dev/stdout, a FIFO) is written in
  // place: there is no file to replace, and renaming over it would put a
  // file where the device was.
  struct stat given {};
  if (stat(path.c_str(), &given) == 0 && !S_ISREG(given.st_mode) && !S_ISDIR(given.st_mode)) {
    const int fd = open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) return text::Failure{text::outputFailure(path, errno)};
    return std::unique_ptr<ReplacingFile>(new ReplacingFile(fd, {}, path));
  }
  const std::size_t slash = path.rfind('/');
  const std::string directory = slash == std::string::npos ? "" : path.substr(0, slash + 1);
  const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
  std::string pattern = directory + "." + base + ".XXXXXX";
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  const int fd = mkostemp(name.data(), O_CLOEXEC);
  if (fd < 0) return text::Failure{text::outputFailure(path, errno)};
  // Readable as a file made with open() would be, under the user's umask.
  const mode_t mask = umask(0);
  umask(mask);
  fchmod(fd, 0666 & ~mask);
  return std::unique_ptr<ReplacingFile>(new ReplacingFile(fd, name.data(), path));
}

ReplacingFile::~ReplacingFile() { discard(); }

int ReplacingFile::write(std::string_view bytes) { return writeAll(fd_, bytes); }

int ReplacingFile::commit() {
  if (fd_ < 0) return EBADF;
  int error = fsync(fd_) != 0 && errno != EINVAL ? errno : 0;
  if (close(fd_) != 0 && error == 0) error = errno;
  fd_ = -1;
  if (temporary_.empty()) return error;  // written in place
  if (error == 0 && std::rename(temporary_.c_str(), path_.c_str()) != 0) error = errno;
  if (error != 0) unlink(temporary_.c_str());
  temporary_.clear();
  return error;
}

void ReplacingFile::discard() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
  if (!temporary_.empty()) unlink(temporary_.c_str());
  temporary_.clear();
}

bool isTerminal(int fd) { return isatty(fd) == 1; }

}  // namespace vantorel::platform
