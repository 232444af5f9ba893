// vantorel-navlog: the navigation log of a route from a table of legs.

#include <string>
#include <system_error>

#include "navlog/options.hpp"
#include "navlog/run.hpp"
#include "platform/executable.hpp"
#include "platform/fd_streams.hpp"
#include "platform/program.hpp"
#include "text/diagnostics.hpp"

int main(int argc, char* argv[]) {
  using namespace vantorel;
  auto parsed = navlog::parseOptions(argc, argv);
  if (const auto* options = std::get_if<navlog::Options>(&parsed);
      options != nullptr && navlog::needsCardProgram(*options) && navlog::kCardBuilt) {
    // The card and a PNG profile are drawn by a program of its own, so that
    // the other runs start without loading cairo and pango: it takes the
    // same command line.
    const std::string card = navlog::cardProgram(platform::executableDirectory());
    const int error = platform::replaceProcess(card, argv);
    platform::reportBrokenPipesAsErrors();
    platform::writeAll(platform::kStandardError,
                       "vantorel-navlog: the card's program, " + card +
                           ", could not be run: " + std::generic_category().message(error) + "\n");
    return text::kFailed;
  }
  return platform::runOnInput(
      "vantorel-navlog", parsed, [](const navlog::Options& options, platform::InputRun& run) {
        return navlog::writeLogOutput(options, navlog::makeTableLog, run.input, run.inputName,
                                      run.out, run.diagnostics);
      });
}
