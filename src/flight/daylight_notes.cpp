#include "flight/daylight_notes.hpp"

#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include "nav/daylight.hpp"
#include "text/time_text.hpp"

namespace vantorel::flight {
namespace {

// A time of the day to the minute, "20:09Z", with the day it falls on
// where that is not the departure's: "01:15Z+1".  `minuteOfDay` counts
// from the midnight `days` after the departure's, and may pass the day's
// end.
std::string clockText(double minuteOfDay, std::int64_t days) {
  const std::int64_t minute = std::llround(minuteOfDay);
  const std::int64_t day = days + (minute >= 0 ? minute / 1440 : -((1439 - minute) / 1440));
  const auto ofDay = static_cast<std::int32_t>(((minute % 1440) + 1440) % 1440);
  std::string shown(text::clock(ofDay, true).view());
  if (day > 0) shown += '+';
  if (day != 0) shown += std::to_string(day);
  return shown;
}

// The sun at one end on its day, as minutes of that day.
struct Sun {
  nav::SunCrossing day, twilight;
};

Sun sunAt(const FlightEnd& end, const values::Instant& day) {
  const auto crossing = [&](double zenith) {
    return nav::sunCrossing(day.year, day.month, day.day, end.place.latitude, end.place.longitude,
                            zenith);
  };
  return {crossing(nav::kSunriseZenith), crossing(nav::kCivilTwilightZenith)};
}

// One end's daylight: "START: civil twilight 03:18Z, sunrise 03:58Z,
// sunset 19:29Z, civil twilight 20:09Z"; under a midnight sun "no sunset";
// in a polar night "no sunrise", with its twilight where there is one.
std::string endText(const FlightEnd& end, const Sun& sun, std::int64_t days) {
  const auto clockText = [days](double minute) { return flight::clockText(minute, days); };
  const auto twilight = [&](const std::optional<double>& t) {
    return t ? "civil twilight " + clockText(*t) : std::string();
  };
  std::vector<std::string> parts;
  if (sun.day.rises && sun.day.sets) {
    if (sun.twilight.rises) parts.push_back(twilight(sun.twilight.rises));
    parts.push_back("sunrise " + clockText(*sun.day.rises));
    parts.push_back("sunset " + clockText(*sun.day.sets));
    if (sun.twilight.sets) {
      parts.push_back(twilight(sun.twilight.sets));
    } else {
      parts.emplace_back("civil twilight all night");
    }
  } else if (sun.day.up) {
    parts.emplace_back("no sunset");
  } else {
    parts.emplace_back("no sunrise");
    if (sun.twilight.rises && sun.twilight.sets) {
      parts.push_back("civil twilight " + clockText(*sun.twilight.rises) + " to " +
                      clockText(*sun.twilight.sets));
    } else {
      parts.emplace_back("no civil twilight");
    }
  }
  std::string text = end.name + ":";
  for (std::size_t k = 0; k < parts.size(); ++k) text += (k == 0 ? " " : ", ") + parts[k];
  return text;
}

}  // namespace

Daylight daylightAt(const FlightEnd& departure, const FlightEnd& arrival) {
  const auto dayOf = [](double minute) {
    return values::instantAt(static_cast<std::int64_t>(std::floor(minute)));
  };
  const values::Instant leaves = dayOf(departure.minute), arrives = dayOf(arrival.minute);
  const Sun atDeparture = sunAt(departure, leaves), atArrival = sunAt(arrival, arrives);
  const auto midnightOf = [](const values::Instant& day) {
    return values::minutesSinceEpoch({day.year, day.month, day.day, 0});
  };
  // The arrival's day, in days after the departure's.
  const std::int64_t later = (midnightOf(arrives) - midnightOf(leaves)) / 1440;
  Daylight made{endText(departure, atDeparture, 0) + "; " + endText(arrival, atArrival, later), {}};
  const auto atDepartureText = [](double minute) { return clockText(minute, 0); };
  const auto atArrivalText = [later](double minute) { return clockText(minute, later); };
  const double leftAt =
      departure.minute -
      static_cast<double>(values::minutesSinceEpoch({leaves.year, leaves.month, leaves.day, 0}));
  const double arrivedAt =
      arrival.minute -
      static_cast<double>(values::minutesSinceEpoch({arrives.year, arrives.month, arrives.day, 0}));
  // Where civil twilight neither begins nor the sun stays up, it is dark
  // all day.
  const auto dark = [](const Sun& sun) { return !sun.twilight.rises && !sun.twilight.up; };
  if (dark(atDeparture)) {
    made.notes.push_back("the departure from " + departure.name + ", " + atDepartureText(leftAt) +
                         ", is in the dark: civil twilight does not begin there that day");
  } else if (atDeparture.twilight.rises && leftAt < *atDeparture.twilight.rises) {
    made.notes.push_back("the departure from " + departure.name + ", " + atDepartureText(leftAt) +
                         ", is before morning civil twilight there, " +
                         atDepartureText(*atDeparture.twilight.rises));
  }
  if (dark(atArrival)) {
    made.notes.push_back("the arrival at " + arrival.name + ", " + atArrivalText(arrivedAt) +
                         ", is in the dark: civil twilight does not begin there that day");
  } else if (atArrival.twilight.sets && arrivedAt > *atArrival.twilight.sets) {
    made.notes.push_back("the arrival at " + arrival.name + ", " + atArrivalText(arrivedAt) +
                         ", is after the end of evening civil twilight there, " +
                         atArrivalText(*atArrival.twilight.sets));
  }
  return made;
}

}  // namespace vantorel::flight
