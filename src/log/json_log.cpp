// The log as JSON: the legs, then the total or the error that stopped it.
#include <string>
#include <string_view>

#include "log/log_format.hpp"
#include "table/leg_columns.hpp"
#include "text/number_format.hpp"
#include "text/time_text.hpp"
#include "text/utf8.hpp"

namespace vantorel::log {
namespace {

// A JSON string: escapes, and U+FFFD for each byte that is not part of
// well-formed UTF-8, so the document is valid whatever it is given.
void jsonString(text::Writer& out, std::string_view s) {
  static constexpr char hex[] = "0123456789abcdef";
  out.text("\"");
  for (std::size_t i = 0; i < s.size();) {
    // A run of printable ASCII that needs no escape goes out whole.
    std::size_t plain = i;
    // The bounds hold whether char is signed or not: a byte of 0x80 or more is either negative or
    // above 0x7F, and so ends the run.
    while (plain < s.size() && s[plain] >= 0x20 && s[plain] < 0x7F && s[plain] != '"' &&
           s[plain] != '\\') {
      ++plain;
    }
    if (plain != i) {
      out.text(s.substr(i, plain - i));
      i = plain;
      continue;
    }
    const auto b = static_cast<unsigned char>(s[i]);
    // Both must be escaped, or the string would end early or swallow the next character.
    if (b == '"' || b == '\\') {
      out.text(b == '"' ? "\\\"" : "\\\\");
      ++i;
    } else if (b < 0x20 || b == 0x7F) {
      const char escape[] = {'\\', 'u', '0', '0', hex[b >> 4], hex[b & 0xF]};
      out.text({escape, sizeof escape});
      // A length of 0 means no well-formed sequence starts here.
      ++i;
    } else if (const std::size_t n = text::utf8Length(s, i); n != 0) {
      out.text(s.substr(i, n));
      i += n;
    } else {
      out.text("\xEF\xBF\xBD");
      // Moves on by one byte only, so a valid character right after a bad byte is still found.
      ++i;
    }
  }
  out.text("\"");
}

// Writes the document piece by piece as the calls come, holding no rows back: begin opens the legs
// array, row adds to it, and either end or stop closes both the array and the document. What the
// rows need from the layout is copied in begin, since row is not given the layout.
class JsonLog final : public LogFormat {
 public:
  explicit JsonLog(text::Writer& out) : out_(out) {}
  void begin(const LogLayout& layout) override {
    begun_ = true;
    utc_ = layout.utc;
    carried_ = layout.carried;
    fuelUnit_ = layout.fuelUnit;
    from_ = layout.from;
    phase_ = layout.phase;
    // Without a distance unit the units object is left out altogether, not written as null.
    if (layout.unit == values::DistanceUnit::none) {
      out_.text("{\"legs\":[");
      return;
    }
    out_.text("{\"units\":{\"dist\":");
    jsonString(out_, values::suffix(layout.unit));
    out_.text(",\"speed\":");
    jsonString(out_, values::symbol(values::speedPer(layout.unit)));
    out_.text("},\n\"legs\":[");
  }
  void row(const LogRow& r) override {
    // The separator goes before a row, because when a row is written it is not known whether
    // another follows.
    out_.text(first_ ? "\n" : ",\n");
    first_ = false;
    legObject(r);
  }
  // One leg's object.
  void legObject(const LogRow& r) {
    // The row must point to a leg that is still alive; nothing here tests the pointer.
    const table::PlannedLeg& leg = *r.planned;
    out_.text("{\"leg\":");
    out_.whole(static_cast<std::int64_t>(r.leg));
    if (from_) {
      out_.text(",\"from\":");
      jsonString(out_, leg.from);
    }
    out_.text(",\"name\":");
    jsonString(out_, leg.name);
    if (phase_) {
      out_.text(",\"phase\":");
      // An alternate's leg takes the alternate phase even if it has one of its own; with neither,
      // the value is an empty string, so the key is present on each leg once the table has phases.
      jsonString(out_, leg.alternate ? table::kAlternatePhase
                       : leg.phase   ? table::phaseName(*leg.phase)
                                     : std::string_view());
    }
    // From here to the notes each key is written even when its figure is unknown, as null, so the
    // legs of one log share the same keys.
    number("alt", leg.altitude);
    number("oat", leg.temperature);
    number("tc", leg.course);
    number("tas", leg.cruisingSpeed);
    number("wind_from", leg.windFrom);
    number("wind_speed", leg.windSpeed);
    number("wca", r.wca);
    number("th", r.heading);
    number("var", leg.variation);
    number("mh", r.magnetic);
    number("dev", leg.deviation);
    number("ch", r.compass);
    number("dist", leg.distance);
    number("dist_flown", r.distanceFlown);
    number("gs", r.groundspeed);
    number("headwind", r.headwind);
    number("crosswind", r.crosswind);
    string("ete", text::hoursAndMinutes(r.ete));
    string("time", text::hoursAndMinutes(r.time));
    string("eta", text::clock(r.eta, utc_));
    number("fuel", r.fuel);
    number("fuel_used", r.fuelUsed);
    number("fuel_left", r.fuelLeft);
    out_.text(",\"status\":");
    jsonString(out_, statusName(r.status));
    out_.text(",\"notes\":");
    jsonString(out_, leg.notes);
    if (!carried_.empty()) {
      // The other columns as the table gives them, under their own names.
      out_.text(",\"carried\":{");
      for (std::size_t i = 0; i < carried_.size(); ++i) {
        if (i != 0) out_.text(",");
        jsonString(out_, carried_[i]);
        out_.text(":");
        // Paired with the names by position, so the leg must carry at least as many cells as the
        // layout has names.
        jsonString(out_, leg.carried[i]);
      }
      out_.text("}");
    }
    out_.text("}");
  }
  void end(const LogTotal& t, const std::vector<AlternateLog>& alternates) override {
    // Ends with a comma after the array, so a member must follow: total here, the error in stop.
    closeLegs();
    total(t);
    if (!alternates.empty()) {
      // Each alternate's legs and total, timed and fuelled from the
      // destination.
      out_.text(",\n\"alternates\":[");
      for (std::size_t k = 0; k < alternates.size(); ++k) {
        const AlternateLog& alternate = alternates[k];
        out_.text(k == 0 ? "\n{\"name\":" : ",\n{\"name\":");
        jsonString(out_, alternate.name);
        out_.text(",\"legs\":[");
        for (std::size_t i = 0; i < alternate.rows.size(); ++i) {
          out_.text(i == 0 ? "\n" : ",\n");
          // Calls legObject and not row, because first_ tracks the route's own array; the
          // separators of this one come from the index.
          legObject(alternate.rows[i]);
        }
        out_.text("\n],");
        total(alternate.total);
        out_.text("}");
      }
      out_.text("\n]");
    }
    // The fuel block belongs to the route's total; the alternates' totals are written without one.
    if (t.fuel) {
      const FuelBlock& f = *t.fuel;
      out_.text(",\n\"fuel\":{\"unit\":");
      if (fuelUnit_.empty()) {
        out_.text("null");
      } else {
        jsonString(out_, fuelUnit_);
      }
      number("taxi", f.taxi);
      number("trip", f.trip);
      number("contingency", f.contingency);
      // Left out when there is no alternate fuel, where the other figures of the block would say
      // null.
      if (f.alternate) number("alternate", f.alternate);
      number("reserve", f.reserve);
      number("minimum_required", f.minimum);
      number("on_board", f.onBoard);
      number("extra", f.extra);
      string("endurance", text::hoursAndMinutes(f.enduranceMinutes));
      // The two members appear together or not at all, so rangeToReserveNm must be set whenever
      // minutesToReserve is.
      if (f.minutesToReserve) {
        string("endurance_to_reserve", text::hoursAndMinutes(f.minutesToReserve));
        out_.text(",\"range_to_reserve_nm\":");
        out_.whole(*f.rangeToReserveNm);
      }
      out_.text("}");
    }
    out_.text("}\n");
  }
  void stop(std::optional<std::size_t> line, std::string_view message) override {
    // An error before the header was read has had no begin, so the array is opened here; the
    // document then starts with an empty legs array and remains one whole object.
    if (!begun_) out_.text("{\"legs\":[");
    begun_ = true;
    closeLegs();
    out_.text("\"error\":{\"line\":");
    if (line) {
      out_.whole(static_cast<std::int64_t>(*line));
    } else {
      out_.text("null");
    }
    out_.text(",\"message\":");
    jsonString(out_, message);
    // Closes the error and then the document, so neither end nor another row may follow.
    out_.text("}}\n");
  }

