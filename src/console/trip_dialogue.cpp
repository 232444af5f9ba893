/*
 * Runs two optional calculations that share elapsedHours: the fuel part sets it, and the arrival
 * part computes it only when the fuel part was skipped. A yes/no question that gets no valid
 * answer counts as no.
 */
#include "console/trip_dialogue.hpp"

#include <cstdint>
#include <optional>

#include "nav/trip.hpp"

namespace vantorel::console {
namespace {

void writeDuration(text::Writer& out, const std::optional<nav::Duration>& taken) {
  if (!taken) return out.text("--:--");
  // The sign is written separately because an hour count of 0 cannot show a minus.
  if (taken->negative) out.text("-");
  out.whole(taken->hours);
  out.text(":");
  out.whole(taken->minutes);
}

void writeClock(text::Writer& out, const std::optional<nav::ClockTime>& time) {
  if (!time) return out.text("--:--");
  out.whole(time->hours);
  out.text(":");
  out.whole(time->minutes);
}

}  // namespace

void runTripDialogue(Console& console, float groundspeed) {
  text::Writer& out = console.out;
  Reader& in = console.in;
  float elapsedHours = 0;

  out.text("Calculate Fuel Consumption (1/0): ");
  const bool fuelWanted = in.readAnswer("Calculate Fuel Consumption").value_or(false);
  if (fuelWanted) {
    const float distance =
        askNumber(console, "\nDistance to Cover (Units): --- ", "Distance to Cover");
    // The consumption question is passed as a callable, so it is asked when computeFuelRequired
    // calls it, with the distance already read.
    const nav::FuelRequired fuel = nav::computeFuelRequired(groundspeed, distance, [&] {
      return askNumber(console, "Fuel Consumption (Units/Hour): ", "Fuel Consumption");
    });
    elapsedHours = fuel.elapsedHours;
    out.text("\n Fuel Required:- ");
    out.number(fuel.fuel, 5);
    out.text(" Units");
    out.text("\n Time Taken: --- ");
    writeDuration(out, nav::durationFromHours(elapsedHours));
    out.text("\n");
  }

  out.text("\nCalculate E.T.A. (1/0): ");
  const bool etaWanted = in.readAnswer("Calculate E.T.A.").value_or(false);
  if (etaWanted) {
    out.endLine();
    if (!fuelWanted) {
      const float distance =
          askNumber(console, "Distance to Cover (Units): --- ", "Distance to Cover");
      elapsedHours = nav::hoursToCover(distance, groundspeed);
    }
    out.text("Enter Departure Time  (Hrs:Min): ");
    // Follow::separator lets the hours end at a glued colon: "14:30" gives 14 here, then the colon
    // is skipped and 30 is read as the minutes.
    const std::optional<std::int32_t> hours =
        in.readWhole("Departure Time", Reader::Follow::separator);
    // The result can be ignored: when this fails, the reader has failed or its input has ended, so
    // the minutes come back empty and the time shows as "--:--".
    in.skipSeparator("Departure Time");
    const std::optional<std::int32_t> minutes = in.readWhole("Departure Time");
    out.text("\n E.T.A. is ");
    writeClock(
        out, hours && minutes ? nav::clockFromHours(elapsedHours, *hours, *minutes) : std::nullopt);
    out.text("\n");
    out.endLine();
  }
}

}  // namespace vantorel::console
