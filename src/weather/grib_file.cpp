#include "weather/grib_file.hpp"

#include <eccodes.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "values/instant.hpp"
#include "weather/brackets.hpp"

namespace vantorel::weather {
namespace {

// The most values in one field: a global grid of 0.05 degrees and more.
constexpr long kMaxValues = 30'000'000;

// Sole owner of an ecCodes handle, hence not copyable. The handle may be null, at the end of a
// file or after an error, so callers test get() before they read any key.
class Handle {
 public:
  explicit Handle(codes_handle* h) : h_(h) {}
  ~Handle() {
    if (h_) codes_handle_delete(h_);
  }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  codes_handle* get() const { return h_; }
  // The argument is evaluated first, so the next field has already been read from the file when
  // the previous handle is deleted.
  void reset(codes_handle* h) {
    if (h_) codes_handle_delete(h_);
    h_ = h;
  }
  // A key that is absent, or a value too long for the buffer, gives an empty string, which then
  // matches none of the names it is compared with.
  std::string text(const char* key) const {
    char value[128] = {};
    std::size_t length = sizeof value;
    if (codes_get_string(h_, key, value, &length) != 0) return {};
    return value;
  }
  std::optional<long> whole(const char* key) const {
    long value = 0;
    if (codes_get_long(h_, key, &value) != 0) return std::nullopt;
    return value;
  }
  std::optional<double> real(const char* key) const {
    double value = 0;
    if (codes_get_double(h_, key, &value) != 0) return std::nullopt;
    return value;
  }

