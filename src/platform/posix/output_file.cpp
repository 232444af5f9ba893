#include "platform/output_file.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <string_view>
#include <vector>

#include "platform/fd_streams.hpp"
#include "platform/posix/leftovers.hpp"
#include "text/characters.hpp"
#include "text/diagnostics.hpp"

namespace vantorel::platform {
namespace {

// What a temporary file's name ends with, before mkostemp's six letters.
constexpr std::string_view kTemporaryMark = ".vantorel-";
constexpr std::size_t kRandomLetters = 6;

// Whether `name` is a temporary file's: ".NAME.vantorel-" and six letters
// or digits.
bool isTemporaryName(std::string_view name) {
  if (name.size() < 1 + 1 + kTemporaryMark.size() + kRandomLetters || name.front() != '.') {
    return false;
  }
  const std::string_view letters = name.substr(name.size() - kRandomLetters);
  const bool alphanumeric = std::all_of(letters.begin(), letters.end(), [](char c) {
    const char upper = text::upperCase(c);
    return text::isDigit(c) || (upper >= 'A' && upper <= 'Z');
  });
  if (!alphanumeric) return false;
  return name.substr(name.size() - kRandomLetters - kTemporaryMark.size(), kTemporaryMark.size()) ==
         kTemporaryMark;
}

// Removes the temporary file `name` of the folder `folder` when its
// writer is gone: a regular file of this user's that no one holds locked.
void sweepIfAbandoned(int folder, const char* name) {
  const int fd = openat(folder, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return;
  struct stat opened {
  }, named{};
  if (fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && opened.st_uid == geteuid() &&
      flock(fd, LOCK_EX | LOCK_NB) == 0 &&
      fstatat(folder, name, &named, AT_SYMLINK_NOFOLLOW) == 0 && named.st_dev == opened.st_dev &&
      named.st_ino == opened.st_ino) {
    unlinkat(folder, name, 0);
  }
  close(fd);
}

// Removes the temporary files in `directory` ("" for the working one)
// that runs ended outright (SIGKILL, a power cut) left behind.
void sweepAbandoned(const std::string& directory) {
  DIR* listing = opendir(directory.empty() ? "." : directory.c_str());
  if (listing == nullptr) return;
  while (const dirent* entry = readdir(listing)) {
    if (isTemporaryName(entry->d_name)) sweepIfAbandoned(dirfd(listing), entry->d_name);
  }
  closedir(listing);
}

// A new temporary file made from `pattern`, locked for as long as it is
// open, and still in its folder once locked (a sweep that locked it first
// may have removed it: another is made); -1 with errno when none can be.
int lockedTemporary(const std::string& pattern, std::vector<char>& name) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    name.assign(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) return -1;
    // A file system without locks cannot be swept either.
    const bool locked = flock(fd, LOCK_EX | LOCK_NB) == 0;
    if (!locked && errno == EWOULDBLOCK) {
      close(fd);
      continue;
    }
    struct stat held {};
    if (locked && fstat(fd, &held) == 0 && held.st_nlink == 0) {
      close(fd);
      continue;
    }
    return fd;
  }
  errno = EEXIST;
  return -1;
}

}  // namespace

text::Result<std::unique_ptr<ReplacingFile>> ReplacingFile::create(const std::string& path,
                                                                   NotAFile notAFile) {
  // A device or a pipe (/dev/null, /dev/stdout, a FIFO) is written in
  // place: there is no file to replace, and renaming over it would put a
  // file where the device was.
  struct stat given {};
  if (stat(path.c_str(), &given) == 0 && !S_ISREG(given.st_mode) && !S_ISDIR(given.st_mode)) {
    if (notAFile == NotAFile::refused) {
      return text::Failure{path + ": not a regular file, so it is not replaced"};
    }
    const int fd = open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) return text::Failure{text::outputFailure(path, errno)};
    return std::unique_ptr<ReplacingFile>(new ReplacingFile(fd, {}, path));
  }
  const std::size_t slash = path.rfind('/');
  const std::string directory = slash == std::string::npos ? "" : path.substr(0, slash + 1);
  const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
  sweepAbandoned(directory);
  std::vector<char> name;
  // No signal ends the run between the file's making and its keeping.
  const EndingSignalsHeld held;
  const int fd =
      lockedTemporary(directory + "." + base + std::string(kTemporaryMark) + "XXXXXX", name);
  if (fd < 0) return text::Failure{text::outputFailure(path, errno)};
  const int slot = keepTemporary(name.data());
  // Readable as a file made with open() would be, under the user's umask.
  const mode_t mask = umask(0);
  umask(mask);
  fchmod(fd, 0666 & ~mask);
  return std::unique_ptr<ReplacingFile>(new ReplacingFile(fd, name.data(), path, slot));
}

ReplacingFile::~ReplacingFile() { discard(); }

int ReplacingFile::write(std::string_view bytes) { return writeAll(fd_, bytes); }

int ReplacingFile::commit() {
  if (fd_ < 0) return EBADF;
  int error = fsync(fd_) != 0 && errno != EINVAL ? errno : 0;
  // The lock held by a second descriptor until the file is in its place,
  // so that no sweep takes it between its close, which reports the last
  // write's failure, and its move.
  const int held = temporary_.empty() ? -1 : dup(fd_);
  if (close(fd_) != 0 && error == 0) error = errno;
  fd_ = -1;
  if (temporary_.empty()) return error;  // written in place
  if (error == 0 && std::rename(temporary_.c_str(), path_.c_str()) != 0) error = errno;
  if (error != 0) unlink(temporary_.c_str());
  if (held >= 0) close(held);
  forgetTemporary(slot_);
  slot_ = -1;
  temporary_.clear();
  return error;
}

void ReplacingFile::discard() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
  if (!temporary_.empty()) unlink(temporary_.c_str());
  forgetTemporary(slot_);
  slot_ = -1;
  temporary_.clear();
}

bool isTerminal(int fd) { return isatty(fd) == 1; }

}  // namespace vantorel::platform
