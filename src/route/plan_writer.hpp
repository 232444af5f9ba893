// A route written as a plan the other planners and simulators read: the
// formats vantorel-legs reads, shaped like the files their programs write,
// each read back by vantorel-legs to the same legs, within the format's
// own precision (a .pln's positions to a hundredth of a second of arc, a
// .fms's and a .lnmpln's to six decimals of a degree, the others to the
// digits that read back as the same double).
#pragma once

#include <cstddef>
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
// each point's planned altitude where the format holds one (.pln, .fms,
// .lnmpln): the first's and last's field elevation where known, the
// others' `levels` (one per point, 0 where empty or without them).
//   gpx     GPX 1.1, a <rte> of <rtept>s
//   fpl     Garmin's flight plan: its waypoint table and its route; a user
//           point's identifier is its name when that is 1 to
//           kFplIdentLength capitals and digits, else "USR" and its number,
//           its name then kept in the waypoint's comment
//   pln     FSX's, Prepar3D's and MSFS's XML plan, UTF-8 with a byte order
//           mark and CR LF line ends
//   fms     X-Plane 11's plan (version 1100)
//   lnmpln  Little Navmap's plan
std::string writePlan(const std::vector<Waypoint>& points, std::optional<double> cruiseFeet,
                      const std::vector<std::optional<double>>& levels, PlanFormat format);

// The longest identifier a Garmin unit takes for a point of the user's.
inline constexpr std::size_t kFplIdentLength = 6;

// Whether `format` holds each point's planned altitude.
bool holdsLevels(PlanFormat format);

}  // namespace vantorel::route
