// The console a dialogue talks through: a writer for what it shows and a
// reader for what the user answers.
#pragma once

#include <string_view>

#include "console/reader.hpp"
#include "console/streams.hpp"
#include "console/writer.hpp"

namespace vantorel::console {

struct Console {
  Console(InputSource& input, OutputSink& output) : out(output), in(input, out) {}

  Writer out;
  Reader in;
};

// Writes the prompt and reads a number; NaN when none was read, so a value
// the user never gave shows as "nan" rather than as a made-up figure.
float askNumber(Console& console, std::string_view prompt, std::string_view question);

}  // namespace vantorel::console
