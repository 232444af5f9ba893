// A build without pugixml (the cross-builds): the INI form only.
#include "aircraft/performance.hpp"

namespace vantorel::aircraft {

text::Result<Performance> readXmlPerformance(std::string_view content) {
  return text::Failure{
      "this build reads only the INI form of performance files; save the aircraft in that form"};
}

}  // namespace vantorel::aircraft
