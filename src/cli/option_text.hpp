// A route program's options as its definition file (src/<program>/
// options.txt) gives them, and the help screen made from them.  The
// manual page's OPTIONS section is made from the same file.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace vantorel::cli {

// One option: its names joined by commas ("-h,--help"; a positional
// argument's name has no dash), the name of its value ("UNIT", empty for a
// flag) and its help, one line of plain text.
struct OptionText {
  std::string_view names;
  std::string_view value;
  std::string_view help;
};

// The option in `texts` one of whose names is `name`, or none.
constexpr const OptionText* findOption(std::span<const OptionText> texts, std::string_view name) {
  for (const OptionText& text : texts) {
    std::string_view rest = text.names;
    while (!rest.empty()) {
      const std::size_t comma = rest.find(',');
      if (rest.substr(0, comma) == name) return &text;
      rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
    }
  }
  return nullptr;
}

// The same where the table is a constant: a name missing from the
// definition does not build.
consteval const OptionText& optionText(std::span<const OptionText> texts, std::string_view name) {
  const OptionText* found = findOption(texts, name);
  if (found == nullptr) throw "an option missing from the program's options.txt";
  return *found;
}

// The help screen: "Usage: <usage>", the description (one paragraph), then
// each option in the definition's order, its names and value in a column
// and its help beside it, wrapped to fit 80 columns.
std::string helpScreen(std::string_view usage, std::string_view description,
                       std::span<const OptionText> texts);

}  // namespace vantorel::cli
