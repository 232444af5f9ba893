// The lines of a navigation data file, read a block at a time, so that a
// file of hundreds of megabytes is never held whole.
#pragma once

#include <cstddef>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "text/streams.hpp"

namespace vantorel::navdata {

class DataLines {
 public:
  // Longer lines are not navigation data: reading stops there.
  static constexpr std::size_t kLongestLine = 64 * 1024;

  explicit DataLines(text::InputSource& source);

  // The next line without its line end (LF or CR LF); empty at the end of
  // the input, after a read error, or at a line longer than kLongestLine.
  // The view lasts until the next call.  A line whole in the buffer, as
  // nearly every line is, is found here, inline, as it is called for every
  // line of a world's files.
  std::optional<std::string_view> next() {
    if (start_ < end_) {
      const char* const begin = buffer_.data() + start_;
      const void* const found = std::memchr(begin, '\n', end_ - start_);
      if (found != nullptr) {
        std::size_t length = static_cast<std::size_t>(static_cast<const char*>(found) - begin);
        if (length <= kLongestLine) {
          start_ += length + 1;
          return handOut(begin, length);
        }
      }
    }
    return nextAfterRefill();
  }
  // The line next() gave last, from 1.
  std::size_t number() const { return number_; }
  int readError() const { return readError_; }  // an errno value, or 0
  bool tooLong() const { return tooLong_; }

 private:
  // The line of `length` bytes at `begin`, without the CR of a CR LF;
  // counted.
  std::string_view handOut(const char* begin, std::size_t length) {
    ++number_;
    if (length != 0 && begin[length - 1] == '\r') --length;
    return {begin, length};
  }
  // next() for a line that is not whole in the buffer, or too long.
  std::optional<std::string_view> nextAfterRefill();
  // Stops the reading for good: no line is handed out after a failure.
  void stop();
  bool refill();

  text::InputSource& source_;
  std::vector<char> buffer_;
  std::size_t start_ = 0;  // the first byte not yet handed out
  std::size_t end_ = 0;    // the end of the bytes read
  bool ended_ = false;
  int readError_ = 0;
  bool tooLong_ = false;
  std::size_t number_ = 0;
};

}  // namespace vantorel::navdata
