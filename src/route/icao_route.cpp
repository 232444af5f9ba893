/*
 * Turns a list of points and its plan into the text of three flight plan items. Inside
 * filedItems(), lambdas write the speed and level group and the point names, and look up a level
 * step by point index. The route text is built first, leg by leg, with runs on one airway merged;
 * the item lines are then put around it. The helpers above it decide whether a point goes by its
 * ident or its place, and whether an end counts as an aerodrome.
 */
#include "route/icao_route.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace vantorel::route {
namespace {

bool identLike(const std::string& name, std::size_t shortest, std::size_t longest) {
  return name.size() >= shortest && name.size() <= longest &&
         std::all_of(name.begin(), name.end(),
                     [](char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); });
}

bool aerodrome(const Waypoint& point) {
  return point.type == nav::PointKind::airport && identLike(point.name, 4, 4);
}

// A place to the minute: 4620N07805W.
std::string placeText(const nav::GeoPoint& place) {
  const auto part = [](double degrees, int width, char positive, char negative) {
    // The whole angle is rounded to minutes before it is split, so that a carry reaches the
    // degrees: 45.9999 gives 2760 minutes and 4600N, not 4560N.
    const long minutes = std::lround(std::fabs(degrees) * 60);
    char text[48];
    std::snprintf(text, sizeof text, "%0*ld%02ld%c", width, minutes / 60, minutes % 60,
                  degrees < 0 ? negative : positive);
    return std::string(text);
  };
  return part(place.latitude, 2, 'N', 'S') + part(place.longitude, 3, 'E', 'W');
}

std::string pointText(const Waypoint& point) {
  // A typed point whose name is not 2 to 5 capitals and digits falls back to its place as well.
  if (point.type.has_value() && identLike(point.name, 2, 5)) return point.name;
  return placeText(point.place);
}

std::string clockText(long minutes) {
  char text[48];
  std::snprintf(text, sizeof text, "%02ld%02ld", minutes / 60, minutes % 60);
  return text;
}

}  // namespace

std::string filedItems(const std::vector<Waypoint>& points, const FiledPlan& plan) {
  const auto group = [&](double feet) {
    const long hundreds = std::lround(feet / 100);
    // The comparison is strict: with a transition altitude of 5000, a level of 5000 feet is A050
    // and 5500 is F055.
    const bool level = plan.flightLevels || (plan.transitionFeet && feet > *plan.transitionFeet);
    char text[48];
    std::snprintf(text, sizeof text, "N%04ld%c%03ld",
                  std::clamp(std::lround(plan.tasKnots), 0L, 9999L), level ? 'F' : 'A',
                  std::clamp(hundreds, 0L, 999L));
    return std::string(text);
  };
  // `points` must not be empty: this subtraction and the front() and back() below rely on it.
  const std::size_t last = points.size() - 1;
  const bool fromAerodrome = aerodrome(points.front()), toAerodrome = aerodrome(points.back());
  std::string route = group(plan.cruiseFeet);
  const auto stepAt = [&](std::size_t k) -> std::optional<double> {
    for (const FiledStep& step : plan.steps) {
      if (step.point == k) return step.feet;
    }
    return std::nullopt;
  };
  const auto named = [&](std::size_t k) {
    std::string text = pointText(points[k]);
    if (const auto feet = stepAt(k)) text.append("/").append(group(*feet));
    return text;
  };
  if (!fromAerodrome) route.append(" ").append(named(0));
  for (std::size_t k = 1; k <= last; ++k) {
    // Where B and C are both reached by T99, B is dropped and T99 C covers both legs. A step at B
    // keeps B in the text, since the new level has to be attached to a point.
    const std::string& airway = points[k].airway;
    // A point inside an airway, the next leg on the same one, is left out.
    const bool inside = k < last && !airway.empty() && points[k + 1].airway == airway && !stepAt(k);
    if (inside) continue;
    // The connector: the airway from the last point written, else direct.
    route.append(" ").append(airway.empty() ? std::string_view("DCT") : std::string_view(airway));
    // A destination aerodrome is named in item 16 instead, so the route then ends with its
    // connector.
    if (k < last || !toAerodrome) route.append(" ").append(named(k));
  }
  std::string items = "-" + (fromAerodrome ? points.front().name : std::string("ZZZZ"));
  if (plan.departureMinute) items += clockText(*plan.departureMinute);
  items += "\n-" + route + "\n-" + (toAerodrome ? points.back().name : std::string("ZZZZ"));
  if (plan.elapsedMinutes) items += clockText(*plan.elapsedMinutes);
  // The form has room for two alternates.
  for (std::size_t k = 0; k < plan.alternates.size() && k < 2; ++k) {
    const Waypoint& alternate = plan.alternates[k];
    items += " " + (aerodrome(alternate) ? alternate.name : std::string("ZZZZ"));
  }
  return items + "\n";
}

}  // namespace vantorel::route
