// vantorel-navlog-card: vantorel-navlog's kneeboard card, drawn with cairo
// and pango, and the profile as a PNG.  vantorel-navlog hands it a command
// line with --format pdf or a --profile ending in .png.  It ends as soon
// as its files are whole and its output flushed: what the libraries under
// pango would do at exit is not waited for.

#include "card/pdf_log.hpp"
#include "card/side_view_cairo.hpp"
#include "navlog/options.hpp"
#include "navlog/run.hpp"
#include "platform/program.hpp"

#ifdef VANTOREL_SANITIZED
// fontconfig, under pango, drops some of the caches it builds for the card
// without freeing them: its own, reported by LeakSanitizer at exit.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
#endif

int main(int argc, char* argv[]) {
  using namespace vantorel;
  platform::leave(platform::runOnInput(
      "vantorel-navlog", navlog::parseOptions(argc, argv),
      [](const navlog::Options& options, platform::InputRun& run) {
        const navlog::Drawing drawing{
            card::makeCardOrLog,
            [](const sideview::Scene& scene) { return card::pngOf(scene, navlog::kPngScale); },
            card::pangoTextWidth()};
        return navlog::writeLogOutput(options, drawing, run.input, run.inputName, run.out,
                                      run.diagnostics);
      }));
}
