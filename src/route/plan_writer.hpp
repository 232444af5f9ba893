// A route written as a plan the other planners and simulators read: the
// formats vantorel-legs reads, shaped like the files their programs write,
// each read back by vantorel-legs to the same legs, within the format's
// own precision (a .pln's positions to a hundredth of a second of arc, a
// .fms's and a .lnmpln's to six decimals of a degree, the others to the
// digits that read back as the same double).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "route/route_file.hpp"

namespace vantorel::route {

enum class PlanFormat { gpx, fpl, pln, fms, lnmpln };

// The format an --export value names, in any case: gpx, fpl, pln, fms,
// lnmpln.
std::optional<PlanFormat> planFormatNamed(std::string_view name);

// `points` as a plan of `format`: each point's name (its ident), place,
// type and region where known, and the airway that leads to it; the
// cruise altitude in feet (`cruiseFeet`) where the format has one, and
// each point's planned altitude: the first's and last's field elevation
// where known, the others' the cruise altitude (0 without one).
//   gpx     GPX 1.1, a <rte> of <rtept>s
//   fpl     Garmin's flight plan: its waypoint table and its route
//   pln     FSX's, Prepar3D's and MSFS's XML plan, UTF-8 with a byte order
//           mark and CR LF line ends
//   fms     X-Plane 11's plan (version 1100)
//   lnmpln  Little Navmap's plan
std::string writePlan(const std::vector<Waypoint>& points, std::optional<double> cruiseFeet,
                      PlanFormat format);

}  // namespace vantorel::route
