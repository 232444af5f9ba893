#include "navdata/byte_masks.hpp"

#include <bit>

namespace vantorel::navdata {

std::size_t findLineFeedsOneByOne(const char* bytes, std::size_t words, std::uint32_t* feeds) {
  std::size_t count = 0;
  for (std::size_t at = 0; at < 64 * words; ++at) {
    if (bytes[at] == '\n') feeds[count++] = static_cast<std::uint32_t>(at);
  }
  return count;
}

#if defined(__SSE2__)

namespace {

// How many bits of `bits` are set, without the POPCNT instruction that
// not every x86-64 has.
inline std::size_t bitsSet(std::uint64_t bits) {
  bits -= (bits >> 1) & 0x5555555555555555;
  bits = (bits & 0x3333333333333333) + ((bits >> 2) & 0x3333333333333333);
  bits = (bits + (bits >> 4)) & 0x0F0F0F0F0F0F0F0F;
  return static_cast<std::size_t>((bits * 0x0101010101010101) >> 56);
}

}  // namespace

std::size_t findLineFeeds(const char* bytes, std::size_t words, std::uint32_t* feeds) {
  const __m128i feed = _mm_set1_epi8('\n');
  constexpr std::uint64_t kTop = std::uint64_t{1} << 63;
  std::size_t count = 0;
  for (std::size_t w = 0; w < words; ++w) {
    std::uint64_t bits = 0;
    for (unsigned part = 0; part < 4; ++part) {
      const __m128i sixteen =
          _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + 64 * w + 16 * part));
      const auto found =
          static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(sixteen, feed)));
      bits |= std::uint64_t{found} << (16 * part);
    }
    // Four places are written whatever the word holds (most hold fewer,
    // and the places past them are overwritten or unused), so that nothing
    // turns on the count but for the rare word of more.  The top bit added
    // keeps countr_zero's argument from being 0, which would cost a test.
    const auto base = static_cast<std::uint32_t>(64 * w);
    const std::size_t inWord = bitsSet(bits);
    for (std::size_t k = 0; k < 4; ++k, bits &= bits - 1) {
      feeds[count + k] = base + static_cast<std::uint32_t>(std::countr_zero(bits | kTop));
    }
    for (std::size_t k = 4; bits != 0; ++k, bits &= bits - 1) {
      feeds[count + k] = base + static_cast<std::uint32_t>(std::countr_zero(bits));
    }
    count += inWord;
  }
  return count;
}

#else

std::size_t findLineFeeds(const char* bytes, std::size_t words, std::uint32_t* feeds) {
  return findLineFeedsOneByOne(bytes, words, feeds);
}

#endif

}  // namespace vantorel::navdata
