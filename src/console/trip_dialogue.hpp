// The optional trip questions after the solution: fuel required and time
// taken for a distance, and the time of arrival for a departure time.
#pragma once

#include "console/console.hpp"

namespace vantorel::console {

// Asks "Calculate Fuel Consumption (1/0): " and "Calculate E.T.A. (1/0): ";
// each answer of 1 runs its calculation at the given groundspeed.  The
// distance is asked once, by whichever calculation comes first.
void runTripDialogue(Console& console, float groundspeed);

}  // namespace vantorel::console
