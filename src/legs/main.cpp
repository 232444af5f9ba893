// vantorel-legs: the leg table of a route from a GPX, flight-plan or waypoint file.

#include "legs/options.hpp"
#include "legs/run.hpp"
#include "magnetic/magnetic_variation.hpp"
#include "platform/executable.hpp"
#include "platform/program.hpp"

// Hands parseOptions' result on whole, options or an exit, so main has no branch of its own. The
// outer callback receives the options and the run, the inner one the sink that writeLegTable
// writes the table to.
int main(int argc, char* argv[]) {
  using namespace vantorel;
  return platform::runOnInput(
      "vantorel-legs", legs::parseOptions(argc, argv),
      [](const legs::Options& options, platform::InputRun& run) {
        return platform::writeWholeOrNothing(options.output, run.out, [&](text::OutputSink& out) {
          return text::completed(legs::writeLegTable(
              options, run.input, run.inputName,
              magnetic::magneticDataDirectories(platform::executableDirectory()), out,
              run.diagnostics));
        });
      });
}
