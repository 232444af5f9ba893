// vantorel: heading, groundspeed, fuel and E.T.A. for one leg of a flight.
#include <unistd.h>

#include "console/dialogue.hpp"
#include "platform/fd_streams.hpp"
#include "platform/terminal_pause.hpp"

int main(int argc, char* argv[]) {
  using namespace vantorel;
  platform::reportBrokenPipesAsErrors();
  platform::FdInput input(STDIN_FILENO);
  platform::FdOutput output(STDOUT_FILENO);
  platform::FdOutput errors(STDERR_FILENO);
  platform::TerminalPause pause(STDIN_FILENO);
  return console::runDialogue(argc, argv, {input, output, errors, pause});
}
