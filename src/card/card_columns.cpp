#include "card/card_columns.hpp"

#include <algorithm>
#include <array>

#include "table/csv.hpp"
#include "text/characters.hpp"
#include "text/quote.hpp"
#include "text/similar.hpp"

namespace vantorel::card {
namespace {

struct Named {
  navlog::LogColumn column;
  std::string_view heading;  // as the card prints it
  std::string_view logName;  // as the text log names it, when it differs
  bool onCard = true;        // false: the text log's alone
};
// In LogColumn's order.
constexpr std::array<Named, navlog::kLogColumns> kColumns{{
    {navlog::LogColumn::leg, "LEG", {}},
    {navlog::LogColumn::checkpoint, "CHECKPOINT", "NAME"},
    {navlog::LogColumn::name, "NAME", {}, false},  // on the card, NAME is the checkpoint
    {navlog::LogColumn::phase, "PHASE", {}},
    {navlog::LogColumn::alt, "ALT", {}},
    {navlog::LogColumn::oat, "OAT", {}},
    {navlog::LogColumn::tc, "TC", {}},
    {navlog::LogColumn::tas, "TAS", {}},
    {navlog::LogColumn::wind, "WIND", {}},
    {navlog::LogColumn::wca, "WCA", {}},
    {navlog::LogColumn::th, "TH", {}},
    {navlog::LogColumn::var, "VAR", {}},
    {navlog::LogColumn::mh, "MH", {}},
    {navlog::LogColumn::dev, "DEV", {}},
    {navlog::LogColumn::ch, "CH", {}},
    {navlog::LogColumn::dist, "DIST", {}},
    {navlog::LogColumn::flown, "FLOWN", {}},
    {navlog::LogColumn::gs, "GS", {}},
    {navlog::LogColumn::ete, "ETE", {}},
    {navlog::LogColumn::time, "TIME", {}},
    {navlog::LogColumn::eta, "ETA", {}},
    {navlog::LogColumn::fuel, "FUEL", {}},
    {navlog::LogColumn::left, "LEFT", {}},
    {navlog::LogColumn::used, "USED", {}},
    {navlog::LogColumn::ate, "ATE", {}},
    {navlog::LogColumn::ata, "ATA", {}},
    {navlog::LogColumn::actualFuel, "A.FUEL", {}},
    {navlog::LogColumn::notes, "NOTES", {}},
}};
static_assert([] {
  for (std::size_t i = 0; i < kColumns.size(); ++i) {
    if (static_cast<std::size_t>(kColumns[i].column) != i) return false;
  }
  return true;
}());

std::optional<navlog::LogColumn> columnNamed(std::string_view name) {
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

std::string_view cardHeading(navlog::LogColumn column) {
  return kColumns[static_cast<std::size_t>(column)].heading;
}

bool writeIn(navlog::LogColumn column) {
  return column == navlog::LogColumn::ate || column == navlog::LogColumn::ata ||
         column == navlog::LogColumn::actualFuel;
}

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
    if (const auto column = columnNamed(name)) {
      field.column = column;
    } else {
      const auto carried = std::find_if(
          carriedNames.begin(), carriedNames.end(),
          [&](const std::string& c) { return text::upperCase(c) == text::upperCase(name); });
      if (carried == carriedNames.end()) {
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
    if (std::find(fields.begin(), fields.end(), field) != fields.end()) {
      return text::Failure{"--columns names " + text::quoted(name) + " twice"};
    }
    fields.push_back(field);
  }
  return fields;
}

std::vector<navlog::LogColumn> defaultColumns(Page page, const CardContent& content) {
  const bool wide = page == Page::a4 || page == Page::letter;
  std::vector<navlog::LogColumn> c{navlog::LogColumn::checkpoint};
  if (content.altitude) c.push_back(navlog::LogColumn::alt);
  if (wide) {
    c.insert(c.end(), {navlog::LogColumn::wind, navlog::LogColumn::tc, navlog::LogColumn::wca,
                       navlog::LogColumn::th});
    if (content.variation) c.insert(c.end(), {navlog::LogColumn::var, navlog::LogColumn::mh});
    if (content.deviation) c.insert(c.end(), {navlog::LogColumn::dev, navlog::LogColumn::ch});
  } else {
    c.push_back(steeredBy(content));
  }
  c.push_back(navlog::LogColumn::dist);
  if (wide) c.push_back(navlog::LogColumn::flown);
  c.insert(c.end(), {navlog::LogColumn::gs, navlog::LogColumn::ete,
                     content.departure ? navlog::LogColumn::eta : navlog::LogColumn::time});
  if (content.fuel) {
    c.insert(c.end(), {navlog::LogColumn::fuel,
                       content.fuelOnBoard ? navlog::LogColumn::left : navlog::LogColumn::used});
  }
  c.insert(c.end(), {navlog::LogColumn::ate, navlog::LogColumn::ata});
  if (content.fuel) c.push_back(navlog::LogColumn::actualFuel);
  if (content.notes) c.push_back(navlog::LogColumn::notes);
  return c;
}

navlog::LogColumn steeredBy(const CardContent& content) {
  return content.deviation   ? navlog::LogColumn::ch
         : content.variation ? navlog::LogColumn::mh
                             : navlog::LogColumn::th;
}

bool givesWay(navlog::LogColumn column, const CardContent& content) {
  if (column == steeredBy(content)) return false;
  switch (column) {
    case navlog::LogColumn::wind:
    case navlog::LogColumn::tc:
    case navlog::LogColumn::wca:
    case navlog::LogColumn::th:
    case navlog::LogColumn::var:
    case navlog::LogColumn::mh:
    case navlog::LogColumn::dev:
    case navlog::LogColumn::flown:
      return true;
    default:
      return false;
  }
}

}  // namespace vantorel::card
