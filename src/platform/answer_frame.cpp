/*
 * Carries one answer over a byte stream as a decimal length, a line end and the bytes. writeFramed
 * sends that form; FrameReader rebuilds it from pieces, passing from header to body once length_
 * is set. A refusal is final: later bytes are ignored.
 */
#include "platform/answer_frame.hpp"

#include <limits>

#include "platform/fd_streams.hpp"
#include "platform/program.hpp"

namespace vantorel::platform {
namespace {

// The digits of the longest length a header can give.
constexpr std::size_t kMostDigits = std::numeric_limits<std::size_t>::digits10;

}  // namespace

int writeFramed(int fd, std::string_view answer) {
  if (const int error = writeAll(fd, std::to_string(answer.size()) + "\n"); error != 0)
    return error;
  return writeAll(fd, answer);
}

void FrameReader::take(std::string_view bytes) {
  if (refusal_ || whole()) return;
  if (!length_) {
    const std::size_t end = bytes.find('\n');
    header_.append(bytes.substr(0, end));
    const bool digits = header_.find_first_not_of("0123456789") == std::string::npos;
    // Any number of up to digits10 digits fits in size_t, so the sum below cannot overflow.
    // Checking before the line end arrives stops an endless header early.
    if (!digits || header_.size() > kMostDigits ||
        (end != std::string_view::npos && header_.empty())) {
      refusal_ = "its answer cannot be read";
      return;
    }
    if (end == std::string_view::npos) return;
    std::size_t length = 0;
    for (const char digit : header_) length = length * 10 + static_cast<std::size_t>(digit - '0');
    if (length > longest_) {
      refusal_ = "its answer would be " + header_ + " bytes, over the " + std::to_string(longest_) +
                 " it may give";
      return;
    }
    length_ = length;
    bytes.remove_prefix(end + 1);
  }
  // Clipped to what is missing: "5\nhelloXY" leaves "hello" in body_.
  body_.append(bytes.substr(0, *length_ - body_.size()));
}

void answerAndLeave(std::string_view answer) {
  checkLeaks();
  leave(writeFramed(kStandardOutput, answer) == 0 ? 0 : 1);
}

}  // namespace vantorel::platform
