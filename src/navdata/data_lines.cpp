#include "navdata/data_lines.hpp"

#include <cstring>

namespace vantorel::navdata {
namespace {

constexpr std::size_t kBlockBytes = 256 * 1024;

}  // namespace

DataLines::DataLines(text::InputSource& source)
    : source_(source), buffer_(kBlockBytes + kLongestLine) {}

// Moves the bytes not yet handed out to the front and reads more after
// them; false when nothing more comes.
bool DataLines::refill() {
  if (ended_) return false;
  std::memmove(buffer_.data(), buffer_.data() + start_, end_ - start_);
  end_ -= start_;
  start_ = 0;
  const text::ReadResult got = source_.read(buffer_.data() + end_, buffer_.size() - end_);
  if (got.count == 0) {
    ended_ = true;
    readError_ = got.error;
    return false;
  }
  end_ += got.count;
  return true;
}

void DataLines::stop() {
  start_ = end_ = 0;
  ended_ = true;
}

std::optional<std::string_view> DataLines::nextAfterRefill() {
  if (readError_ != 0 || tooLong_) return std::nullopt;
  std::size_t searched = start_;
  for (;;) {
    const void* found =
        end_ > searched ? std::memchr(buffer_.data() + searched, '\n', end_ - searched) : nullptr;
    if (found != nullptr) {
      const std::size_t at =
          static_cast<std::size_t>(static_cast<const char*>(found) - buffer_.data());
      if (at - start_ > kLongestLine) {
        tooLong_ = true;
        ++number_;
        stop();
        return std::nullopt;
      }
      const char* const begin = buffer_.data() + start_;
      const std::size_t length = at - start_;
      start_ = at + 1;
      return handOut(begin, length);
    }
    if (end_ - start_ > kLongestLine) {
      tooLong_ = true;
      ++number_;
      stop();
      return std::nullopt;
    }
    const std::size_t pending = end_ - start_;
    if (!refill()) {
      if (readError_ != 0) stop();
      if (readError_ != 0 || pending == 0) return std::nullopt;
      // The last line, without a line end.
      const char* const begin = buffer_.data() + start_;
      const std::size_t length = end_ - start_;
      start_ = end_;
      return handOut(begin, length);
    }
    searched = start_ + pending;
  }
}

}  // namespace vantorel::navdata
