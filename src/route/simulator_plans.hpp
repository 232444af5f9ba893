// The flight simulators' plans: Microsoft's .pln (FSX, Prepar3D, MSFS),
// Little Navmap's .lnmpln, X-Plane's .fms, and a refusal of the INI plans
// older simulators wrote.
#pragma once

#include <optional>
#include <pugixml.hpp>
#include <string_view>

#include "route/route_reading.hpp"

namespace vantorel::route {

// A .pln or .lnmpln document's route.
Route simulatorPlan(const pugi::xml_node& root, const LineIndex& lines);
// Whether the document's root is one of theirs.
bool isSimulatorPlan(const pugi::xml_node& root);
// An X-Plane .fms plan's route; empty when the content is not one.
std::optional<Route> xPlanePlan(std::string_view content);
// An INI plan refused, saying why; nothing when the content is not one.
text::Result<void> iniPlan(std::string_view content);

}  // namespace vantorel::route
