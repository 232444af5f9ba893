/*
 * Writes a file's new content to a temporary file in the same folder, then moves it over the
 * target. Until commit succeeds the target is untouched; the destructor discards whatever was not
 * committed. A negative fd_ and an empty temporary_ mark that nothing is left to close or remove.
 */
#include "platform/output_file.hpp"

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>

#include "platform/fd_streams.hpp"
#include "text/diagnostics.hpp"

namespace vantorel::platform {

// Windows' devices are not files in folders: every path is replaced.
text::Result<std::unique_ptr<ReplacingFile>> ReplacingFile::create(const std::string& path,
                                                                   NotAFile) {
  const std::size_t slash = path.find_last_of("/\\");
  const std::string directory = slash == std::string::npos ? "" : path.substr(0, slash + 1);
  const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
  for (unsigned attempt = 0; attempt < 100; ++attempt) {
    // For "out/a.txt", process 42 first tries "out/.a.txt.42-0"; the same folder keeps the later
    // move within one volume.
    const std::string name = directory + "." + base + "." + std::to_string(GetCurrentProcessId()) +
                             "-" + std::to_string(attempt);
    // _O_EXCL makes a taken name fail with EEXIST, and the next number is tried; other errors end
    // the search.
    const int fd = _open(name.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT,
                         _S_IREAD | _S_IWRITE);
    if (fd >= 0) return std::unique_ptr<ReplacingFile>(new ReplacingFile(fd, name, path));
    if (errno != EEXIST) return text::Failure{text::outputFailure(path, errno)};
  }
  return text::Failure{text::outputFailure(path, EEXIST)};
}

ReplacingFile::~ReplacingFile() { discard(); }

int ReplacingFile::write(std::string_view bytes) { return writeAll(fd_, bytes); }

int ReplacingFile::commit() {
  if (fd_ < 0) return EBADF;
  // Closed before the move, as Windows would refuse to rename the file while this descriptor holds
  // it open.
  int error = _close(fd_) != 0 ? errno : 0;
  fd_ = -1;
  if (error == 0 && !MoveFileExA(temporary_.c_str(), path_.c_str(),
                                 MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    error = EACCES;
  }
  if (error != 0) std::remove(temporary_.c_str());
  // Cleared so that the destructor's discard has nothing to remove.
  temporary_.clear();
  return error;
}

void ReplacingFile::discard() {
  if (fd_ >= 0) _close(fd_);
  fd_ = -1;
  if (!temporary_.empty()) std::remove(temporary_.c_str());
  temporary_.clear();
}

bool isTerminal(int fd) { return _isatty(fd) != 0; }

}  // namespace vantorel::platform
