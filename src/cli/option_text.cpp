#include "cli/option_text.hpp"

#include <cstddef>

namespace vantorel::cli {
namespace {

constexpr std::size_t kWidth = 80;       // the screen's columns
constexpr std::size_t kHelpColumn = 28;  // where each option's help starts

// Appends `words` wrapped into lines of fewer than kWidth columns, each
// line after the first indented to `indent`; `column` is where the first
// starts.  A word longer than a line has a line of its own.
void appendWrapped(std::string& screen, std::string_view words, std::size_t column,
                   std::size_t indent) {
  bool lineStarted = false;
  while (!words.empty()) {
    const std::size_t end = words.find(' ');
    const std::string_view word = words.substr(0, end);
    words = end == std::string_view::npos ? std::string_view() : words.substr(end + 1);
    if (word.empty()) continue;
    if (lineStarted && column + 1 + word.size() >= kWidth) {
      screen.append("\n").append(indent, ' ');
      column = indent;
      lineStarted = false;
    }
    if (lineStarted) {
      screen += ' ';
      ++column;
    }
    screen.append(word);
    column += word.size();
    lineStarted = true;
  }
  screen += '\n';
}

}  // namespace

std::string helpScreen(std::string_view usage, std::string_view description,
                       std::span<const OptionText> texts) {
  std::string screen("Usage: ");
  screen.append(usage).append("\n\n");
  appendWrapped(screen, description, 0, 0);
  screen.append("\nOptions:\n");
  for (const OptionText& text : texts) {
    std::string tag("  ");
    for (const char c : text.names) {
      if (c == ',') {
        tag.append(", ");
      } else {
        tag += c;
      }
    }
    if (!text.value.empty()) tag.append(" ").append(text.value);
    screen.append(tag);
    if (tag.size() + 2 > kHelpColumn) {
      screen.append("\n").append(kHelpColumn, ' ');
    } else {
      screen.append(kHelpColumn - tag.size(), ' ');
    }
    appendWrapped(screen, text.help, kHelpColumn, kHelpColumn);
  }
  return screen;
}

}  // namespace vantorel::cli
