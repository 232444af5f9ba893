/*
 * Checks planned altitudes against the semicircular cruising-level rule and words a note for each
 * one that breaks it. levelNotes picks an altitude for each row, turns the row's course into a
 * magnetic track where a variation is given, and asks nav::semicircularFit. trackText only formats
 * the track for the note, so its rounding does not affect the check.
 */
#include "flight/level_rules.hpp"

#include <cmath>

#include "flight/row_places.hpp"
#include "profile/climb_descent.hpp"
#include "text/number_format.hpp"
#include "values/from_text.hpp"

namespace vantorel::flight {
namespace {

// A track to a tenth of a degree, 000 to 359.9: "179.5", "005".
std::string trackText(double track) {
  // The inner fmod can be negative, so 360 is added and the remainder taken again: -6 becomes 354.
  // Rounding comes last and can reach 360 itself, as 359.97 does, which the next line turns into
  // 000.
  double t = std::round(std::fmod(std::fmod(track, 360.0) + 360.0, 360.0) * 10) / 10;
  if (t >= 360) t -= 360;
  const long whole = std::lround(std::floor(t));
  const std::string digits = std::to_string(whole);
  std::string text(3 - std::min<std::size_t>(3, digits.size()), '0');
  text.append(digits);
  if (const long tenth = std::lround((t - static_cast<double>(whole)) * 10); tenth != 0) {
    text.append(".").append(std::to_string(tenth));
  }
  return text;
}

}  // namespace

std::vector<std::string> levelNotes(const LevelRequest& request,
                                    const std::vector<rows::RouteRow>& rows,
                                    const std::vector<std::optional<double>>& altitudes,
                                    bool profiled) {
  std::vector<std::string> notes;
  const bool magnetic = !request.variation.empty() || !request.rowVariations.empty();
  if (!magnetic) {
    notes.emplace_back(
        "--rules: no magnetic variation (--var): the cruising levels are checked against each "
        "row's true track");
  }
  const std::string rules = request.rules == nav::FlightRules::vfr ? "VFR" : "IFR";
  for (std::size_t k = 0; k < rows.size(); ++k) {
    const rows::RouteRow& row = rows[k];
    // In a profiled flight climb and descent rows pass through levels without holding one, so just
    // the cruise rows are checked, at the height they end at.
    if (profiled && row.phase != profile::Phase::cruise) continue;
    const std::optional<double> feet =
        profiled ? std::optional(row.endFeet)
                 : (row.leg < altitudes.size() ? altitudes[row.leg] : std::nullopt);
    // Exactly 3,000 ft is still exempt under VFR; IFR rows are checked at any altitude.
    if (!feet || (request.rules == nav::FlightRules::vfr && *feet <= 3000)) continue;
    double track = row.course;
    // Variations go by row number, altitudes by the row's leg, since several rows can share a leg.
    const std::string& variation =
        k < request.rowVariations.size() ? request.rowVariations[k] : request.variation;
    if (!variation.empty()) {
      const text::Result<float> east = values::parseVariation(variation);
      if (!east) continue;  // the table's own reader says why
      // An easterly variation is subtracted: true 004 with 10 east gives -6, written as 354.
      track -= *east;
    }
    const nav::LevelFit fit = nav::semicircularFit(request.rules, track, *feet);
    if (fit.fits) continue;
    std::string note = rowName(k, row);
    note.append(" at ")
        .append(text::groupedWhole(*feet))
        .append(" ft on ")
        .append(magnetic ? "magnetic" : "true")
        .append(" track ")
        .append(trackText(track))
        .append(" is no ")
        .append(rules)
        .append(" cruising level ")
        .append(nav::eastbound(track) ? "eastbound (000 to 179)" : "westbound (180 to 359)")
        .append(": ");
    if (fit.below && fit.above) {
      note += text::groupedWhole(*fit.below) + " or " + text::groupedWhole(*fit.above) + " ft";
    } else if (fit.above) {
      note += text::groupedWhole(*fit.above) + " ft";
    } else if (fit.below) {
      note += text::groupedWhole(*fit.below) + " ft";
    }
    notes.push_back(std::move(note));
  }
  return notes;
}

}  // namespace vantorel::flight
