/*
 * Builds the sets that decide which idents and airways are kept, and collects the data's near
 * spellings for a failed route's message. The constructor fills both from the route; sightAmong
 * then adds to the near lists as words are read, and near() reads them out.
 */
#include "navdata/wanted.hpp"

#include <algorithm>

#include "text/similar.hpp"

namespace vantorel::navdata {

std::uint64_t Wanted::lettersOf(std::string_view word) {
  std::uint64_t letters = 0;
  for (const char c : word) letters |= std::uint64_t{1} << (static_cast<unsigned char>(c) % 64);
  return letters;
}

Wanted::Wanted(const std::vector<std::string>& idents, const std::vector<std::string>& airways)
    : idents_(idents.begin(), idents.end()), airways_(airways.begin(), airways.end()) {
  // Only the route's own idents are asked; those addIdent brings later are wanted but gather no
  // near spellings.
  for (const std::string& ident : idents_) {
    identPairs_.set(pairOf(ident));
    askedIdents_.push_back({ident, lettersOf(ident), {}});
  }
  for (const std::string& airway : airways_) {
    airwayPairs_.set(pairOf(airway));
    askedAirways_.push_back({airway, lettersOf(airway), {}});
  }
}

bool Wanted::sightAmong(std::string_view word, std::vector<Asked>& asked) {
  const std::uint64_t letters = lettersOf(word);
  bool noted = false;
  for (Asked& each : asked) {
    const std::size_t longer = std::max(word.size(), each.ident.size());
    const std::size_t shorter = std::min(word.size(), each.ident.size());
    // Most words fail here, before the edit is looked for: one edit
    // leaves at most two bits apart, and clearing the lowest two leaves
    // none.
    std::uint64_t apart = letters ^ each.letters;
    apart &= apart - 1;
    // "EGMD" and "EGKA" differ in four bits, so two remain and the pair is skipped.
    if (longer - shorter > 1 || (apart & (apart - 1)) != 0) continue;
    if (each.near.size() < kNearKept && word != each.ident &&
        text::withinOneEdit(word, each.ident)) {
      each.near.emplace(word);
      noted = true;
    }
  }
  return noted;
}

std::vector<std::string> Wanted::near(std::string_view asked) const {
  std::set<std::string, std::less<>> near;
  for (const std::vector<Asked>* list : {&askedIdents_, &askedAirways_}) {
    for (const Asked& each : *list) {
      // An inner token is asked both as ident and as airway, so both lists are merged.
      if (each.ident == asked) near.insert(each.near.begin(), each.near.end());
    }
  }
  return {near.begin(), near.end()};
}

}  // namespace vantorel::navdata
