#include "console/dialogue.hpp"

#include <optional>
#include <string>
#include <string_view>

#include "console/console.hpp"
#include "console/route_entry.hpp"
#include "console/trip_dialogue.hpp"
#include "text/diagnostics.hpp"
#include "text/quote.hpp"

namespace vantorel::console {
namespace {

constexpr std::string_view kProgram = "vantorel";

enum class Mode { dialogue, windFrom, help, version, usage };

struct CommandLine {
  Mode mode;
  std::string_view wrong;  // the argument that is not an option, for Mode::usage
};

// "/?" as the first argument asks for help; --wind-from, --help, -h and
// --version count in any position; any other argument that begins with
// "-" (but "-" alone) is a mistake, since a mistyped --wind-from would
// silently take the wind the other way.  Other arguments are ignored.
CommandLine commandLine(int argc, const char* const argv[]) {
  bool windFrom = false;
  std::optional<Mode> asked;
  if (argc >= 2 && argv[1] != nullptr && std::string_view(argv[1]) == "/?") asked = Mode::help;
  for (int i = 1; i < argc && argv[i] != nullptr; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--wind-from") {
      windFrom = true;
    } else if (arg == "--help" || arg == "-h") {
      if (!asked) asked = Mode::help;
    } else if (arg == "--version") {
      if (!asked) asked = Mode::version;
    } else if (arg.size() > 1 && arg[0] == '-') {
      return {Mode::usage, arg};
    }
  }
  if (asked) return {*asked, {}};
  return {windFrom ? Mode::windFrom : Mode::dialogue, {}};
}

// The exit status of a run that has written all it had to, with the
// diagnostic for a status of 1, after the output it follows.
int finish(Console& console, text::Diagnostics& diagnostics) {
  console.out.flush();
  if (const int error = console.out.error(); error != 0) {
    return diagnostics.fail(text::outputFailure(error));
  }
  if (const auto& failure = console.in.failure()) return diagnostics.fail(describe(*failure));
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
  const CommandLine command = commandLine(argc, argv);
  const Mode mode = command.mode;
  text::Diagnostics diagnostics(kProgram, streams.errors);

  if (mode == Mode::usage) {
    return diagnostics.fail("unknown option " + text::quoted(command.wrong) +
                                " (usage: vantorel [--wind-from] [/? | -h | --help | "
                                "--version])",
                            2);
  }

  if (mode == Mode::version) {
    out.text(kProgram);
    out.text(" " VANTOREL_VERSION);
    out.endLine();
    return finish(console, diagnostics);
  }

  out.text("Vantorel\n-----------------------------\n");
  if (mode == Mode::help) {
    showHelp(out);
    return finish(console, diagnostics);
  }

  const RouteLeg leg =
      readRouteLeg(console, mode == Mode::windFrom ? WindGiven::from : WindGiven::toward);
  const nav::WindSolution solution =
      nav::solveWindTriangle(leg.course, leg.cruisingSpeed, leg.windBearing, leg.windSpeed);
  reportSolution(out, solution);
  runTripDialogue(console, solution.groundspeed);
  out.endLine();

  int status = finish(console, diagnostics);
  if (out.error() == 0) {
    streams.pause.wait(out);
    out.flush();  // the pause's own line end
    if (status == 0) status = finish(console, diagnostics);
  }
  return status;
}

}  // namespace vantorel::console
