// The two things a block of navigation data is searched for, a word of 64
// bytes at a time rather than a byte at a time: where its lines end
// ('\n'), and which of a line's bytes are solid, above ' ', inside a field
// rather than between fields.  Sixteen bytes at a time with SSE2 where the
// processor has it (every x86-64), else one by one.
#pragma once

#include <cstddef>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vantorel::navdata {

// The places of the line feeds among the 64 * words bytes at `bytes`, in
// order, in `feeds`, which has room for 64 * words + 4 places (a few past
// the last are written); returns how many there are.
std::size_t findLineFeeds(const char* bytes, std::size_t words, std::uint32_t* feeds);

// The same, a byte at a time: what findLineFeeds always agrees with.
std::size_t findLineFeedsOneByOne(const char* bytes, std::size_t words, std::uint32_t* feeds);

// Whether a byte separates fields: blanks and tabs do, and so does any
// byte up to ' ' (a CR, say).
constexpr bool separates(char c) { return static_cast<unsigned char>(c) <= ' '; }

// The solid bytes among the 64 at `bytes`, those that do not separate
// fields: bit k for byte k.
inline std::uint64_t solidBytesOneByOne(const char* bytes) {
  std::uint64_t solid = 0;
  for (unsigned k = 0; k < 64; ++k) solid |= std::uint64_t{!separates(bytes[k])} << k;
  return solid;
}

inline std::uint64_t solidBytes(const char* bytes) {
#if defined(__SSE2__)
  const __m128i firstSolid = _mm_set1_epi8('!');
  std::uint64_t solid = 0;
  for (unsigned part = 0; part < 4; ++part) {
    const __m128i sixteen = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + 16 * part));
    // A byte is solid when it is its own unsigned maximum with '!'.
    const auto bits = static_cast<std::uint32_t>(
        _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_max_epu8(sixteen, firstSolid), sixteen)));
    solid |= std::uint64_t{bits} << (16 * part);
  }
  return solid;
#else
  return solidBytesOneByOne(bytes);
#endif
}

}  // namespace vantorel::navdata
