// Numbers as text, with the decimal point "." whatever the locale: the
// formats the programs print.  Each returns a small record holding the
// characters, so nothing is allocated.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vantorel::text {

struct NumberText {
  char chars[352];  // the longest: a float's 39 integer digits with 300 decimals
  std::size_t size = 0;
  std::string_view view() const { return {chars, size}; }
};

// %g notation with `significantDigits` (the float widened to double first);
// "nan" for any NaN, "inf" and "-inf".
NumberText general(float value, int significantDigits);
// The shortest decimal that reads back as the same float; "nan" for any
// NaN, "inf" and "-inf".
NumberText shortest(float value);
// The same written at `first`, which has room for kShortestChars; returns
// the end of what was written.
inline constexpr std::size_t kShortestChars = 32;
char* shortestAt(char* first, float value);
// The shortest decimal that reads back as the same double; "nan", "inf" and
// "-inf" as above.
NumberText shortest(double value);
// Fixed notation with `decimals` places, 0 to 300 (widened to double
// first); "nan" for any NaN, "inf" and "-inf".
NumberText fixed(float value, int decimals);
// A whole number with a comma between each group of three digits, as
// altitudes are written: "4,500", "-12,000".
NumberText grouped(long long value);
// A figure as the notes say it: rounded to whole units, a half away from
// zero (llround's rule, within long long's range), and grouped: "8,600"
// for 8,599.5 feet.
std::string groupedWhole(double value);

}  // namespace vantorel::text
