#include "navlog/card_columns.hpp"

#include <algorithm>
#include <array>

#include "text/characters.hpp"
#include "text/quote.hpp"
#include "text/similar.hpp"

namespace vantorel::navlog {
namespace {

struct Named {
  CardColumn column;
  std::string_view heading;  // as the card prints it
  std::string_view logName;  // as the text log names it, when it differs
};
constexpr std::array<Named, 27> kColumns{{
    {CardColumn::leg, "LEG", {}},     {CardColumn::checkpoint, "CHECKPOINT", "NAME"},
    {CardColumn::phase, "PHASE", {}}, {CardColumn::alt, "ALT", {}},
    {CardColumn::oat, "OAT", {}},     {CardColumn::tc, "TC", {}},
    {CardColumn::tas, "TAS", {}},     {CardColumn::wind, "WIND", {}},
    {CardColumn::wca, "WCA", {}},     {CardColumn::th, "TH", {}},
    {CardColumn::var, "VAR", {}},     {CardColumn::mh, "MH", {}},
    {CardColumn::dev, "DEV", {}},     {CardColumn::ch, "CH", {}},
    {CardColumn::dist, "DIST", {}},   {CardColumn::flown, "FLOWN", {}},
    {CardColumn::gs, "GS", {}},       {CardColumn::ete, "ETE", {}},
    {CardColumn::time, "TIME", {}},   {CardColumn::eta, "ETA", {}},
    {CardColumn::fuel, "FUEL", {}},   {CardColumn::left, "LEFT", {}},
    {CardColumn::used, "USED", {}},   {CardColumn::ate, "ATE", {}},
    {CardColumn::ata, "ATA", {}},     {CardColumn::actualFuel, "A.FUEL", {}},
    {CardColumn::notes, "NOTES", {}},
}};

std::optional<CardColumn> columnNamed(std::string_view name) {
  const std::string wanted = text::upperCase(name);
  for (const Named& named : kColumns) {
    if (wanted == named.heading || (!named.logName.empty() && wanted == named.logName)) {
      return named.column;
    }
  }
  return std::nullopt;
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

std::string_view cardHeading(CardColumn column) {
  return kColumns[static_cast<std::size_t>(column)].heading;
}

bool writeIn(CardColumn column) {
  return column == CardColumn::ate || column == CardColumn::ata || column == CardColumn::actualFuel;
}

std::variant<std::vector<std::string>, std::string> splitColumnList(std::string_view text) {
  std::vector<std::string> names;
  for (std::string_view rest = text;;) {
    const std::size_t comma = rest.find(',');
    const std::string_view name =
        text::trimmedBy(rest.substr(0, comma), [](char c) { return text::isBlank(c); });
    if (name.empty()) {
      return std::string("--columns ") + text::quoted(text) +
             " has an empty name: give the columns' names between commas, such as "
             "ALT,MH,DIST,ETE,ETA";
    }
    names.emplace_back(name);
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  return names;
}

std::variant<std::vector<CardField>, std::string> resolveColumns(
    const std::vector<std::string>& names, const std::vector<std::string>& carriedNames) {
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
        std::vector<std::string> known;
        for (const Named& named : kColumns) known.emplace_back(named.heading);
        for (const std::string& c : carriedNames) known.push_back(text::upperCase(c));
        std::string line =
            "--columns: " + text::quoted(name) + " is not a column of the card or of the table";
        if (const auto meant = text::nearest(text::upperCase(name), known)) {
          line += " (did you mean " + *meant + "?)";
        }
        return line + "; the card's are " +
               text::joined(kColumns, [](const Named& named) { return named.heading; }) +
               (carriedNames.empty() ? std::string()
                                     : ", and the table's own " +
                                           text::joined(carriedNames, [](const std::string& c) {
                                             return text::oneLine(c);
                                           }));
      }
      field.carried = static_cast<std::size_t>(carried - carriedNames.begin());
    }
    if (std::find(fields.begin(), fields.end(), field) != fields.end()) {
      return "--columns names " + text::quoted(name) + " twice";
    }
    fields.push_back(field);
  }
  return fields;
}

std::vector<CardColumn> defaultColumns(Page page, const CardContent& content) {
  const bool wide = page == Page::a4 || page == Page::letter;
  std::vector<CardColumn> c{CardColumn::checkpoint};
  if (content.altitude) c.push_back(CardColumn::alt);
  if (wide) {
    c.insert(c.end(), {CardColumn::wind, CardColumn::tc, CardColumn::wca, CardColumn::th});
    if (content.variation) c.insert(c.end(), {CardColumn::var, CardColumn::mh});
    if (content.deviation) c.insert(c.end(), {CardColumn::dev, CardColumn::ch});
  } else {
    c.push_back(steeredBy(content));
  }
  c.push_back(CardColumn::dist);
  if (wide) c.push_back(CardColumn::flown);
  c.insert(c.end(), {CardColumn::gs, CardColumn::ete,
                     content.departure ? CardColumn::eta : CardColumn::time});
  if (content.fuel) {
    c.insert(c.end(),
             {CardColumn::fuel, content.fuelOnBoard ? CardColumn::left : CardColumn::used});
  }
  c.insert(c.end(), {CardColumn::ate, CardColumn::ata});
  if (content.fuel) c.push_back(CardColumn::actualFuel);
  if (content.notes) c.push_back(CardColumn::notes);
  return c;
}

CardColumn steeredBy(const CardContent& content) {
  return content.deviation ? CardColumn::ch : content.variation ? CardColumn::mh : CardColumn::th;
}

bool givesWay(CardColumn column, const CardContent& content) {
  if (column == steeredBy(content)) return false;
  switch (column) {
    case CardColumn::wind:
    case CardColumn::tc:
    case CardColumn::wca:
    case CardColumn::th:
    case CardColumn::var:
    case CardColumn::mh:
    case CardColumn::dev:
    case CardColumn::flown:
      return true;
    default:
      return false;
  }
}

}  // namespace vantorel::navlog
