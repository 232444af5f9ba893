/*
 * Carries the reader's two kinds of question, a forecast request and a GFS check, as a flat run of
 * words. Each writer has a matching parser that takes the same values in the same order; nothing
 * in the text names a field, so a change to one side needs the same change to the other. Lists are
 * preceded by their length, and the parsers hand back a result only if the text was read to its
 * end.
 */
#include "weather/reader_wire.hpp"

#include <cstdint>

#include "text/wire.hpp"

namespace vantorel::weather {

using text::WireReader;
using text::WireWriter;

std::string requestText(const ForecastRequest& request) {
  WireWriter out;
  out.name(request.file).name(request.timeName);
  // Two words, so that minute 0 ("1, 0") stays distinct from no minute ("0, 0").
  out.whole(request.minute ? 1 : 0).whole(request.minute.value_or(0));
  out.whole(request.path == nav::LegPath::greatCircle ? 1 : 0);
  out.whole(static_cast<std::int64_t>(request.alsoFeet.size()));
  for (const double feet : request.alsoFeet) out.number(feet);
  out.whole(static_cast<std::int64_t>(request.legs.size()));
  for (const LegSamples& leg : request.legs) {
    out.whole(static_cast<std::int64_t>(leg.points.size()));
    out.whole(static_cast<std::int64_t>(leg.minutes.size()));
    for (std::size_t k = 0; k < leg.points.size(); ++k) {
      out.number(leg.points[k].latitude).number(leg.points[k].longitude);
      // Missing weights and altitudes go out as 0, giving every point the same four numbers. The
      // parsed leg therefore has full lists even if the original's were short.
      out.number(k < leg.weights.size() ? leg.weights[k] : 0);
      out.number(k < leg.altitudesFeet.size() ? leg.altitudesFeet[k] : 0);
      if (k < leg.minutes.size()) out.whole(leg.minutes[k]);
    }
  }
  return out.take();
}

std::optional<ForecastRequest> forecastRequestOf(std::string_view text) {
  WireReader in(text);
  ForecastRequest request;
  request.file = std::string(in.name());
  // Unlike the file's name, this is not copied, so the text must outlive the request.
  request.timeName = in.name();
  const bool timed = in.whole() == 1;
  const std::int64_t minute = in.whole();
  if (timed) request.minute = minute;
  request.path = in.whole() == 1 ? nav::LegPath::greatCircle : nav::LegPath::rhumbLine;
  request.alsoFeet.resize(in.count(2));
  for (double& feet : request.alsoFeet) feet = in.number();
  request.legs.resize(in.count(2));
  for (LegSamples& leg : request.legs) {
    const std::size_t points = in.count(8), minutes = in.count(2);
    // A leg has minutes for all its points or for none: with 5 points, 0 or 5 is accepted and 3
    // refused. The loop below relies on this to know whether a minute follows each point.
    if (minutes != 0 && minutes != points) return std::nullopt;
    // Stopping at the first failure avoids filling the lists for the rest of a large count.
    for (std::size_t k = 0; k < points && !in.failed(); ++k) {
      const double latitude = in.number(), longitude = in.number();
      leg.points.push_back({latitude, longitude});
      leg.weights.push_back(in.number());
      leg.altitudesFeet.push_back(in.number());
      if (minutes != 0) leg.minutes.push_back(in.whole());
    }
  }
  if (!in.done()) return std::nullopt;
  return request;
}

std::string checkText(const GfsCheck& check) {
  WireWriter out;
  out.name(check.path).name(check.name).whole(check.file.runMinute).whole(check.file.hour);
  out.whole(static_cast<std::int64_t>(check.levels.size()));
  for (const int level : check.levels) out.whole(level);
  out.number(check.box.west).number(check.box.east).number(check.box.south).number(check.box.north);
  return out.take();
}

// Both strings are copied here, so they do not depend on the text afterwards.
std::optional<GfsCheck> checkOf(std::string_view text) {
  WireReader in(text);
  GfsCheck check;
  check.path = std::string(in.name());
  check.name = std::string(in.name());
  check.file.runMinute = in.whole();
  check.file.hour = static_cast<int>(in.whole());
  check.levels.resize(in.count(2));
  for (int& level : check.levels) level = static_cast<int>(in.whole());
  check.box.west = in.number();
  check.box.east = in.number();
  check.box.south = in.number();
  check.box.north = in.number();
  if (!in.done()) return std::nullopt;
  return check;
}

}  // namespace vantorel::weather
