// A build without pugixml (the cross-builds): the INI form only.
#include "aircraft/performance.hpp"

namespace vantorel::aircraft {

std::optional<std::variant<Performance, std::string>> readXmlPerformance(std::string_view content) {
  const std::size_t first = content.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos || content[first] != '<') return std::nullopt;
  return std::string(
      "this build reads only the INI form of performance files; save the aircraft in that form");
}

}  // namespace vantorel::aircraft
