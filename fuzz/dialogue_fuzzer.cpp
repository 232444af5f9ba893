// Runs the whole dialogue in-process on the fuzzer's bytes as standard
// input; the first byte chooses the command-line argument.  Aborts when a
// run breaks what must always hold.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "console/dialogue.hpp"
#include "require.hpp"

namespace {

using namespace vantorel::console;
namespace text = vantorel::text;

using vantorel::fuzzing::require;

// Each text must appear after the one before it.
bool inOrder(std::string_view out, std::initializer_list<std::string_view> texts) {
  std::size_t at = 0;
  for (const std::string_view text : texts) {
    at = out.find(text, at);
    if (at == std::string_view::npos) return false;
    // Going on from the end of the match keeps two texts from sharing characters, and a text
    // listed twice would have to appear twice.
    at += text.size();
  }
  return true;
}

// The null entry stands for a run without an argument. The first byte is taken modulo the 9
// entries, so 13 picks index 4, --version.
constexpr const char* kArguments[] = {nullptr, "/?",  "-h", "--help",     "--version",
                                      "/h",    "/?x", "x",  "--wind-from"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const char* argument = kArguments[data[0] % std::size(kArguments)];
  const char* argv[] = {"vantorel", argument, nullptr};
  const int argc = argument == nullptr ? 1 : 2;

  // The choosing byte is left out, so an input of one byte runs the dialogue on empty standard
  // input.
  text::MemoryInput input({reinterpret_cast<const char*>(data + 1), size - 1});
  text::StringOutput output, errors;
  vantorel::platform::NoPause pause;
  const int status = runDialogue(argc, argv, {input, output, errors, pause});
  const std::string_view out = output.text, err = errors.text;

  require(status == 0 || status == 1, "exit status is 0 or 1");
  require(out.find("-nan") == std::string_view::npos, "no -nan");
  const std::size_t lines = static_cast<std::size_t>(std::count(err.begin(), err.end(), '\n'));
  // A line counted means err is not empty, which is what makes back() valid here.
  require(lines <= 1 && (lines == 0 || err.back() == '\n'), "at most one whole error line");
  require((status == 1) == (lines == 1), "an error line exactly when the status is 1");
  require(err.empty() || err.starts_with("vantorel: "), "errors name the program");

  // A string_view must not be built from a null pointer, so no argument becomes an empty one,
  // which matches none of the options below.
  const std::string_view arg = argument == nullptr ? "" : argument;
  if (arg == "--version") {
    require(out == "vantorel " VANTOREL_VERSION "\n" && status == 0, "version line");
    return 0;
  }
  // The version line has returned by now, since it comes without the banner; the help screen has
  // to start with it.
  require(out.starts_with("Vantorel\n-----------------------------\n"), "banner first");
  if (arg == "/?" || arg == "-h" || arg == "--help") {
    require(status == 0 && out.find("INPUT UNITS:") != std::string_view::npos, "help screen");
    return 0;
  }
  // Only the exact --wind-from changes this prompt; /h, /?x and x must still lead to the ordinary
  // dialogue.
  const std::string_view windQuestion =
      arg == "--wind-from" ? "Wind From: -------- " : "Wind Bearing: ----- ";
  // Checked whatever the status, so the prompts must appear in full even when the input is empty
  // or ends the run with an error.
  require(inOrder(out, {"\nRequired Bearing: - ", "Cruising Speed: --- ", windQuestion,
                        "Wind Speed: ------- ", "\n BEARING: --- ", " GROUNDSPEED: ",
                        "Calculate Fuel Consumption (1/0): ", "\nCalculate E.T.A. (1/0): "}),
          "prompts in order");
  require(out.ends_with("\n"), "ends with a line break");
  return 0;
}
