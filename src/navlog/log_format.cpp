#include "navlog/log_format.hpp"

#include <charconv>
#include <cmath>
#include <string_view>

#include "plan/csv.hpp"
#include "text/number_format.hpp"

namespace vantorel::navlog {
namespace {

constexpr std::string_view kCsvHeader =
    "leg,name,tc,wca,th,var,mh,dist,gs,headwind,crosswind,ete,time,eta,fuel,fuel_used,"
    "fuel_left\n";

// Minutes as H:MM, "-" before a negative one.
// A time as text, held without allocating.
struct TimeText {
  char chars[24];  // "-153722867280912930:07", the longest
  std::size_t size = 0;
  std::string_view view() const { return {chars, size}; }
};

// Whole minutes as H:MM, with a "-" before a negative time.
TimeText hoursAndMinutes(std::int64_t minutes) {
  // The magnitude in unsigned arithmetic, where that of INT64_MIN fits.
  const auto magnitude =
      minutes < 0 ? 0 - static_cast<std::uint64_t>(minutes) : static_cast<std::uint64_t>(minutes);
  const std::uint64_t rest = magnitude % 60;
  TimeText t;
  if (minutes < 0) t.chars[t.size++] = '-';
  const auto hours = std::to_chars(t.chars + t.size, t.chars + sizeof t.chars, magnitude / 60);
  t.size = static_cast<std::size_t>(hours.ptr - t.chars);
  t.chars[t.size++] = ':';
  t.chars[t.size++] = static_cast<char>('0' + rest / 10);
  t.chars[t.size++] = static_cast<char>('0' + rest % 10);
  return t;
}

// A minute of the day as HH:MM.
TimeText clock(std::int32_t minuteOfDay) {
  const std::int32_t h = minuteOfDay / 60, m = minuteOfDay % 60;
  return {{static_cast<char>('0' + h / 10), static_cast<char>('0' + h % 10), ':',
           static_cast<char>('0' + m / 10), static_cast<char>('0' + m % 10)},
          5};
}

std::optional<TimeText> hoursAndMinutes(const std::optional<std::int64_t>& minutes) {
  if (!minutes) return std::nullopt;
  return hoursAndMinutes(*minutes);
}
std::optional<TimeText> clock(const std::optional<std::int32_t>& minuteOfDay) {
  if (!minuteOfDay) return std::nullopt;
  return clock(*minuteOfDay);
}
std::optional<TimeText> duration(const std::optional<nav::Duration>& d) {
  if (!d) return std::nullopt;
  return hoursAndMinutes(minutesOf(*d));
}

// The time's text, or `otherwise` when there is none.
std::string_view orElse(const std::optional<TimeText>& t, std::string_view otherwise) {
  return t ? t->view() : otherwise;
}

// The length of the well-formed UTF-8 sequence that starts at s[i], or 0
// when the bytes there are not one.
std::size_t utf8Length(std::string_view s, std::size_t i) {
  const auto at = [&](std::size_t k) {
    return i + k < s.size() ? static_cast<unsigned char>(s[i + k]) : 0u;
  };
  const auto continues = [&](std::size_t k) { return (at(k) & 0xC0) == 0x80; };
  const unsigned b = at(0);
  if (b < 0x80) return 1;
  if (b >= 0xC2 && b <= 0xDF && continues(1)) return 2;
  if (b >= 0xE0 && b <= 0xEF && continues(1) && continues(2) && !(b == 0xE0 && at(1) < 0xA0) &&
      !(b == 0xED && at(1) > 0x9F)) {
    return 3;
  }
  if (b >= 0xF0 && b <= 0xF4 && continues(1) && continues(2) && continues(3) &&
      !(b == 0xF0 && at(1) < 0x90) && !(b == 0xF4 && at(1) > 0x8F)) {
    return 4;
  }
  return 0;
}

// ---------------------------------------------------------------- CSV

class CsvLog final : public LogFormat {
 public:
  explicit CsvLog(text::Writer& out) : out_(out) {}
  void begin() override { out_.text(kCsvHeader); }
  void row(const LogRow& r) override {
    const plan::PlannedLeg& leg = *r.planned;
    out_.whole(static_cast<std::int64_t>(r.leg));
    out_.text(",");
    plan::writeCsvCell(out_, leg.name);
    number(leg.course);
    number(r.wca);
    number(r.heading);
    number(leg.variation);
    number(r.magnetic);
    number(leg.distance);
    number(r.groundspeed);
    number(r.headwind);
    number(r.crosswind);
    cell(duration(r.ete));
    cell(hoursAndMinutes(r.time));
    cell(clock(r.eta));
    number(r.fuel);
    number(r.fuelUsed);
    number(r.fuelLeft);
    out_.text("\n");
  }
  void end(const LogTotal&) override {}

