// The lines of a navigation data file, read a block at a time, so that a
// file of hundreds of megabytes is never held whole.  A block's line ends
// are found in one pass over it, and a line's fields from a mask of its
// first 64 bytes (byte_masks): a world's files hold millions of lines,
// most of them read no further than a field or two.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "navdata/byte_masks.hpp"
#include "text/streams.hpp"

namespace vantorel::navdata {

// The first N fields of a line, separated by blanks: `count` of them, fewer
// than N when the line has fewer.
template <std::size_t N>
struct Fields {
  std::array<std::string_view, N> field{};
  std::size_t count = 0;
};

class DataLines {
 public:
  // Longer lines are not navigation data: reading stops there.
  static constexpr std::size_t kLongestLine = 64 * 1024;

  explicit DataLines(text::InputSource& source);

  // The next line without its line end (LF or CR LF); empty at the end of
  // the input, after a read error, or at a line longer than kLongestLine.
  // The view lasts until the next call.
  std::optional<std::string_view> next() {
    return nextKept([](std::string_view) { return false; });
  }
  // The next line for which `passOver(line)` is false, the lines before it
  // counted and passed over; passOver may look at each line's fields.  A
  // reader spends most of its time in this loop, over the lines it has no
  // use for, so it keeps its place in registers, not in the members.
  template <typename PassOver>
  std::optional<std::string_view> nextKept(PassOver passOver) {
    for (;;) {
      std::size_t index = nextFeed_, start = start_;
      while (index < feedCount_ && feeds_[index] - start <= kLongestLine) {
        const std::size_t feed = feeds_[index++];
        line_ = start;
        length_ = feed - start;
        if (length_ != 0 && buffer_[feed - 1] == '\r') --length_;
        start = feed + 1;
        const std::string_view line(buffer_.data() + line_, length_);
        if (!passOver(line)) {
          number_ += index - nextFeed_;
          nextFeed_ = index;
          start_ = start;
          return line;
        }
      }
      number_ += index - nextFeed_;
      nextFeed_ = index;
      start_ = start;
      if (index < feedCount_) return refuseTooLong();
      if (!readOn()) return std::nullopt;
    }
  }
  // The first N fields of the line next() gave last: any byte up to ' '
  // (a blank, a tab, a CR) separates them.
  template <std::size_t N>
  Fields<N> fields() const {
    Fields<N> found;
    found.count = findFields(found.field.data(), N);
    return found;
  }
  // Field K (from 0) of the line next() gave last, empty when it has
  // fewer: what fields<K + 1>() gives, in a few instructions when the
  // field lies in the line's first 64 bytes, as it nearly always does.
  template <std::size_t K>
  std::string_view field() const {
    auto [starts, lasts] = ends();
    for (std::size_t passed = 0; passed < K; ++passed) {
      starts &= starts - 1;
      lasts &= lasts - 1;
    }
    if (starts != 0 && lasts != 0) {
      const auto first = static_cast<std::size_t>(std::countr_zero(starts));
      const auto last = static_cast<std::size_t>(std::countr_zero(lasts));
      return {buffer_.data() + line_ + first, last + 1 - first};
    }
    if (length_ < 64) return {};
    std::array<std::string_view, K + 1> found;
    return findFields(found.data(), K + 1) > K ? found[K] : std::string_view();
  }
  // The last field of the line next() gave last, empty when it has none.
  std::string_view lastField() const;

  // The line next() gave last, from 1.
  std::size_t number() const { return number_; }
  int readError() const { return readError_; }  // an errno value, or 0
  bool tooLong() const { return tooLong_; }

 private:
  static constexpr std::size_t kNotFound = static_cast<std::size_t>(-1);
  // Where the fields in the line's first 64 bytes start and end: a bit
  // for the first byte of each, and one for the last of each that ends in
  // them.
  struct FieldEnds {
    std::uint64_t starts, lasts;
  };
  // The field ends of the line handed out last, found once for it.
  FieldEnds ends() const {
    if (endsOf_ != line_) {
      std::uint64_t solid = solidBytes(buffer_.data() + line_);
      if (length_ < 64) solid &= (std::uint64_t{1} << length_) - 1;
      // A field's first byte follows a blank, its last comes before one;
      // past the 64 bytes, the next byte is not known.
      ends_ = {solid & ~(solid << 1), solid & ~(solid >> 1)};
      if (length_ >= 64) ends_.lasts &= ~(std::uint64_t{1} << 63);
      endsOf_ = line_;
    }
    return ends_;
  }
  // The first `most` fields of the line handed out last, or as many as it
  // has, into `field`; how many.  Found 64 bytes at a time.
  std::size_t findFields(std::string_view* field, std::size_t most) const;
  // Reads on once the buffer's line ends are all handed out, until a line
  // ends in it; false when no line is left.  The last line, if it has no
  // line end, ends where the input does.
  bool readOn();
  std::optional<std::string_view> refuseTooLong();
  // Stops the reading for good: no line is handed out after a failure.
  void stop();
  bool refill();

  text::InputSource& source_;
  // The bytes read, and 64 more, so that the 64 bytes from any line's
  // start can be masked.
  std::vector<char> buffer_;
  // Where buffer_'s line feeds are, in order: a line is handed out from
  // this list without a search, so lines do not wait on one another.
  std::unique_ptr<std::uint32_t[]> feeds_;
  std::size_t feedRoom_ = 0;
  std::size_t feedCount_ = 0, nextFeed_ = 0;
  std::size_t start_ = 0;              // the first byte not yet handed out
  std::size_t end_ = 0;                // the end of the bytes read
  std::size_t line_ = 0, length_ = 0;  // the line handed out last
  // ends() of the line at endsOf_, while no refill has moved it.
  mutable FieldEnds ends_{};
  mutable std::size_t endsOf_ = kNotFound;
  bool ended_ = false;
  int readError_ = 0;
  bool tooLong_ = false;
  std::size_t number_ = 0;
};

}  // namespace vantorel::navdata
