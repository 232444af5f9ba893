// The lowest safe altitude over terrain: the highest terrain plus 1,000 ft,
// or plus 2,000 ft where it is above 5,000 ft, rounded up to the next
// 100 ft.
#pragma once

namespace vantorel::terrain {

// Feet, a whole multiple of 100, from the highest terrain in feet (any
// finite value; sea and below give the sea's 1,000 ft and less).
double safeFeet(double terrainFeet);

}  // namespace vantorel::terrain