 private:
  void number(std::optional<float> value) {
    out_.text(",");
    if (value) out_.shortest(*value);
  }
  void cell(const std::optional<TimeText>& time) {
    out_.text(",");
    if (time) out_.text(time->view());
  }
  text::Writer& out_;
};

// ---------------------------------------------------------------- JSON

// A JSON string: escapes, and U+FFFD for each byte that is not part of
// well-formed UTF-8, so the document is valid whatever the table held.
void jsonString(text::Writer& out, std::string_view s) {
  static constexpr char hex[] = "0123456789abcdef";
  out.text("\"");
  for (std::size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    if (b == '"' || b == '\\') {
      out.text(b == '"' ? "\\\"" : "\\\\");
      ++i;
    } else if (b < 0x20 || b == 0x7F) {
      const char escape[] = {'\\', 'u', '0', '0', hex[b >> 4], hex[b & 0xF]};
      out.text({escape, sizeof escape});
      ++i;
    } else if (const std::size_t n = utf8Length(s, i); n != 0) {
      out.text(s.substr(i, n));
      i += n;
    } else {
      out.text("\xEF\xBF\xBD");
      ++i;
    }
  }
  out.text("\"");
}

class JsonLog final : public LogFormat {
 public:
  explicit JsonLog(text::Writer& out) : out_(out) {}
  void begin() override { out_.text("{\"legs\":["); }
  void row(const LogRow& r) override {
    const plan::PlannedLeg& leg = *r.planned;
    out_.text(first_ ? "\n{\"leg\":" : ",\n{\"leg\":");
    first_ = false;
    out_.whole(static_cast<std::int64_t>(r.leg));
    out_.text(",\"name\":");
    jsonString(out_, leg.name);
    number("tc", leg.course);
    number("wca", r.wca);
    number("th", r.heading);
    number("var", leg.variation);
    number("mh", r.magnetic);
    number("dist", leg.distance);
    number("gs", r.groundspeed);
    number("headwind", r.headwind);
    number("crosswind", r.crosswind);
    string("ete", duration(r.ete));
    string("time", hoursAndMinutes(r.time));
    string("eta", clock(r.eta));
    number("fuel", r.fuel);
    number("fuel_used", r.fuelUsed);
    number("fuel_left", r.fuelLeft);
    out_.text("}");
  }
  void end(const LogTotal& t) override {
    out_.text(first_ ? "],\n\"total\":{\"dist\":" : "\n],\n\"total\":{\"dist\":");
    value(t.distance);
    string("time", hoursAndMinutes(t.time));
    number("fuel_used", t.fuelUsed);
    number("fuel_left", t.fuelLeft);
    string("eta", clock(t.eta));
    out_.text("}}\n");
  }

