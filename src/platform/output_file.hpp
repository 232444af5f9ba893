// Output to a file named on the command line, which appears complete or
// not at all: written to a temporary file beside it and moved into its
// place only when the run succeeds.  A device or a pipe (/dev/null, a
// FIFO) has no file to replace and is written in place.  One
// implementation per platform: posix/ and windows/.
//
// On POSIX systems the temporary file is named ".NAME.vantorel-XXXXXX"
// and locked while it is written: a signal that ends the run removes it
// (platform/leftovers.hpp), and one that a run killed outright left is
// removed by the next run that writes in its folder, once no one holds
// its lock.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "text/result.hpp"
#include "text/streams.hpp"

namespace vantorel::platform {

// What is done when `path` is there and is no regular file (a device, a
// FIFO): it is written in place, or refused (a cache entry, which must
// never block the run).
enum class NotAFile { writtenInPlace, refused };

class ReplacingFile final : public text::OutputSink {
 public:
  // A new temporary file in the directory of `path`; or why it cannot be
  // made ("cannot write to <path>: <the system's reason>").
  static text::Result<std::unique_ptr<ReplacingFile>> create(
      const std::string& path, NotAFile notAFile = NotAFile::writtenInPlace);
  ~ReplacingFile() override;  // discards the file unless committed
  ReplacingFile(const ReplacingFile&) = delete;
  ReplacingFile& operator=(const ReplacingFile&) = delete;

  // The bytes as given (no line ends changed); 0 or an errno value.
  int write(std::string_view bytes) override;
  // Closes the file and puts it in the place of `path`, replacing what is
  // there; 0 or an errno value (the temporary file is then removed).
  int commit();
  // Closes and removes the temporary file.
  void discard();
  // Where the bytes are being written, to read them back before commit:
  // the temporary file, or `path` when written in place.
  const std::string& written() const { return temporary_.empty() ? path_ : temporary_; }

 private:
  ReplacingFile(int fd, std::string temporary, std::string path, int slot = -1)
      : fd_(fd), temporary_(std::move(temporary)), path_(std::move(path)), slot_(slot) {}
  int fd_;
  std::string temporary_, path_;
  int slot_;  // where a signal's handler finds the temporary file, or -1
};

// Writes `bytes` as `path` through a ReplacingFile, whole or not at all;
// or why it could not be ("cannot write to <path>: <the system's reason>").
text::Result<void> writeWhole(const std::string& path, std::string_view bytes,
                              NotAFile notAFile = NotAFile::writtenInPlace);

// Whether `fd` is a terminal (a console on Windows).
bool isTerminal(int fd);

}  // namespace vantorel::platform
