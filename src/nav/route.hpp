// The old name of leg_figures.hpp, kept for one release for projects that
// include it; include "leg_figures.hpp" instead.
#pragma once

#include "leg_figures.hpp"
