/*
 * Turns the names given to --columns into card fields, and picks and ranks the columns when none
 * are named. A chosen list goes through splitColumnList, then resolveColumns, which looks in the
 * card's own table first and in the carried columns after. Otherwise defaultColumns builds the set
 * from the page and the content, and givesWay tells the layout which of them may be dropped. The
 * two share steeredBy, so the heading to steer is in the set and stays there.
 */
#include "navlog/card_columns.hpp"

#include <algorithm>
#include <array>

#include "table/csv.hpp"
#include "text/characters.hpp"
#include "text/quote.hpp"
#include "text/similar.hpp"

namespace vantorel::navlog {
namespace {

struct Named {
  LogColumn column;
  std::string_view heading;  // as the card prints it
  std::string_view logName;  // as the text log names it, when it differs
  bool onCard = true;        // false: the text log's alone
};
// In LogColumn's order.
constexpr std::array<Named, kLogColumns> kColumns{{
    {LogColumn::leg, "LEG", {}},
    {LogColumn::checkpoint, "CHECKPOINT", "NAME"},
    {LogColumn::name, "NAME", {}, false},  // on the card, NAME is the checkpoint
    {LogColumn::phase, "PHASE", {}},
    {LogColumn::alt, "ALT", {}},
    {LogColumn::oat, "OAT", {}},
    {LogColumn::tc, "TC", {}},
    {LogColumn::tas, "TAS", {}},
    {LogColumn::wind, "WIND", {}},
    {LogColumn::wca, "WCA", {}},
    {LogColumn::th, "TH", {}},
    {LogColumn::var, "VAR", {}},
    {LogColumn::mh, "MH", {}},
    {LogColumn::dev, "DEV", {}},
    {LogColumn::ch, "CH", {}},
    {LogColumn::dist, "DIST", {}},
    {LogColumn::flown, "FLOWN", {}},
    {LogColumn::gs, "GS", {}},
    {LogColumn::ete, "ETE", {}},
    {LogColumn::time, "TIME", {}},
    {LogColumn::eta, "ETA", {}},
    {LogColumn::fuel, "FUEL", {}},
    {LogColumn::left, "LEFT", {}},
    {LogColumn::used, "USED", {}},
    {LogColumn::ate, "ATE", {}},
    {LogColumn::ata, "ATA", {}},
    {LogColumn::actualFuel, "A.FUEL", {}},
    {LogColumn::notes, "NOTES", {}},
}};
// cardHeading uses a column's value as its index here, so a row out of place would print the wrong
// heading. A row left out fails as well, since the array's unfilled end holds column 0.
static_assert([] {
  for (std::size_t i = 0; i < kColumns.size(); ++i) {
    if (static_cast<std::size_t>(kColumns[i].column) != i) return false;
  }
  return true;
}());

// The name must not be empty, or it would equal the empty logName of the first row;
// splitColumnList turns such names down. "name" gives the checkpoint, as the row headed NAME is
// not on the card.
std::optional<LogColumn> columnNamed(std::string_view name) {
  const std::string wanted = text::upperCase(name);
  for (const Named& named : kColumns) {
    if (named.onCard && (wanted == named.heading || wanted == named.logName)) return named.column;
  }
  return std::nullopt;
}

std::vector<std::string> cardHeadings() {
  std::vector<std::string> headings;
  for (const Named& named : kColumns) {
    if (named.onCard) headings.emplace_back(named.heading);
  }
  return headings;
}

}  // namespace

std::string_view pageName(Page page) {
  switch (page) {
    case Page::a4:
      return "a4";
    case Page::halfLetter:
      return "half-letter";
    case Page::letter:
      return "letter";
    case Page::a5:
      break;
  }
  return "a5";
}

std::string_view cardHeading(LogColumn column) {
  return kColumns[static_cast<std::size_t>(column)].heading;
}

// The layout centres these columns, leaves their cells out of the measuring and gives them at
// least kWriteIn of width.
bool writeIn(LogColumn column) {
  return column == LogColumn::ate || column == LogColumn::ata || column == LogColumn::actualFuel;
}

text::Result<std::vector<std::string>> splitColumnList(std::string_view text) {
  std::vector<std::string> names;
  for (std::string_view rest = text;;) {
    const std::size_t comma = rest.find(',');
    const std::string_view name = table::trimmedCell(rest.substr(0, comma));
    // Tested before the loop can end, so an empty list, "ALT,,MH" and the trailing comma of "ALT,"
    // all fail here. Repeated names pass and are caught in resolveColumns.
    if (name.empty()) {
      return text::Failure{std::string("--columns ") + text::quoted(text) +
                           " has an empty name: give the columns' names between commas, such as "
                           "ALT,MH,DIST,ETE,ETA"};
    }
    names.emplace_back(name);
    // Without a comma, the substr above took all that was left, so this was the last name.
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  return names;
}

text::Result<std::vector<CardField>> resolveColumns(const std::vector<std::string>& names,
                                                    const std::vector<std::string>& carriedNames) {
  std::vector<CardField> fields;
  for (const std::string& name : names) {
    CardField field;
    // The card's names win: a carried column called the same as one of them cannot be reached by
    // name.
    if (const auto column = columnNamed(name)) {
      field.column = column;
    } else {
      const auto carried = std::find_if(
          carriedNames.begin(), carriedNames.end(),
          [&](const std::string& c) { return text::upperCase(c) == text::upperCase(name); });
      if (carried == carriedNames.end()) {
        std::vector<std::string> known = cardHeadings();
        // In capitals like the headings, because the name is compared in capitals too.
        for (const std::string& c : carriedNames) known.push_back(text::upperCase(c));
        std::string line =
            "--columns: " + text::quoted(name) + " is not a column of the card or of the table";
        if (const auto meant = text::nearest(text::upperCase(name), known)) {
          line += " (did you mean " + *meant + "?)";
        }
        return text::Failure{
            line + "; the card's are " +
            text::joined(cardHeadings(), [](const std::string& h) { return h; }) +
            (carriedNames.empty()
                 ? std::string()
                 : ", and the table's own " + text::joined(carriedNames, [](const std::string& c) {
                     return text::oneLine(c);
                   }))};
      }
      // An index into `carriedNames`, which the layout uses on the table's own list, so both must
      // have the same order.
      field.carried = static_cast<std::size_t>(carried - carriedNames.begin());
    }
    // Fields are compared, not names, so "NAME,CHECKPOINT" fails as the same column twice.
    // `carried` stays 0 for a card column and does not disturb the comparison.
    if (std::find(fields.begin(), fields.end(), field) != fields.end()) {
      return text::Failure{"--columns names " + text::quoted(name) + " twice"};
    }
    fields.push_back(field);
  }
  return fields;
}

// The order built here is the order drawn, and also decides what is dropped first. An A5 card with
// altitude, variation and a departure but no fuel or notes gets CHECKPOINT, ALT, MH, DIST, GS,
// ETE, ETA, ATE, ATA.
std::vector<LogColumn> defaultColumns(Page page, const CardContent& content) {
  const bool wide = page == Page::a4 || page == Page::letter;
  std::vector<LogColumn> c{LogColumn::checkpoint};
  if (content.altitude) c.push_back(LogColumn::alt);
  if (wide) {
    // The steered heading needs no push of its own on a wide page: TH is always here, and MH or CH
    // comes with its correction. A second one would print the column twice.
    c.insert(c.end(), {LogColumn::wind, LogColumn::tc, LogColumn::wca, LogColumn::th});
    if (content.variation) c.insert(c.end(), {LogColumn::var, LogColumn::mh});
    if (content.deviation) c.insert(c.end(), {LogColumn::dev, LogColumn::ch});
  } else {
    c.push_back(steeredBy(content));
  }
  c.push_back(LogColumn::dist);
  if (wide) c.push_back(LogColumn::flown);
  c.insert(c.end(),
           {LogColumn::gs, LogColumn::ete, content.departure ? LogColumn::eta : LogColumn::time});
  if (content.fuel) {
    c.insert(c.end(), {LogColumn::fuel, content.fuelOnBoard ? LogColumn::left : LogColumn::used});
  }
  c.insert(c.end(), {LogColumn::ate, LogColumn::ata});
  if (content.fuel) c.push_back(LogColumn::actualFuel);
  if (content.notes) c.push_back(LogColumn::notes);
  return c;
}

LogColumn steeredBy(const CardContent& content) {
  return content.deviation ? LogColumn::ch : content.variation ? LogColumn::mh : LogColumn::th;
}

bool givesWay(LogColumn column, const CardContent& content) {
  // Comes before the switch, which lists TH and MH whichever is steered. With a variation and no
  // deviation, a wide page gives up FLOWN, VAR, TH, WCA, TC and WIND in that order, and keeps MH.
  if (column == steeredBy(content)) return false;
  switch (column) {
    case LogColumn::wind:
    case LogColumn::tc:
    case LogColumn::wca:
    case LogColumn::th:
    case LogColumn::var:
    case LogColumn::mh:
    case LogColumn::dev:
    case LogColumn::flown:
      return true;
    default:
      return false;
  }
}

bool topOfClimbOrDescent(std::string_view name) {
  if (!name.starts_with("TOC") && !name.starts_with("TOD")) return false;
  name.remove_prefix(3);
  // Nothing after the prefix counts as all digits, so "TOC" passes as "TOC2" does, while "TOCA"
  // fails.
  return std::all_of(name.begin(), name.end(), [](char c) { return text::isDigit(c); });
}

}  // namespace vantorel::navlog