 private:
  // An empty array closes on its own line as [], while one with rows gets a line break first. The
  // first_ flag tells which, so row must keep it up to date.
  void closeLegs() { out_.text(first_ ? "],\n" : "\n],\n"); }
  // A total's object, "total":{...}.
  void total(const LogTotal& t) {
    out_.text("\"total\":{\"dist\":");
    // The distance goes through value and not number, because number starts with a comma and this
    // is the object's first member.
    value(t.distance);
    string("time", text::hoursAndMinutes(t.time));
    number("fuel_used", t.fuelUsed);
    number("fuel_left", t.fuelLeft);
    string("eta", text::clock(t.eta, utc_));
    out_.text("}");
  }
  // JSON has no way to write NaN or infinity, so these become null just as a missing figure does.
  void value(std::optional<float> v) {
    if (v && std::isfinite(*v)) {
      out_.shortest(*v);
    } else {
      out_.text("null");
    }
  }
  // Starts with a comma, so some member must already stand before it in the object. The key goes
  // out unescaped, which suits the plain literals passed in this class.
  void number(std::string_view key, std::optional<float> v) {
    out_.text(",\"");
    out_.text(key);
    out_.text("\":");
    value(v);
  }
  // As number does, but for a time: quoted when known, null when not.
  void string(std::string_view key, const std::optional<text::TimeText>& s) {
    out_.text(",\"");
    out_.text(key);
    out_.text("\":");
    if (s) {
      jsonString(out_, s->view());
    } else {
      out_.text("null");
    }
  }
  // Held by reference, so the writer must outlive the log.
  text::Writer& out_;
  // Set by begin, or by stop when it has to open the document itself.
  bool begun_ = false;
  bool first_ = true;
  bool utc_ = false, from_ = false, phase_ = false;
  std::vector<std::string> carried_;
  std::string fuelUnit_;
};

}  // namespace

std::unique_ptr<LogFormat> makeJsonLog(text::Writer& out) { return std::make_unique<JsonLog>(out); }

}  // namespace vantorel::log
