/*
 * Prepares a climb and descent profile and flies the legs through it. profileSetup gathers the
 * altitudes and refuses a route that lacks one it needs. flyLegs then alternates between placing
 * the climb and descent in the current winds and reading the weather for the newly cut rows, until
 * the placement settles or the rounds run out.
 */
#include "flight/profiled_rows.hpp"

#include <optional>
#include <utility>

namespace vantorel::flight {

text::Result<ProfileSetup> profileSetup(std::optional<std::pair<float, float>> elevations,
                                        nav::LegPath path, const Phases& phases, const Legs& legs,
                                        const RoutePoints& route, const std::string& file) {
  if (!legs.cruise) {
    return text::Failure{file +
                         " gives no cruise altitude for the climb and descent: give --altitude"};
  }
  const std::vector<route::Waypoint>& points = route.points;
  const auto [departure, arrival] = fieldElevations(elevations, route);
  // An elevation is needed just at a field that is climbed from or descended to.
  if ((phases.climb && !departure) || (phases.descent && !arrival)) {
    return text::Failure{
        file + " gives no elevation for " +
        (phases.climb && !departure ? pointName(points.front()) : pointName(points.back())) +
        ": give --elevations DEP/ARR"};
  }
  // An unknown elevation becomes 0 in the request, where its phase is not flown, but the cruise
  // altitude in alsoFeet, so no forecast is read for a height nobody flies at.
  ProfileSetup setup{{*legs.cruise, departure.value_or(0), arrival.value_or(0), phases.climb,
                      phases.descent, path, file, legs.changes},
                     {departure.value_or(*legs.cruise), arrival.value_or(*legs.cruise)}};
  for (const profile::LevelChange& change : legs.changes) setup.alsoFeet.push_back(change.feet);
  if (auto checked = profile::checkProfile(setup.request); !checked) return checked.error();
  return setup;
}

text::Result<FlownRows> flyLegs(const std::vector<rows::RouteRow>& legs,
                                const std::optional<ProfileSetup>& profile,
                                const WeatherSource& source, std::optional<double> startMinute) {
  auto flown = weatherOn(source, legs, startMinute);
  if (!flown || !profile) return flown;
  // The uncut legs' weather notes are set aside here; those of later rounds are dropped.
  std::vector<std::string> notes = std::move(flown->notes);
  profile::Tops tops;
  for (int number = 1;; ++number) {
    // Each round cuts the original legs afresh; the previous round's rows just supply the winds.
    auto round = profile::placeRound(legs, profile->request, flown->rows, tops);
    if (!round) return round.error();
    auto weather = weatherOn(source, std::move(round->rows), startMinute);
    if (!weather) return weather.error();
    flown = std::move(weather);
    tops = std::move(round->tops);
    const bool settled = profile::settled(*round);
    // The round limit guarantees an end: a placement that still moves is returned with a note
    // saying so.
    if (settled || number == profile::kMostRounds) {
      if (!settled) round->notes.push_back(profile::unsettledNote(*round));
      for (std::string& note : round->notes) {
        notes.push_back(std::string(profile->request.routeName) + ": " + note);
      }
      flown->notes = std::move(notes);
      return flown;
    }
  }
}

}  // namespace vantorel::flight
