#include "navdata/data_lines.hpp"

#include <algorithm>
#include <bit>
#include <cstring>

namespace vantorel::navdata {
namespace {

constexpr std::size_t kBlockBytes = 256 * 1024;
constexpr std::size_t kBufferBytes = kBlockBytes + DataLines::kLongestLine;

}  // namespace

DataLines::DataLines(text::InputSource& source) : source_(source), buffer_(kBufferBytes + 64) {}

// Moves the bytes not yet handed out to the front, reads more after them
// and masks them all; false when nothing more comes.
bool DataLines::refill() {
  if (ended_) return false;
  endsOf_ = kNotFound;  // the lines move
  const std::size_t pending = end_ - start_;
  const std::size_t gap = (64 - pending % 64) % 64;
  std::memmove(buffer_.data() + gap, buffer_.data() + start_, pending);
  std::memset(buffer_.data(), 0, gap);
  start_ = gap;
  end_ = gap + pending;
  const text::ReadResult got =
      source_.read(buffer_.data() + end_, std::min(kBufferBytes - end_, kBlockBytes));
  if (got.count == 0) {
    ended_ = true;
    readError_ = got.error;
    return false;
  }
  end_ += got.count;
  // The buffer's size is a multiple of 64, so whole words of it are
  // looked at; line feeds past end_, left by an earlier block, are dropped.
  const std::size_t words = (end_ + 63) / 64;
  if (const std::size_t room = 64 * words + 4; feedRoom_ < room) {
    // Room for as many as the bytes read could hold, grown in steps, so
    // that a short file is not given a large file's room.
    feedRoom_ = std::min(std::max(room, 2 * feedRoom_), kBufferBytes + 4);
    feeds_ = std::make_unique_for_overwrite<std::uint32_t[]>(feedRoom_);
  }
  std::size_t count = findLineFeeds(buffer_.data(), words, feeds_.get());
  while (count != 0 && feeds_[count - 1] >= end_) --count;
  feedCount_ = count;
  nextFeed_ = 0;
  return true;
}

void DataLines::stop() {
  start_ = end_ = 0;
  feedCount_ = nextFeed_ = 0;
  ended_ = true;
}

std::optional<std::string_view> DataLines::refuseTooLong() {
  tooLong_ = true;
  ++number_;
  stop();
  return std::nullopt;
}

bool DataLines::readOn() {
  if (ended_) return false;
  for (;;) {
    if (end_ - start_ > kLongestLine) {
      refuseTooLong();
      return false;
    }
    const std::size_t pending = end_ - start_;
    if (!refill()) {
      if (readError_ != 0) stop();
      if (readError_ != 0 || pending == 0) return false;
      feeds_[0] = static_cast<std::uint32_t>(end_);  // as if a line feed followed
      feedCount_ = 1;
      nextFeed_ = 0;
      return true;
    }
    if (feedCount_ != 0) return true;
  }
}

std::size_t DataLines::findFields(std::string_view* field, std::size_t most) const {
  const char* const bytes = buffer_.data();
  const std::size_t end = line_ + length_;
  std::size_t count = 0;
  std::size_t window = line_;  // the first of the 64 bytes the ends are of
  auto [starts, lasts] = ends();
  for (;;) {
    std::size_t next = window + 64;
    for (; count < most && starts != 0; starts &= starts - 1, lasts &= lasts - 1) {
      const std::size_t first = window + static_cast<std::size_t>(std::countr_zero(starts));
      if (lasts != 0) {
        const std::size_t last = window + static_cast<std::size_t>(std::countr_zero(lasts));
        field[count++] = {bytes + first, last + 1 - first};
        continue;
      }
      // A field that goes on past the 64 bytes ends at the first blank
      // after them, or at the line's end.
      next = window + 64;
      for (;;) {
        if (next >= end) {
          next = end;
          break;
        }
        if (const std::uint64_t blanks = ~solidBytes(bytes + next); blanks != 0) {
          next = std::min(end, next + static_cast<std::size_t>(std::countr_zero(blanks)));
          break;
        }
        next += 64;
      }
      field[count++] = {bytes + first, next - first};
      break;
    }
    if (count == most || next >= end) return count;
    // The next 64 bytes, from a blank.
    window = next;
    const std::size_t left = end - window;
    std::uint64_t solid = solidBytes(bytes + window);
    if (left < 64) solid &= (std::uint64_t{1} << left) - 1;
    starts = solid & ~(solid << 1);
    lasts = solid & ~(solid >> 1);
    if (left >= 64) lasts &= ~(std::uint64_t{1} << 63);
  }
}

std::string_view DataLines::lastField() const {
  const char* const line = buffer_.data() + line_;
  if (length_ >= 64) {
    std::size_t end = length_;
    while (end != 0 && separates(line[end - 1])) --end;
    std::size_t first = end;
    while (first != 0 && !separates(line[first - 1])) --first;
    return {line + first, end - first};
  }
  const std::uint64_t solid = solidBytes(line) & ((std::uint64_t{1} << length_) - 1);
  if (solid == 0) return {};
  const auto last = static_cast<std::size_t>(63 - std::countl_zero(solid));
  const std::uint64_t blanksBefore = ~solid & ((std::uint64_t{1} << last) - 1);
  const auto first =
      blanksBefore == 0 ? 0 : static_cast<std::size_t>(64 - std::countl_zero(blanksBefore));
  return {line + first, last + 1 - first};
}

}  // namespace vantorel::navdata
