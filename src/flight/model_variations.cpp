/*
 * Computes a magnetic variation cell for each flown row from the World Magnetic Model.
 * modelVariations loads the model, settles on one instant for the flight, and checks that the
 * flight's dates fall in the model's span before it evaluates any row. With timed rows each row
 * has its own date; otherwise all share the one instant. outsideSpan words the refusal and must
 * test the time's sources in the same order as modelVariations picks them.
 */
#include "flight/model_variations.hpp"

#include <cmath>

#include "geodesy/geodesy.hpp"
#include "magnetic/magnetic_variation.hpp"
#include "nav/atmosphere.hpp"
#include "text/number_format.hpp"
#include "text/quote.hpp"

namespace vantorel::flight {

namespace {

// Why the flight's time is outside the model's span, naming where the
// time came from: --depart, --time, the forecast, or today.
text::Failure outsideSpan(const VariationRequest& request, bool forecast, values::Instant when,
                          const magnetic::MagneticVariation& model) {
  const auto tenths = [](double y) {
    return std::string(text::fixed(static_cast<float>(y), 1).view());
  };
  const std::string span = " is outside the World Magnetic Model's span, " +
                           tenths(model.minTime()) + " up to (not including) " +
                           tenths(model.maxTime());
  // The order here follows the choice of the instant, so the message names the source that was
  // really used. A time typed as an option is a usage error; one from the forecast or the clock is
  // not, and its message suggests --time instead.
  if (request.departure) {
    return text::Failure{"the flight from --depart " + text::quoted(request.departText) + span,
                         text::kUsageError};
  }
  if (request.time) {
    return text::Failure{"--time " + text::quoted(request.timeText) + span, text::kUsageError};
  }
  if (forecast) {
    return text::Failure{"the forecast's validity time, " + values::instantText(when) + "," + span +
                         ": give --time"};
  }
  return text::Failure{"today, " + values::instantText(when).substr(0, 10) + "," + span +
                       ": give --time"};
}

}  // namespace

text::Result<ModelVariations> modelVariations(const VariationRequest& request,
                                              const FlownRows& flown,
                                              const std::vector<route::Waypoint>& points,
                                              const std::vector<std::string>& magneticDirectories,
                                              const std::string& file) {
  const std::vector<rows::RouteRow>& rows = flown.rows;
  const std::optional<values::Instant>& forecastTime = flown.validity;
  auto loaded = magnetic::MagneticVariation::load(magneticDirectories);
  if (!loaded) return loaded.error();
  const magnetic::MagneticVariation& model = *loaded;
  // The first source present wins: departure, then the given time, then the forecast's validity,
  // then today. Just the last can come back empty, which is why the failure below speaks of
  // today's date.
  const std::optional<values::Instant> when = request.departure ? request.departure
                                              : request.time    ? request.time
                                              : forecastTime    ? forecastTime
                                                                : values::today();
  if (!when) return text::Failure{"today's date cannot be read: give --time"};
  // With --depart, each row's date is the middle of its time.
  const auto yearOf = [&](std::size_t row) {
    const rows::RouteRow& its = rows[row];
    // A row with a start minute must have an end minute too. A row from minute 600 to 660 is dated
    // at minute 630.
    return !its.startMinute ? values::fractionalYear(*when)
                            : values::fractionalYear(values::instantAt(
                                  std::llround((*its.startMinute + *its.endMinute) / 2)));
  };
  // There must be at least one row, as size() - 1 would wrap around on none. Testing the two ends
  // covers the rows between them as long as the rows are in time order.
  const double first = yearOf(0), last = yearOf(rows.size() - 1);
  // The span's start is included and its end is not. Written as a negated test, it also refuses a
  // year that is not a number.
  if (!(first >= model.minTime() && last < model.maxTime())) {
    return outsideSpan(request, forecastTime.has_value(), *when, model);
  }
  ModelVariations found;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const rows::RouteRow& row = rows[i];
    // The model is asked at the row's mean height: a climb from 4,000 to 6,000 ft counts as 5,000
    // ft, or 1,524 m.
    const double metres = (row.startFeet + row.endFeet) / 2 * nav::kMetresPerFoot;
    const magnetic::MagneticField field =
        model.at(yearOf(i), geodesy::midpoint(row.start, row.end, request.path), metres);
    // The cell is added even where the field is too weak, so that cells stay one per row, in row
    // order.
    found.cells.push_back(magnetic::variationCell(field.declination));
    if (field.horizontal < magnetic::kBlackoutNanotesla) {
      // Leg n ends at point n + 1, so the note points at the line of the waypoint the row's leg
      // leads to.
      const route::Waypoint& to = points[row.leg + 1];
      found.notes.push_back(
          text::located(file, to.line,
                        "leg " + std::to_string(i + 1) + (row.to.empty() ? "" : " ") +
                            (row.to.empty() ? "" : text::quoted(row.to)) +
                            ": the horizontal magnetic field at its midpoint is " +
                            std::to_string(static_cast<long>(std::lround(field.horizontal))) +
                            " nT, below 2000 nT, where the model's variation is unreliable"));
    }
  }
  return found;
}

}  // namespace vantorel::flight
