// libFuzzer target: any bytes as a leg table through the whole navigation
// log, in each format.  Checks on every input that the run ends with a
// status of 0, 1 or 3 (or 2, the wind option refused on a table with a
// phase column), that every diagnostic is a whole line naming the
// program, that a status other than 0 comes with one, and that a status of
// 0 comes with notes at most; and that the text log holds no format
// character (U+202E and its kind), which could reorder its lines.  The
// same table's profile picture, drawn as SVG, is a whole document whose
// numbers are all finite and whose texts hold no markup.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "navlog/run.hpp"
#include "platform/program.hpp"
#include "require.hpp"
#include "sideview/scene.hpp"
#include "sideview/side_view.hpp"
#include "sideview/svg.hpp"
#include "text/utf8.hpp"

using vantorel::fuzzing::require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vantorel;
  if (size == 0) return 0;
  navlog::Options options;
  const std::uint8_t choice = data[0];
  options.format = static_cast<log::Format>(choice % 3);
  if (choice & 0x04) options.overrides.tas = values::Speed{100.0f};
  if (choice & 0x08) options.overrides.windFrom = values::Wind{270, values::Speed{20}};
  if (choice & 0x10) options.settings.departure = 23 * 60 + 59;
  if (choice & 0x20) options.fuel = 30.0f;
  if (choice & 0x40) options.overrides.fuelRate = 8.0f;

  text::MemoryInput table({reinterpret_cast<const char*>(data + 1), size - 1});
  text::StringOutput out, errors;
  text::Diagnostics diagnostics("vantorel-navlog", errors);
  const int status = platform::exitStatus(
      navlog::writeLog(options, navlog::makeTableLog, table, "fuzz.csv", out, diagnostics),
      diagnostics);
  const std::string_view err = errors.text;

  require(status == 0 || status == 1 || status == 3 ||
              (status == 2 && options.overrides.windFrom &&
               err.find("were placed for its own winds") != std::string_view::npos),
          "exit status is 0, 1 or 3, or 2 for a wind option on a table with a phase column");
  require(err.empty() || err.back() == '\n', "diagnostics are whole lines");
  for (std::size_t at = 0; at < err.size(); at = err.find('\n', at) + 1) {
    require(err.substr(at).starts_with("vantorel-navlog: "), "diagnostics name the program");
  }
  require(status == 0 || !err.empty(), "a status that is not 0 comes with a diagnostic");
  if (options.format == log::Format::text) {
    const std::string_view log = out.text;
    for (std::size_t i = 0; i < log.size();) {
      const std::size_t n = text::utf8Length(log, i);
      require(n != 0, "the text log is UTF-8");
      require(!text::isFormatCharacter(text::codePointAt(log, i, n)),
              "the text log holds no format character");
      i += n;
    }
  }
  if (choice & 0x80) {
    text::MemoryInput again({reinterpret_cast<const char*>(data + 1), size - 1});
    table::LegTableReader legs(again, options.overrides, cli::kLegOptionNames);
    if (legs.readHeader()) {
      sideview::SideViewBuilder profile(legs.carriedNames(), legs.distanceUnit());
      for (auto leg = legs.next(); leg && *leg; leg = legs.next()) profile.add(**leg);
      const sideview::Scene scene = sideview::sceneOf(profile.profile(), 720, 360, 9);
      for (const sideview::SceneShape& shape : scene.shapes) {
        for (const auto& [x, y] : shape.points) {
          require(std::isfinite(x) && std::isfinite(y), "finite numbers in the picture");
        }
      }
      for (const sideview::SceneText& t : scene.texts) {
        require(std::isfinite(t.x) && std::isfinite(t.y), "finite numbers in the picture");
      }
      const std::string svg = sideview::svgOf(scene);
      require(svg.starts_with("<?xml") && svg.ends_with("</svg>\n"), "a whole SVG document");
      std::size_t elements = 0;
      for (const char c : svg) elements += c == '<' ? 1 : 0;
      require(elements == 4 + scene.texts.size() * 2 + scene.shapes.size() -
                              static_cast<std::size_t>(std::count_if(
                                  scene.shapes.begin(), scene.shapes.end(),
                                  [](const sideview::SceneShape& s) { return s.points.empty(); })),
              "no markup in the picture's texts");
    }
  }
  if (status == 0) {
    // A run that succeeds may only have noted what it did with the table.
    for (std::size_t at = 0; at < err.size(); at = err.find('\n', at) + 1) {
      const std::string_view line = err.substr(at, err.find('\n', at) - at);
      require(line.starts_with("vantorel-navlog: fuzz.csv: not UTF-8 text") ||
                  line.starts_with("vantorel-navlog: fuzz.csv: columns carried through"),
              "a successful run says nothing but notes");
    }
  }
  return 0;
}
