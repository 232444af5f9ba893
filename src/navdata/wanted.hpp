// What a route needs of the navigation data, so that a world's files are
// read once and only what the route names is kept: the idents and airways
// it names (the airways' points added as their segments are found), and,
// for the idents the data may lack, the data's idents one edit away.
#pragma once

#include <cstddef>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace vantorel::navdata {

class Wanted {
 public:
  Wanted(const std::vector<std::string>& idents, const std::vector<std::string>& airways);

  bool ident(std::string_view ident) const { return idents_.contains(ident); }
  bool airway(std::string_view name) const { return airways_.contains(name); }
  bool wantsAirways() const { return !airways_.empty(); }
  // An airway's point, wanted from the fix and navaid files.
  void addIdent(std::string_view ident) { idents_.emplace(ident); }

  // Notes `ident`, found in the data, as near each asked ident it is one
  // edit away from.  Called for every ident read, so it is cheap.
  void sight(std::string_view ident);
  // The data's idents one edit away from `asked`, in order, at most
  // kNearShown of them.
  std::vector<std::string> near(std::string_view asked) const;
  static constexpr std::size_t kNearShown = 5;

 private:
  struct Asked {
    std::string ident;
    std::set<std::string, std::less<>> near;
  };
  std::set<std::string, std::less<>> idents_;
  std::set<std::string, std::less<>> airways_;
  std::vector<Asked> asked_;  // the idents the route names, as first given
};

}  // namespace vantorel::navdata
