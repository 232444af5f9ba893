// vantorel-navlog: the navigation log of a route from a table of legs.

#include <string>
#include <system_error>
#include <variant>

#include "navlog/options.hpp"
#include "navlog/run.hpp"
#include "platform/fd_streams.hpp"

int main(int argc, char* argv[]) {
  using namespace vantorel;
  platform::reportBrokenPipesAsErrors();
  platform::FdOutput output(platform::kStandardOutput);
  platform::FdOutput errors(platform::kStandardError);

  const auto parsed = navlog::parseOptions(argc, argv);
  if (const auto* exit = std::get_if<plan::CommandExit>(&parsed)) {
    return plan::writeCommandExit(*exit, "vantorel-navlog", output, errors);
  }
  const auto& options = std::get<navlog::Options>(parsed);
  const platform::NamedInput input = platform::openInput(options.file);
  if (input.error != 0) {
    errors.write("vantorel-navlog: " + input.name + ": " +
                 std::generic_category().message(input.error) + "\n");
    return 1;
  }
  platform::FdInput table(input.fd);
  return navlog::writeLog(options, table, input.name, output, errors);
}
