// vantorel-navlog: the navigation log of a route from a table of legs.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>
#include <variant>

#include "navlog/options.hpp"
#include "navlog/run.hpp"
#include "platform/fd_streams.hpp"

int main(int argc, char* argv[]) {
  using namespace vantorel;
  platform::reportBrokenPipesAsErrors();
  platform::FdOutput output(STDOUT_FILENO);
  platform::FdOutput errors(STDERR_FILENO);

  const auto parsed = navlog::parseOptions(argc, argv);
  if (const auto* exit = std::get_if<navlog::Exit>(&parsed)) {
    (exit->status == 0 ? output : errors).write(exit->text);
    return exit->status;
  }
  const auto& options = std::get<navlog::Options>(parsed);

  const bool fromStandardInput = options.file == "-";
  const int fd =
      fromStandardInput ? STDIN_FILENO : open(options.file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    errors.write("vantorel-navlog: " + options.file + ": " +
                 std::generic_category().message(errno) + "\n");
    return 1;
  }
  platform::FdInput table(fd);
  return navlog::writeLog(options, table, fromStandardInput ? "standard input" : options.file,
                          output, errors);
}
