// An input source read a block at a time and looked at a byte at a time,
// in memory that does not grow with the input.
#pragma once

#include <cstddef>
#include <string_view>

#include "text/streams.hpp"

namespace vantorel::text {

class BufferedInput {
 public:
  explicit BufferedInput(InputSource& source) : source_(source) {}
  BufferedInput(const BufferedInput&) = delete;
  BufferedInput& operator=(const BufferedInput&) = delete;

  // True when a byte waits in the buffer, so that peek() will not read.
  bool buffered() const { return next_ < end_; }
  // The next byte, 0 to 255, without taking it; when none is buffered it
  // reads a block, which may wait for input.  -1 at the end of the input
  // or after a read error, and from then on.
  int peek() {
    if (next_ < end_) return static_cast<unsigned char>(buffer_[next_]);
    return refill();
  }
  // Takes the byte that peek() gave.
  char take() { return buffer_[next_++]; }
  // The bytes already buffered, not yet taken, and taking `n` of them.
  std::string_view pending() const { return {buffer_ + next_, end_ - next_}; }
  void skip(std::size_t n) { next_ += n; }

  bool ended() const { return ended_; }
  int readError() const { return readError_; }  // an errno value, or 0

 private:
  int refill();

  InputSource& source_;
  bool ended_ = false;
  int readError_ = 0;
  std::size_t next_ = 0;
  std::size_t end_ = 0;
  char buffer_[65536];
};

}  // namespace vantorel::text
