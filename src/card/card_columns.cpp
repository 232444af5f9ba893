/*
 * Turns the column names a user gives into the card's fields, and picks a default set when none
 * are given. One constant table holds the names and headings: name lookup, heading lookup and the
 * error text all read it, so they cannot disagree. A typed list passes through splitColumnList and
 * then resolveColumns, while the default path goes through defaultColumns, whose result
 * chooseColumns in the layout code thins by asking givesWay. The functions keep no state between
 * calls, and bad user input comes back as a Failure.
 */
#include "card/card_columns.hpp"

#include <algorithm>
#include <array>

#include "table/leg_columns.hpp"
#include "text/characters.hpp"
#include "text/quote.hpp"
#include "text/similar.hpp"

namespace vantorel::card {
namespace {

// An empty logName means the text log uses the card's heading. An entry with onCard false still
// holds its place, because the table is indexed by LogColumn, but it is neither matched by name
// nor listed.
struct Named {
  log::LogColumn column;
  std::string_view heading;  // as the card prints it
  std::string_view logName;  // as the text log names it, when it differs
  bool onCard = true;        // false: the text log's alone
};
// In LogColumn's order.
constexpr std::array<Named, log::kLogColumns> kColumns{{
    {log::LogColumn::leg, "LEG", {}},
    {log::LogColumn::checkpoint, "CHECKPOINT", "NAME"},
    {log::LogColumn::name, "NAME", {}, false},  // on the card, NAME is the checkpoint
    {log::LogColumn::phase, "PHASE", {}},
    {log::LogColumn::alt, "ALT", {}},
    {log::LogColumn::oat, "OAT", {}},
    {log::LogColumn::tc, "TC", {}},
    {log::LogColumn::tas, "TAS", {}},
    {log::LogColumn::wind, "WIND", {}},
    {log::LogColumn::wca, "WCA", {}},
    {log::LogColumn::th, "TH", {}},
    {log::LogColumn::var, "VAR", {}},
    {log::LogColumn::mh, "MH", {}},
    {log::LogColumn::dev, "DEV", {}},
    {log::LogColumn::ch, "CH", {}},
    {log::LogColumn::dist, "DIST", {}},
    {log::LogColumn::flown, "FLOWN", {}},
    {log::LogColumn::gs, "GS", {}},
    {log::LogColumn::ete, "ETE", {}},
    {log::LogColumn::time, "TIME", {}},
    {log::LogColumn::eta, "ETA", {}},
    {log::LogColumn::fuel, "FUEL", {}},
    {log::LogColumn::left, "LEFT", {}},
    {log::LogColumn::used, "USED", {}},
    {log::LogColumn::ate, "ATE", {}},
    {log::LogColumn::ata, "ATA", {}},
    {log::LogColumn::actualFuel, "A.FUEL", {}},
    {log::LogColumn::notes, "NOTES", {}},
}};
// cardHeading indexes the table by the enum's value without searching, so an entry out of order
// would silently give another column's heading. This stops the build instead.
static_assert([] {
  for (std::size_t i = 0; i < kColumns.size(); ++i) {
    if (static_cast<std::size_t>(kColumns[i].column) != i) return false;
  }
  return true;
}());

// Both spellings are compared in upper case. "name" gives the checkpoint, through that entry's
// logName, because the entry headed NAME is not on the card and is skipped.
std::optional<log::LogColumn> columnNamed(std::string_view name) {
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

// a5 leaves the switch for the final return, so every path returns a name, and with no default
// case a compiler can warn about a page added to the enum but not here.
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

std::string_view cardHeading(log::LogColumn column) {
  return kColumns[static_cast<std::size_t>(column)].heading;
}

bool writeIn(log::LogColumn column) {
  return column == log::LogColumn::ate || column == log::LogColumn::ata ||
         column == log::LogColumn::actualFuel;
}

// "ALT, MH" gives "ALT" and "MH". An empty text, a doubled comma or a trailing one gives an empty
// name and fails the whole list: after "ALT," the loop goes round once more on an empty rest.
text::Result<std::vector<std::string>> splitColumnList(std::string_view text) {
  std::vector<std::string> names;
  for (std::string_view rest = text;;) {
    const std::size_t comma = rest.find(',');
    const std::string_view name = text::trimmedBlanks(rest.substr(0, comma));
    if (name.empty()) {
      return text::Failure{std::string("--columns ") + text::quoted(text) +
                           " has an empty name: give the columns' names between commas, such as "
                           "ALT,MH,DIST,ETE,ETA"};
    }
    names.emplace_back(name);
    // This must come before the prefix is removed: npos + 1 wraps to 0, so nothing would be
    // removed and the last name would be read for ever.
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  return names;
}

// A card column is tried first, so it wins over a carried column of the same name. The first name
// that fails ends the work, and no partial list is returned.
text::Result<std::vector<CardField>> resolveColumns(const std::vector<std::string>& names,
                                                    const std::vector<std::string>& carriedNames) {
  std::vector<CardField> fields;
  for (const std::string& name : names) {
    CardField field;
    if (const auto column = columnNamed(name)) {
      field.column = column;
    } else {
      const auto carried =
          std::find_if(carriedNames.begin(), carriedNames.end(), [&](const std::string& c) {
            // A carried column answers to its own name or, if it has a terrain heading, to that
            // heading. The emptiness test keeps a column without one from being matched on an
            // empty heading.
            return text::upperCase(c) == text::upperCase(name) ||
                   (!log::terrainHeading(c).empty() &&
                    log::terrainHeading(c) == text::upperCase(name));
          });
      if (carried == carriedNames.end()) {
        // The candidates are in upper case like the name compared with them, so that a difference
        // of case alone does not count against a likely match.
        std::vector<std::string> known = cardHeadings();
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
      field.carried = static_cast<std::size_t>(carried - carriedNames.begin());
    }
    // Fields are compared after resolving, not as typed, so "NAME,CHECKPOINT" is refused as a
    // repeat: both give the checkpoint. The message quotes the second spelling.
    if (std::find(fields.begin(), fields.end(), field) != fields.end()) {
      return text::Failure{"--columns names " + text::quoted(name) + " twice"};
    }
    fields.push_back(field);
  }
  return fields;
}

// Entries are handled in the cell's order, each shortened to its label and its stretch along the
// leg, with "?" directly after when it is not placed.
std::string shortAirspace(std::string_view cell) {
  std::string shortened;
  const auto add = [&](std::string_view text) {
    shortened.append(shortened.empty() ? "" : "; ").append(text);
  };
  const table::AirspaceEntries read = table::airspaceEntries(cell);
  for (const table::AirspaceEntry& entry : read.entries) {
    // From the first entry that cannot be read, the rest as it is.
    if (!entry.readable) {
      // The text from here on goes in whole, so returning at once keeps later entries from being
      // added a second time.
      add(entry.onwards);
      return shortened;
    }
    add(std::string(entry.label) + " " + std::string(entry.along) + (entry.placed ? "" : "?"));
  }
  if (!read.rest.empty()) add(read.rest);
  return shortened;
}

// The order of the pushes is the order on the card, and also decides what is dropped first when
// space is short. An A5 page with altitude, variation and fuel but no departure or fuel on board
// gives CHECKPOINT, ALT, MH, DIST, GS, ETE, TIME, FUEL, USED, ATE, ATA, A.FUEL.
std::vector<log::LogColumn> defaultColumns(Page page, const CardContent& content) {
  const bool wide = page == Page::a4 || page == Page::letter;
  std::vector<log::LogColumn> c{log::LogColumn::checkpoint};
  if (content.altitude) c.push_back(log::LogColumn::alt);
  if (wide) {
    c.insert(c.end(),
             {log::LogColumn::wind, log::LogColumn::tc, log::LogColumn::wca, log::LogColumn::th});
    // Each correction is followed by the heading it leads to, so the row reads from TC through to
    // the heading steered.
    if (content.variation) c.insert(c.end(), {log::LogColumn::var, log::LogColumn::mh});
    if (content.deviation) c.insert(c.end(), {log::LogColumn::dev, log::LogColumn::ch});
  } else {
    // Narrow pages get the steered heading alone, without the steps that lead to it.
    c.push_back(steeredBy(content));
  }
  c.push_back(log::LogColumn::dist);
  if (wide) c.push_back(log::LogColumn::flown);
  c.insert(c.end(), {log::LogColumn::gs, log::LogColumn::ete,
                     content.departure ? log::LogColumn::eta : log::LogColumn::time});
  if (content.fuel) {
    c.insert(c.end(), {log::LogColumn::fuel,
                       content.fuelOnBoard ? log::LogColumn::left : log::LogColumn::used});
  }
  c.insert(c.end(), {log::LogColumn::ate, log::LogColumn::ata});
  if (content.fuel) c.push_back(log::LogColumn::actualFuel);
  if (content.notes) c.push_back(log::LogColumn::notes);
  return c;
}

// Deviation is tested first, so CH is chosen whenever it is set, whether or not there is a
// variation.
log::LogColumn steeredBy(const CardContent& content) {
  return content.deviation   ? log::LogColumn::ch
         : content.variation ? log::LogColumn::mh
                             : log::LogColumn::th;
}

bool givesWay(log::LogColumn column, const CardContent& content) {
  // This has to come before the switch, which lists TH and MH as able to go. With a variation and
  // no deviation, MH stays and TH may go. On a wide page with both, the caller, dropping from the
  // end, takes FLOWN, DEV, MH, VAR, TH, WCA, TC and then WIND.
  if (column == steeredBy(content)) return false;
  switch (column) {
    case log::LogColumn::wind:
    case log::LogColumn::tc:
    case log::LogColumn::wca:
    case log::LogColumn::th:
    case log::LogColumn::var:
    case log::LogColumn::mh:
    case log::LogColumn::dev:
    case log::LogColumn::flown:
      return true;
    default:
      return false;
  }
}

}  // namespace vantorel::card
