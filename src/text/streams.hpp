// The byte streams the programs read and write: standard input, output and
// error in the programs, memory in tests, benchmarks and the fuzzers.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vantorel::text {

struct ReadResult {
  std::size_t count;  // bytes placed in the buffer; 0 at the end of input
  int error;          // errno value when the input failed, else 0
};

class InputSource {
 public:
  virtual ~InputSource() = default;
  // Returns at least one byte, waiting only until some are available, or a
  // count of 0 at the end of the input or on an error.
  virtual ReadResult read(char* buffer, std::size_t capacity) = 0;
};

class OutputSink {
 public:
  virtual ~OutputSink() = default;
  // Writes all of the bytes; returns 0, or the errno value of a failure.
  virtual int write(std::string_view bytes) = 0;
};

// All of an input, read to its end or to the first failure, kept only up
// to `maxBytes`: `error` is the errno value of a failed read, else 0, and
// `tooLarge` says the input held more than `maxBytes` (reading stops there).
struct WholeInput {
  std::string bytes;
  int error = 0;
  bool tooLarge = false;
};
WholeInput readWhole(InputSource& source, std::size_t maxBytes);

// An input held in memory, handed out in one piece.
class MemoryInput final : public InputSource {
 public:
  explicit MemoryInput(std::string_view bytes) : rest_(bytes) {}
  ReadResult read(char* buffer, std::size_t capacity) override;

 private:
  std::string_view rest_;
};

// An output collected in memory.
class StringOutput final : public OutputSink {
 public:
  int write(std::string_view bytes) override {
    text.append(bytes);
    return 0;
  }
  std::string text;
};

}  // namespace vantorel::text
