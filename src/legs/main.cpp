// vantorel-legs: the leg table of a route from a GPX, flight-plan or waypoint file.

#include <string>
#include <system_error>
#include <variant>

#include "legs/magnetic_variation.hpp"
#include "legs/options.hpp"
#include "legs/run.hpp"
#include "platform/executable.hpp"
#include "platform/fd_streams.hpp"

int main(int argc, char* argv[]) {
  using namespace vantorel;
  platform::reportBrokenPipesAsErrors();
  platform::FdOutput output(platform::kStandardOutput);
  platform::FdOutput errors(platform::kStandardError);

  const auto parsed = legs::parseOptions(argc, argv);
  if (const auto* exit = std::get_if<plan::CommandExit>(&parsed)) {
    return plan::writeCommandExit(*exit, "vantorel-legs", output, errors);
  }
  const auto& options = std::get<legs::Options>(parsed);
  const platform::NamedInput input = platform::openInput(options.file);
  if (input.error != 0) {
    errors.write("vantorel-legs: " + input.name + ": " +
                 std::generic_category().message(input.error) + "\n");
    return 1;
  }
  platform::FdInput route(input.fd);
  return legs::writeLegTable(options, route, input.name,
                             legs::magneticDataDirectories(platform::executableDirectory()), output,
                             errors);
}
