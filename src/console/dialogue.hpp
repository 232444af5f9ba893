// The whole run: banner, route questions, solution, trip questions, pause.
#pragma once

#include "nav/wind_triangle.hpp"
#include "platform/pause.hpp"
#include "text/streams.hpp"
#include "text/writer.hpp"

namespace vantorel::console {

struct Streams {
  text::InputSource& input;
  text::OutputSink& output;
  text::OutputSink& errors;  // diagnostics, one line at most
  platform::Pause& pause;
};

// Runs one dialogue for the command line argv[0..argc-1] and returns the
// exit status: 0, or 1 when an answer was rejected or missing or the output
// could not be written, which a line on `errors` then explains.  "/?", "-h"
// or "--help" as the first argument shows the help screen and
// "--version" the version, reading nothing; "--wind-from" asks for the
// direction the wind blows from instead of its bearing; other arguments
// are ignored.
int runDialogue(int argc, const char* const argv[], const Streams& streams);

// Writes the heading and groundspeed lines, six significant digits each.
void reportSolution(text::Writer& out, const nav::WindSolution& solution);

// Writes the help text and an end of line.
void showHelp(text::Writer& out);

}  // namespace vantorel::console
