// vantorel-legs-forecast: vantorel-legs' reader of GRIB forecasts, with
// ecCodes, run as a child under bounds so that ecCodes is loaded only by
// the runs that read a forecast.  Its one argument says what is asked:
// "part", the part of a file a request needs (the answer as
// weather/part_wire.hpp writes it, or "error " and why), or "check",
// whether a GFS file holds what it was fetched for ("held", or "failure "
// and why).  It reads the request on standard input and writes the
// answer on standard output as platform::answerAndLeave frames it.

#include <string>
#include <string_view>

#include "platform/answer_frame.hpp"
#include "platform/fd_streams.hpp"
#include "platform/program.hpp"
#include "weather/grib_reading.hpp"
#include "weather/part_wire.hpp"

int main(int argc, char* argv[]) {
  using namespace vantorel;
  if (argc != 2) platform::leave(2);
  const std::string_view asked = argv[1];
  platform::FdInput input(0);
  const std::string text = text::readWhole(input, std::string::npos).bytes;
  if (asked == "part") {
    const auto request = weather::forecastRequestOf(text);
    if (!request) platform::answerAndLeave("error the request cannot be read\n");
    const auto read = weather::readForecastPart(*request);
    platform::answerAndLeave(read ? weather::partText(*read)
                                  : "error " + read.error().message + "\n");
  }
  if (asked == "check") {
    const auto check = weather::checkOf(text);
    if (!check) platform::answerAndLeave("failure the request cannot be read\n");
    const auto held = weather::checkGfsFile(*check);
    platform::answerAndLeave(held ? "held\n" : "failure " + held.error().message + "\n");
  }
  platform::leave(2);
}
