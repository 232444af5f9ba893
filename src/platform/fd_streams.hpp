// Standard input, output and error as the programs' streams, read and
// written with the system's calls: a read returns as soon as any input is
// available, so a terminal user's answer line is taken as it is typed.
// One implementation per platform: posix/ and windows/.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "text/streams.hpp"

namespace vantorel::platform {

// The descriptors of the standard streams, the same on every platform.
inline constexpr int kStandardInput = 0;
inline constexpr int kStandardOutput = 1;
inline constexpr int kStandardError = 2;

// Bytes in exactly as they come: on Windows the descriptor is switched to
// binary mode, so that no line end or Ctrl-Z is changed or taken as the end.
class FdInput final : public text::InputSource {
 public:
  explicit FdInput(int fd);
  // An unreadable descriptor (closed, a directory) reads as the end of the
  // input, with its errno value.
  text::ReadResult read(char* buffer, std::size_t capacity) override;

 private:
  int fd_;
};

// Bytes out as given, except that on Windows each line break is written
// as CR LF, as Windows console programs write it.
class FdOutput final : public text::OutputSink {
 public:
  explicit FdOutput(int fd);
  int write(std::string_view bytes) override;

 private:
  int fd_;
};

// Writes all of `bytes` to `fd` as they are; 0 or the errno value of a
// failure.
int writeAll(int fd, std::string_view bytes);

// The file at `path`, which must be there already, opened to be written
// over from its start (emptied first): its descriptor, or -1 with errno
// set.  For a file another process made and keeps, such as a temporary
// file it has its child fill.
int openToOverwrite(const std::string& path);

// A file's size and the time it was last written (nanoseconds since
// 1970), told by one look: none when it cannot be looked at.
struct FileStamp {
  std::uintmax_t bytes;
  std::int64_t modified;
};
std::optional<FileStamp> fileStamp(const std::string& path);

// How diagnostics name standard input.
inline constexpr std::string_view standardInputName = "standard input";

// The input a program names on its command line: the file at `path`, or
// standard input for "-".  `name` is how diagnostics call it; `error` is
// the errno value of a file that cannot be opened, else 0.
struct NamedInput {
  int fd;
  int error;
  std::string name;
};
NamedInput openInput(const std::string& path);
// Closes what openInput opened (standard input stays open).
void closeInput(const NamedInput& input);

// The whole of the file at `path` ("-": standard input), at most
// `maxBytes` of it, for a file an option names.
text::WholeInput readNamedFile(const std::string& path, std::size_t maxBytes);

// Makes a write to a pipe with no reader fail with EPIPE, to be reported,
// instead of killing the process with SIGPIPE (Windows has no SIGPIPE: a
// write there fails already).
void reportBrokenPipesAsErrors();

}  // namespace vantorel::platform
