// vantorel: heading, groundspeed, fuel and E.T.A. for one leg of a flight.

#include "console/dialogue.hpp"
#include "platform/fd_streams.hpp"
#include "platform/terminal_pause.hpp"

int main(int argc, char* argv[]) {
  using namespace vantorel;
  platform::reportBrokenPipesAsErrors();
  platform::FdInput input(platform::kStandardInput);
  platform::FdOutput output(platform::kStandardOutput);
  platform::FdOutput errors(platform::kStandardError);
  platform::TerminalPause pause(platform::kStandardInput);
  return console::runDialogue(argc, argv, {input, output, errors, pause});
}
