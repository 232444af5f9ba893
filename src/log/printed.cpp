/*
 * Recognises names made of TOC or TOD with nothing but digits after, such as TOD2.
 */
#include "log/printed.hpp"

#include <algorithm>

#include "text/characters.hpp"

namespace vantorel::navlog {

bool topOfClimbOrDescent(std::string_view name) {
  if (!name.starts_with("TOC") && !name.starts_with("TOD")) return false;
  name.remove_prefix(3);
  // True for an empty rest, so a bare TOC passes.
  return std::all_of(name.begin(), name.end(), [](char c) { return text::isDigit(c); });
}

}  // namespace vantorel::navlog
