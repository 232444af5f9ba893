// The forecast reader's own work, with ecCodes, in the child that
// vantorel-legs runs apart (vantorel-legs-forecast): the part of a file a
// request needs, and whether a GFS file holds what its request asked.
#pragma once

#include "text/result.hpp"
#include "weather/forecast.hpp"
#include "weather/forecast_part.hpp"
#include "weather/reader_wire.hpp"

namespace vantorel::weather {

// The part of the forecast file that `request` needs, and that any later
// request along the same legs, at altitudes and times within its own, can
// need: each field at the levels and times the request's lie between,
// read at the grid points around its legs.  Or one line saying what is
// wrong with the file or the request, said before any field is decoded
// when the file's index shows it.  Runs ecCodes in this process.
text::Result<ForecastPart> readForecastPart(const ForecastRequest& request);

// Nothing when the file `check` names holds what it asks (gfsFileHolds),
// every message read and decoded; else one line saying what it lacks, or
// which message cannot be read.  Runs ecCodes in this process.
text::Result<void> checkGfsFile(const GfsCheck& check);

}  // namespace vantorel::weather
