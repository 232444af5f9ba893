#include "console/dialogue.hpp"

#include <string>
#include <string_view>
#include <system_error>

#include "console/console.hpp"
#include "console/route_entry.hpp"
#include "console/trip_dialogue.hpp"

namespace vantorel::console {
namespace {

constexpr std::string_view kProgram = "vantorel";

enum class Mode { dialogue, windFrom, help, version };

Mode modeFor(int argc, const char* const argv[]) {
  if (argc < 2 || argv[1] == nullptr) return Mode::dialogue;
  const std::string_view first = argv[1];
  if (first == "/?" || first == "-h" || first == "--help") return Mode::help;
  if (first == "--version") return Mode::version;
  if (first == "--wind-from") return Mode::windFrom;
  return Mode::dialogue;
}

// Writes "vantorel: <what>" and a line break to the diagnostics stream.
void diagnose(text::OutputSink& errors, std::string_view what) {
  std::string line(kProgram);
  line += ": ";
  line += what;
  line += '\n';
  errors.write(line);
}

std::string writeFailure(int error) {
  return "cannot write to standard output: " + std::generic_category().message(error);
}

// The exit status of a run that has written all it had to, with the
// diagnostic for a status of 1, after the output it follows.
int finish(Console& console, text::OutputSink& errors) {
  console.out.flush();
  if (const int error = console.out.error(); error != 0) {
    diagnose(errors, writeFailure(error));
    return 1;
  }
  if (const auto& failure = console.in.failure()) {
    diagnose(errors, describe(*failure));
    return 1;
  }
  return 0;
}

}  // namespace

void reportSolution(text::Writer& out, const nav::WindSolution& solution) {
  out.text("\n BEARING: --- ");
  out.number(solution.heading, 6);
  out.text(" Degrees\n");
  out.text(" GROUNDSPEED: ");
  out.number(solution.groundspeed, 6);
  out.text(" Units\n");
  out.endLine();
}

void showHelp(text::Writer& out) {
  out.text(
      "\nVantorel\n"
      "--------------------------------------------\n"
      "Calculates Required Heading for Given Cruise Speed\n"
      "as Affected by Wind Speed and Direction\n"
      "Calculates E.T.A. and Fuel Requirements\n"
      "\nINPUT UNITS:\n\n"
      " Time -------- HH:MM\n"
      " Angle ------- Degrees Decimal\n"
      " Distance ---- Arbitrary Decimal\n"
      " Speed ------- Decimal Distance units per Hour\n"
      " Consumption - Decimal Arbitrary Units per Hour\n");
  out.endLine();
}

int runDialogue(int argc, const char* const argv[], const Streams& streams) {
  Console console(streams.input, streams.output);
  text::Writer& out = console.out;
  const Mode mode = modeFor(argc, argv);

  if (mode == Mode::version) {
    out.text(kProgram);
    out.text(" " VANTOREL_VERSION);
    out.endLine();
    return finish(console, streams.errors);
  }

  out.text("Vantorel\n-----------------------------\n");
  if (mode == Mode::help) {
    showHelp(out);
    return finish(console, streams.errors);
  }

  const RouteLeg leg =
      readRouteLeg(console, mode == Mode::windFrom ? WindGiven::from : WindGiven::toward);
  const nav::WindSolution solution =
      nav::solveWindTriangle(leg.course, leg.cruisingSpeed, leg.windBearing, leg.windSpeed);
  reportSolution(out, solution);
  runTripDialogue(console, solution.groundspeed);
  out.endLine();

  int status = finish(console, streams.errors);
  if (out.error() == 0) {
    streams.pause.wait(out);
    out.flush();  // the pause's own line end
    if (status == 0) status = finish(console, streams.errors);
  }
  return status;
}

}  // namespace vantorel::console