 private:
  codes_handle* h_;
};

// ecCodes' own checks end the reading, not the program: the parent reports
// the child's status.
void stopOnAssertion(const char*) { std::_Exit(4); }

// A date and time as GRIB headers give them (20260714, 1230): UTC, minutes
// since 1970.
std::int64_t minuteOf(long date, long time) {
  return values::minutesSinceEpoch(values::Instant{
      static_cast<std::int32_t>(date / 10000), static_cast<std::int32_t>(date / 100 % 100),
      static_cast<std::int32_t>(date % 100),
      static_cast<std::int32_t>(time / 100 * 60 + time % 100)});
}

// What a field's headers say: its grid, its level (pascals) and its
// validity time (UTC, minutes since 1970); or why they cannot be used.
struct FieldHeader {
  Grid grid;
  double pascals;
  std::int64_t minute;
};
text::Result<FieldHeader> fieldHeader(Handle& h, const std::string& level,
                                      const std::string& where) {
  const std::string gridType = h.text("gridType");
  if (gridType != "regular_ll") {
    return text::Failure{where + ": a grid of type " + gridType +
                         "; only regular latitude/longitude grids (regular_ll) are read"};
  }
  const auto ni = h.whole("Ni"), nj = h.whole("Nj"), points = h.whole("numberOfDataPoints");
  const auto lat1 = h.real("latitudeOfFirstGridPointInDegrees"),
             lon1 = h.real("longitudeOfFirstGridPointInDegrees"),
             lat2 = h.real("latitudeOfLastGridPointInDegrees"),
             lon2 = h.real("longitudeOfLastGridPointInDegrees");
  const auto iNegative = h.whole("iScansNegatively"), jPositive = h.whole("jScansPositively"),
             jConsecutive = h.whole("jPointsAreConsecutive");
  const auto levelValue = h.whole("level");
  const auto date = h.whole("validityDate"), time = h.whole("validityTime");
  if (!ni || !nj || !points || !lat1 || !lon1 || !lat2 || !lon2 || !iNegative || !jPositive ||
      !jConsecutive || !levelValue || !date || !time) {
    return text::Failure{where + ": its headers are incomplete"};
  }
  if (*ni < 2 || *nj < 2 || *points != *ni * *nj || *points > kMaxValues || *jConsecutive != 0) {
    return text::Failure{where + ": a grid of " + std::to_string(*ni) + " by " +
                         std::to_string(*nj) + " points claiming " + std::to_string(*points) +
                         " values"};
  }
  const Grid g{*ni, *nj, *lat1, *lon1, *lat2, *lon2, *iNegative, *jPositive, *jConsecutive};
  const double pascals = static_cast<double>(*levelValue) * (level == "isobaricInhPa" ? 100 : 1);
  return FieldHeader{g, pascals, minuteOf(*date, *time)};
}

// One u, v or t field on an isobaric level, as a walk over a file meets
// it: its handle, headers, message (from 1) and place in the message, and
// how messages name it.
struct MetField {
  Handle& h;
  const FieldHeader& header;
  char kind;
  off_t offset;
  std::size_t number, inMessage;
  const std::string& where;
};

// Walks every message of `f` (named `file`), giving `take` each u, v and t
// field on isobaric levels, all on the first one's grid; other fields are
// passed over.  Stops with `unreadable(number, reason)` at a message that
// cannot be read, with why at headers that cannot be used or a grid that
// differs, and with what `take` fails with; or with the grid, once every
// message is read (no message: not a GRIB file).
template <typename Unreadable, typename Take>
text::Result<Grid> eachField(FILE* f, const std::string& file, Unreadable unreadable, Take take) {
  std::optional<Grid> grid;
  std::size_t number = 0, inMessage = 0;
  off_t previous = -1;
  for (;;) {
    int error = 0;
    Handle h(codes_handle_new_from_file(nullptr, f, PRODUCT_GRIB, &error));
    if (!h.get()) {
      if (error != 0) return unreadable(number + 1, codes_get_error_message(error));
      break;
    }
    off_t offset = 0;
    codes_get_message_offset(h.get(), &offset);
    if (offset != previous) {
      ++number;
      inMessage = 0;
      previous = offset;
    } else {
      ++inMessage;
    }
    const std::string level = h.text("typeOfLevel");
    const std::string name = h.text("shortName");
    if ((level != "isobaricInhPa" && level != "isobaricInPa") ||
        (name != "u" && name != "v" && name != "t")) {
      continue;  // fields on other levels, and other quantities, are not needed
    }
    const std::string where = file + ": message " + std::to_string(number) + " (" + name + ")";
    auto header = fieldHeader(h, level, where);
    if (!header) return header.error();
    if (!grid) grid = header->grid;
    if (!(header->grid == *grid)) {
      return text::Failure{where + ": its grid differs from the other fields'"};
    }
    if (auto taken = take(MetField{h, *header, name[0], offset, number, inMessage, where});
        !taken) {
      return taken.error();
    }
  }
  if (number == 0) return text::Failure{file + ": not a GRIB file: it holds no GRIB message"};
  return grid.value_or(Grid{});
}

}  // namespace

void prepareEcCodes() {
  codes_set_codes_assertion_failed_proc(stopOnAssertion);
  // Without this a message holding both u and v would yield its first field only.
  codes_grib_multi_support_on(nullptr);
#ifdef __GLIBC__
  // Each message and each decoded field is megabytes: kept on the heap
  // and reused, rather than mapped afresh and faulted in page by page.
  mallopt(M_MMAP_THRESHOLD, 256 << 20);
  mallopt(M_TRIM_THRESHOLD, 512 << 20);
#endif
}

namespace {

// Whether the index holds both components of the wind; or which it lacks.
text::Result<void> holdsWinds(const GribIndex& read, const std::string& file) {
  const auto has = [&](char kind) {
    return std::any_of(read.fields.begin(), read.fields.end(),
                       [&](const auto& field) { return field.first.kind == kind; });
  };
  for (const char kind : {'u', 'v'}) {
    if (!has(kind)) {
      return text::Failure{file + ": no " + std::string(1, kind) +
                           " wind on isobaric levels of a regular latitude/longitude grid"};
    }
  }
  return {};
}

}  // namespace

text::Result<GribIndex> indexGrib(FILE* f, const std::string& file) {
  GribIndex read;
  const auto unreadable = [&](std::size_t number, const char* reason) {
    return text::Failure{file + ": not a readable GRIB file (message " + std::to_string(number) +
                         ": " + reason + ")"};
  };
  auto grid = eachField(f, file, unreadable, [&](const MetField& field) -> text::Result<void> {
    const FieldKey key{field.kind, field.header.pascals, field.header.minute};
    if (read.fields.count(key) != 0) {
      return text::Failure{field.where + ": a second " + std::string(1, field.kind) + " field at " +
                           levelText(key.pascals) + " valid " + validityText(key.minute)};
    }
    read.fields.emplace(key, FieldPlace{field.offset, field.number, field.inMessage});
    return {};
  });
  if (!grid) return grid.error();
  read.grid = *grid;
  if (auto winds = holdsWinds(read, file); !winds) return winds.error();
  return read;
}

namespace {

// The values of the field of `h`, which fill `grid`.
text::Result<std::vector<double>> valuesOf(Handle& h, const Grid& grid, const std::string& where) {
  std::size_t size = 0;
  if (codes_get_size(h.get(), "values", &size) != 0 ||
      size != static_cast<std::size_t>(grid.ni * grid.nj)) {
    return text::Failure{where + ": its values do not fill its grid"};
  }
  std::vector<double> values(size);
  if (const int e = codes_get_double_array(h.get(), "values", values.data(), &size); e != 0) {
    return text::Failure{where + ": its values cannot be decoded: " + codes_get_error_message(e)};
  }
  return values;
}

// The run a field was forecast by, from its headers.
std::optional<std::int64_t> runOf(const Handle& h) {
  const auto date = h.whole("dataDate"), time = h.whole("dataTime");
  if (!date || !time) return std::nullopt;
  return minuteOf(*date, *time);
}

}  // namespace

text::Result<GribStamps> stampsOf(FILE* f, const std::string& file) {
  GribStamps stamps;
  const auto unreadable = [&](std::size_t number, const char* reason) {
    return text::Failure{file + ": message " + std::to_string(number) + " cannot be read (" +
                         reason + ")"};
  };
  auto grid = eachField(f, file, unreadable, [&](const MetField& field) -> text::Result<void> {
    const std::optional<std::int64_t> run = runOf(field.h);
    if (!run) return text::Failure{field.where + ": its headers are incomplete"};
    if (auto decoded = valuesOf(field.h, field.header.grid, field.where); !decoded) {
      return decoded.error();
    }
    stamps.fields.push_back({field.kind, field.header.pascals, *run, field.header.minute});
    return {};
  });
  if (!grid) return grid.error();
  stamps.grid = *grid;
  return stamps;
}

text::Result<std::vector<double>> decodeAt(FILE* f, const FieldPlace& field, const Grid& grid,
                                           const std::vector<GridNode>& nodes,
                                           const std::string& file) {
  const std::string where = file + ": message " + std::to_string(field.number);
  if (fseeko(f, field.offset, SEEK_SET) != 0)
    return text::Failure{where + ": cannot be read again"};
  codes_grib_multi_support_reset_file(nullptr, f);
  int error = 0;
  Handle h(codes_handle_new_from_file(nullptr, f, PRODUCT_GRIB, &error));
  for (std::size_t k = 0; k < field.field && h.get(); ++k) {
    h.reset(codes_handle_new_from_file(nullptr, f, PRODUCT_GRIB, &error));
  }
  if (!h.get())
    return text::Failure{where + ": " + (error ? codes_get_error_message(error) : "gone")};
  codes_set_double(h.get(), "missingValue", kMissing);
  auto decoded = valuesOf(h, grid, where);
  if (!decoded) return decoded.error();
  const std::vector<double>& values = *decoded;
  std::vector<double> picked;
  picked.reserve(nodes.size());
  const auto ni = static_cast<std::size_t>(grid.ni);
  for (const GridNode& n : nodes) {
    const double v = values[n.j * ni + n.i];
    picked.push_back(std::fabs(v) < kMissing / 2 ? v : kMissing);
  }
  return picked;
}

}  // namespace vantorel::weather
