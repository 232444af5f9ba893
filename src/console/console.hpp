// The console a dialogue talks through: a writer for what it shows and a
// reader for what the user answers.
#pragma once

#include <string_view>

#include "console/reader.hpp"
#include "text/streams.hpp"
#include "text/writer.hpp"

namespace vantorel::console {

struct Console {
  Console(text::InputSource& input, text::OutputSink& output) : out(output), in(input, out) {}

  text::Writer out;
  Reader in;
};

// Writes the prompt and reads a number; NaN when none was read, so a value
// the user never gave shows as "nan" rather than as a made-up figure.
float askNumber(Console& console, std::string_view prompt, std::string_view question);

}  // namespace vantorel::console
