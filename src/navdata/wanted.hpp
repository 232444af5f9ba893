// What a route needs of the navigation data, so that a world's files are
// read once and only what the route names is kept: the idents and airways
// it names (the airways' points added as their segments are found), and,
// when asked, for the idents the data may lack, the data's idents one edit
// away.
#pragma once

#include <bitset>
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace vantorel::navdata {

class Wanted {
 public:
  Wanted(const std::vector<std::string>& idents, const std::vector<std::string>& airways);

  bool ident(std::string_view ident) const {
    return identPairs_[pairOf(ident)] && idents_.contains(ident);
  }
  bool airway(std::string_view name) const {
    return airwayPairs_[pairOf(name)] && airways_.contains(name);
  }
  bool wantsAirways() const { return !airways_.empty(); }
  // An airway's point, wanted from the fix and navaid files.
  void addIdent(std::string_view ident) {
    identPairs_.set(pairOf(ident));
    idents_.emplace(ident);
  }

  // Whether the data's idents near the asked ones are looked for: a
  // reading for a route that resolves has no use for them, and one for
  // the message of a route that does not looks for them.
  void lookForNearIdents() { lookingForNear_ = true; }
  // Notes `ident`, found in the data, as near each asked ident it is one
  // edit away from, and wants it, so that its places rank it.  Called for
  // every ident read, so it is cheap.
  void sight(std::string_view ident) {
    if (lookingForNear_ && sightAmong(ident, askedIdents_)) addIdent(ident);
  }
  // The same for an airway's name, near the asked airways.
  void sightAirway(std::string_view name) {
    if (lookingForNear_) sightAmong(name, askedAirways_);
  }
  // The data's idents one edit away from `asked`, in order, at most
  // kNearKept of them.
  std::vector<std::string> near(std::string_view asked) const;
  static constexpr std::size_t kNearKept = 100;
  // How many of them a message names.
  static constexpr std::size_t kNearShown = 5;

 private:
  // A quick first test, which a word not wanted almost always fails: its
  // first two bytes, as an index of a bit set.
  static std::size_t pairOf(std::string_view word) {
    const std::size_t first = word.empty() ? 0 : static_cast<unsigned char>(word[0]);
    const std::size_t second = word.size() < 2 ? 0 : static_cast<unsigned char>(word[1]);
    return (first * 64 + second) % kPairs;
  }
  // The bytes a word holds, each as a bit (modulo 64): words one edit
  // apart differ in two such bits at most.
  static std::uint64_t lettersOf(std::string_view word);

  static constexpr std::size_t kPairs = 4096;
  struct Asked {
    std::string ident;
    std::uint64_t letters;
    std::set<std::string, std::less<>> near;
  };
  // Whether `word` was noted near one of `asked`.
  static bool sightAmong(std::string_view word, std::vector<Asked>& asked);

  std::set<std::string, std::less<>> idents_;
  std::set<std::string, std::less<>> airways_;
  std::bitset<kPairs> identPairs_, airwayPairs_;
  std::vector<Asked> askedIdents_, askedAirways_;  // as the route names them
  bool lookingForNear_ = false;
};

}  // namespace vantorel::navdata