 private:
  void value(std::optional<float> v) {
    if (v && std::isfinite(*v)) {
      out_.shortest(*v);
    } else {
      out_.text("null");
    }
  }
  void number(std::string_view key, std::optional<float> v) {
    out_.text(",\"");
    out_.text(key);
    out_.text("\":");
    value(v);
  }
  void string(std::string_view key, const std::optional<TimeText>& s) {
    out_.text(",\"");
    out_.text(key);
    out_.text("\":");
    if (s) {
      jsonString(out_, s->view());
    } else {
      out_.text("null");
    }
  }
  text::Writer& out_;
  bool first_ = true;
};

// ---------------------------------------------------------------- text

// A name cut to `width` characters (UTF-8 sequences counted as one), with
// control characters and malformed bytes shown as "?", so that a name can
// neither move the cursor nor widen its column.
std::string fitName(std::string_view name, std::size_t width) {
  std::string out;
  std::size_t shown = 0;
  for (std::size_t i = 0; i < name.size() && shown < width; ++shown) {
    const auto b = static_cast<unsigned char>(name[i]);
    const std::size_t n = utf8Length(name, i);
    if (n == 0 || b < 0x20 || b == 0x7F) {
      out += '?';
      ++i;
    } else {
      out.append(name.substr(i, n));
      i += n;
    }
  }
  out.append(width - shown, ' ');
  return out;
}

class TextLog final : public LogFormat {
 public:
  TextLog(text::Writer& out, const WindConvention& wind) : out_(out), wind_(wind) {}
  void begin() override {
    out_.text("Wind ");
    if (wind_.column) {
      out_.text(*wind_.column == plan::Column::windFrom ? "FROM (table column wind_from)"
                                                        : "TOWARD (table column wind_to)");
      if (wind_.defaultFrom) out_.text(", empty cells --wind-from");
      if (wind_.defaultTo) out_.text(", empty cells --wind-to");
    } else {
      out_.text(wind_.defaultFrom ? "FROM (--wind-from)" : "TOWARD (--wind-to)");
    }
    out_.text(
        ", degrees true. TC, WCA, TH, MH (magnetic) in degrees; DIST in the table's unit; GS, "
        "HW (headwind) and XW (crosswind from the right) in that unit per hour; times H:MM.\n");
    out_.text(
        "LEG NAME          TC  WCA   TH  VAR   MH      DIST     GS    HW    XW      ETE     "
        "TIME    ETA     FUEL     USED     LEFT\n");
  }
  void row(const LogRow& r) override {
    const plan::PlannedLeg& leg = *r.planned;
    pad(std::to_string(r.leg), 3);
    out_.text(" ");
    out_.text(fitName(leg.name, 12));
    pad(degrees(leg.course), 5);
    pad(signedWhole(r.wca), 5);
    pad(degrees(r.heading), 5);
    pad(leg.variation ? variation(*leg.variation) : "", 5);
    pad(r.magnetic ? degrees(*r.magnetic) : "", 5);
    pad(fixed(leg.distance, 1), 10);
    pad(fixed(r.groundspeed, 0), 7);
    pad(signedWhole(r.headwind), 6);
    pad(signedWhole(r.crosswind), 6);
    pad(orElse(duration(r.ete), "--:--"), 9);
    pad(orElse(hoursAndMinutes(r.time), "--:--"), 9);
    pad(orElse(clock(r.eta), r.time ? "" : "--:--"), 7);
    pad(r.fuel ? fixed(*r.fuel, 1) : "", 9);
    pad(r.fuelUsed ? fixed(*r.fuelUsed, 1) : "", 9);
    pad(r.fuelLeft ? fixed(*r.fuelLeft, 1) : "", 9);
    if (!r.flyable) out_.text("  CANNOT BE FLOWN");
    if (r.belowReserve) out_.text("  BELOW RESERVE");
    out_.text("\n");
  }
  void end(const LogTotal& t) override {
    out_.text("TOTAL");
    out_.repeat(' ', 37);
    pad(fixed(t.distance, 1), 10);
    out_.repeat(' ', 28);
    pad(orElse(hoursAndMinutes(t.time), "--:--"), 9);
    pad(orElse(clock(t.eta), t.time ? "" : "--:--"), 7);
    out_.repeat(' ', 9);
    pad(t.fuelUsed ? fixed(*t.fuelUsed, 1) : "", 9);
    pad(t.fuelLeft ? fixed(*t.fuelLeft, 1) : "", 9);
    out_.text("\n");
  }

 private:
  void pad(std::string_view s, std::size_t width) {
    if (s.size() < width) out_.repeat(' ', width - s.size());
    out_.text(s);
  }
  static std::string fixed(float v, int decimals) {
    std::string s(text::fixed(v, decimals).view());
    if (s.find_first_not_of("-0.") == std::string::npos && s[0] == '-') s.erase(0, 1);  // no "-0"
    return s;
  }
  static std::string signedWhole(float v) {
    std::string s = fixed(v, 0);
    if (std::isfinite(v) && s != "0" && s[0] != '-') s.insert(0, "+");
    return s;
  }
  // Whole degrees with three digits, 360 for north.
  static std::string degrees(float v) {
    std::string s = fixed(v, 0);
    if (!std::isfinite(v) || s[0] == '-') return s;
    if (s == "0") return "360";
    return s.size() < 3 ? std::string(3 - s.size(), '0') + s : s;
  }
  static std::string variation(float v) {
    std::string s = fixed(std::fabs(v), 0);
    if (!std::isfinite(v) || s == "0") return s;
    return s + (v > 0 ? "E" : "W");
  }
  text::Writer& out_;
  WindConvention wind_;
};

}  // namespace

std::unique_ptr<LogFormat> makeLogFormat(Format format, text::Writer& out,
                                         const WindConvention& wind) {
  switch (format) {
    case Format::csv:
      return std::make_unique<CsvLog>(out);
    case Format::json:
      return std::make_unique<JsonLog>(out);
    case Format::text:
      break;
  }
  return std::make_unique<TextLog>(out, wind);
}

}  // namespace vantorel::navlog
