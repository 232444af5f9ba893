/*
 * Reads the XML form by parsing it with pugixml, limiting its nesting, finding the AircraftPerf
 * element and handing the shared builder a lookup that turns each INI key into an element path
 * below it. The checks on the values themselves are the builder's, so both forms accept the same
 * numbers.
 */
#include <pugixml.hpp>

#include "aircraft/performance.hpp"
#include "aircraft/performance_values.hpp"

namespace vantorel::aircraft {
namespace {

// The deepest nesting of elements, found without recursion.
constexpr int kMaxDepth = 32;
// Stops the walk at the first node that is too deep. pugixml gives the document's own children
// depth 0, so depths 0 to 31 pass and 32 ends it; since returning false stops the traversal, no
// later node can reset the flag.
class DepthCheck final : public pugi::xml_tree_walker {
 public:
  bool for_each(pugi::xml_node&) override {
    tooDeep = depth() >= kMaxDepth;
    return !tooDeep;
  }
  bool tooDeep = false;
};

// The element path of an INI key: "Perf/ClimbSpeedKtsTAS" is
// Perf/Climb/SpeedKtsTAS, "Options/Name" is Options/Name.
std::string elementPath(std::string_view key) {
  std::string path(key);
  for (const std::string_view phase : {"Climb", "Cruise", "Descent"}) {
    const std::string prefix = "Perf/" + std::string(phase);
    if (key.starts_with(prefix) && key.size() > prefix.size()) {
      path = prefix + "/" + std::string(key.substr(prefix.size()));
    }
  }
  return path;
}

}  // namespace

text::Result<Performance> readXmlPerformance(std::string_view content) {
  pugi::xml_document document;
  const pugi::xml_parse_result parsed = document.load_buffer(
      content.data(), content.size(), pugi::parse_default, pugi::encoding_utf8);
  if (!parsed) {
    return text::Failure{
        std::string("not an aircraft performance file: its XML is not well formed (") +
        parsed.description() + ")"};
  }
  DepthCheck depth;
  document.traverse(depth);
  if (depth.tooDeep)
    return text::Failure{std::string("not an aircraft performance file: its XML nests too deep")};
  // A missing child gives a null node whose own child is null too, so one test covers both levels.
  const pugi::xml_node root = document.child("LittleNavmap").child("AircraftPerf");
  if (!root) {
    return text::Failure{std::string(
        "not an aircraft performance file: its XML has no LittleNavmap/AircraftPerf element")};
  }
  return performanceFrom(
      [&](std::string_view key) -> std::optional<std::string> {
        const pugi::xml_node node = root.first_element_by_path(elementPath(key).c_str());
        if (!node) return std::nullopt;
        // An element that is there but empty gives an empty string, which the builder treats as an
        // absent number.
        return std::string(node.child_value());
      },
      [](std::string_view key) { return "AircraftPerf/" + elementPath(key); });
}

}  // namespace vantorel::aircraft
