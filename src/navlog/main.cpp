// vantorel-navlog: the navigation log of a route from a table of legs.

#include "navlog/options.hpp"
#include "navlog/run.hpp"
#include "platform/program.hpp"

int main(int argc, char* argv[]) {
  using namespace vantorel;
  return platform::runOnInput("vantorel-navlog", navlog::parseOptions(argc, argv),
                              [](const navlog::Options& options, platform::InputRun& run) {
                                return navlog::writeLogOutput(options, run.input, run.inputName,
                                                              run.out, run.diagnostics);
                              });
}
