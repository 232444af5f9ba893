// Standard input, output and error as the dialogue's streams, read and
// written with the system calls: a read returns as soon as any input is
// available, so a terminal user's answer line is taken as it is typed.
#pragma once

#include <string>

#include "text/streams.hpp"

namespace vantorel::platform {

class FdInput final : public text::InputSource {
 public:
  explicit FdInput(int fd) : fd_(fd) {}
  // An unreadable descriptor (closed, a directory) reads as the end of the
  // input, with its errno value.
  text::ReadResult read(char* buffer, std::size_t capacity) override;

 private:
  int fd_;
};

class FdOutput final : public text::OutputSink {
 public:
  explicit FdOutput(int fd) : fd_(fd) {}
  int write(std::string_view bytes) override;

 private:
  int fd_;
};

// The input a program names on its command line: the file at `path`, or
// standard input for "-".  `name` is how diagnostics call it; `error` is
// the errno value of a file that cannot be opened, else 0.
struct NamedInput {
  int fd;
  int error;
  std::string name;
};
NamedInput openInput(const std::string& path);

// Makes a write to a pipe with no reader fail with EPIPE, to be reported,
// instead of killing the process with SIGPIPE.
void reportBrokenPipesAsErrors();

}  // namespace vantorel::platform
