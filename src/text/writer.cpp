/*
 * Gathers text and formatted numbers in a fixed buffer and passes it to the sink when it fills or
 * flush() is called. The first failed write is kept in error_ and stops all later ones.
 */
#include "text/writer.hpp"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <system_error>

#include "text/number_format.hpp"

namespace vantorel::text {

void Writer::textInPieces(std::string_view literal) {
  while (!literal.empty()) {
    if (used_ == sizeof buffer_) flush();
    // Once an error is set flush() no longer empties the buffer, so without this return a full
    // buffer would give n = 0 and loop for ever.
    if (error_ != 0) return;
    const std::size_t n = std::min(literal.size(), sizeof buffer_ - used_);
    std::memcpy(buffer_ + used_, literal.data(), n);
    used_ += n;
    literal.remove_prefix(n);
  }
}

void Writer::number(float value, int significantDigits) {
  text(general(value, significantDigits).view());
}

void Writer::shortest(float value) {
  // Formats straight into the buffer only when kShortestChars are free; otherwise text() may split
  // the result across a flush.
  if (sizeof buffer_ - used_ >= kShortestChars) {
    used_ = static_cast<std::size_t>(shortestAt(buffer_ + used_, value) - buffer_);
  } else {
    char chars[kShortestChars];
    text({chars, static_cast<std::size_t>(shortestAt(chars, value) - chars)});
  }
}

void Writer::repeat(char c, std::size_t count) {
  if (count <= sizeof buffer_ - used_) {
    std::memset(buffer_ + used_, c, count);
    used_ += count;
    return;
  }
  // One character at a time, so that the buffer can be flushed midway.
  for (; count != 0; --count) text({&c, 1});
}

void Writer::whole(std::int64_t value) {
  char digits[24];
  const auto result = std::to_chars(digits, digits + sizeof digits, value);
  text({digits, static_cast<std::size_t>(result.ptr - digits)});
}

void Writer::endLine() { text("\n"); }

void Writer::flush() {
  if (used_ == 0 || error_ != 0) return;
  error_ = sink_.write({buffer_, used_});
  used_ = 0;
}

}  // namespace vantorel::text
