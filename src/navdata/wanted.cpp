#include "navdata/wanted.hpp"

#include "text/similar.hpp"

namespace vantorel::navdata {

Wanted::Wanted(const std::vector<std::string>& idents, const std::vector<std::string>& airways)
    : idents_(idents.begin(), idents.end()), airways_(airways.begin(), airways.end()) {
  for (const std::string& ident : idents) asked_.push_back({ident, {}});
  for (const std::string& airway : airways) asked_.push_back({airway, {}});
}

void Wanted::sight(std::string_view ident) {
  for (Asked& asked : asked_) {
    if (asked.near.size() < kNearShown * 4 && ident != asked.ident &&
        text::withinOneEdit(ident, asked.ident)) {
      asked.near.emplace(ident);
    }
  }
}

std::vector<std::string> Wanted::near(std::string_view asked) const {
  std::set<std::string, std::less<>> near;
  for (const Asked& each : asked_) {
    if (each.ident == asked) near.insert(each.near.begin(), each.near.end());
  }
  std::vector<std::string> found;
  for (const std::string& ident : near) {
    if (found.size() == kNearShown) break;
    found.push_back(ident);
  }
  return found;
}

}  // namespace vantorel::navdata
