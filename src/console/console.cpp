/*
 * Puts a question and reads its number, prompt first, because the reader flushes the output only
 * just before it waits for input.
 */
#include "console/console.hpp"

#include <limits>
#include <optional>

namespace vantorel::console {

float askNumber(Console& console, std::string_view prompt, std::string_view question) {
  console.out.text(prompt);
  return console.in.readNumber(question).value_or(std::numeric_limits<float>::quiet_NaN());
}

}  // namespace vantorel::console
