// The navigation data's readers on each format and version, as X-Plane's
// format documents lay the rows out, and a typed route resolved against
// what they keep.  Whole runs on the fixture folders are in
// transcripts/legs_transcript_test.cpp and legs/route_text_test.py.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "navdata/byte_masks.hpp"
#include "navdata/data_files.hpp"
#include "navdata/route_resolver.hpp"

namespace vantorel::navdata {
namespace {

// What a reader keeps of `file` for the wanted idents and airways.
template <typename T>
FileResult<T> readText(const std::string& file, FileResult<T> (*reader)(DataLines&, Wanted&),
                       Wanted& wanted) {
  text::MemoryInput input(file);
  DataLines lines(input);
  return reader(lines, wanted);
}

template <typename T>
std::vector<T> kept(const FileResult<T>& read) {
  if (!read) {
    ADD_FAILURE() << read.error().line << ": " << read.error().message;
    return {};
  }
  return read->kept;
}

TEST(DataLines, SplitsLfAndCrLfAndKeepsALastLineWithoutItsEnd) {
  text::MemoryInput input("I\r\n1100 Version\n\nlast");
  DataLines lines(input);
  std::vector<std::string> got;
  while (const auto line = lines.next()) got.emplace_back(*line);
  EXPECT_EQ(got, (std::vector<std::string>{"I", "1100 Version", "", "last"}));
  EXPECT_EQ(lines.number(), 4u);
}

TEST(DataLines, StopsAtALineLongerThanNavigationDataHas) {
  const std::string file = "I\n" + std::string(DataLines::kLongestLine + 1, 'x') + "\nafter\n";
  text::MemoryInput input(file);
  DataLines lines(input);
  EXPECT_TRUE(lines.next());
  EXPECT_FALSE(lines.next());
  EXPECT_TRUE(lines.tooLong());
}

// An input handed out in pieces of at most `piece` bytes, as a pipe may.
class PiecesInput final : public text::InputSource {
 public:
  PiecesInput(std::string_view bytes, std::size_t piece) : rest_(bytes), piece_(piece) {}
  text::ReadResult read(char* buffer, std::size_t capacity) override {
    const std::size_t count = std::min({capacity, piece_, rest_.size()});
    std::copy_n(rest_.data(), count, buffer);
    rest_.remove_prefix(count);
    return {count, 0};
  }

 private:
  std::string_view rest_;
  std::size_t piece_;
};

// The fields of `line` as the plainest split finds them: any byte up to
// ' ' separates.
std::vector<std::string_view> plainSplit(std::string_view line) {
  std::vector<std::string_view> fields;
  std::size_t at = 0;
  while (at < line.size()) {
    if (static_cast<unsigned char>(line[at]) <= ' ') {
      ++at;
      continue;
    }
    const std::size_t start = at;
    while (at < line.size() && static_cast<unsigned char>(line[at]) > ' ') ++at;
    fields.push_back(line.substr(start, at - start));
  }
  return fields;
}

// Lines of every length to past two words of 64 bytes, of fields and runs
// of blanks that cross the 64th byte, with tabs, CRs, DEL and bytes of
// UTF-8, some ending in CR LF, and now and then a field longer than 64
// bytes.
std::string randomLines(std::size_t count) {
  std::mt19937 random(38);
  const std::string_view alphabet = "ab1.  \t\t\r\x7f!\xC3\xA9 ";
  std::string file;
  for (std::size_t k = 0; k < count; ++k) {
    if (k % 50 == 0) {
      file += std::string(k % 7, ' ') + std::string(60 + k % 140, 'x') + std::string(k % 3, ' ');
      file += k % 100 == 0 ? "y z\n" : "\n";
      continue;
    }
    const std::size_t length = random() % 200;
    for (std::size_t n = 0; n < length; ++n) file += alphabet[random() % alphabet.size()];
    file += random() % 4 == 0 ? "\r\n" : "\n";
  }
  return file;
}

// Guards the masks of 64 bytes against slips at a part's edge (16, 32,
// 48), at ' ' and '!', and for bytes above 127.
TEST(ByteMasks, AgreeWithALookAtEachByte) {
  std::mt19937 random(64);
  std::string bytes(64 * 64, ' ');
  for (char& byte : bytes) {
    const unsigned pick = random() % 8;
    byte = pick == 0 ? '\n' : pick == 1 ? ' ' : pick == 2 ? '!' : static_cast<char>(random() % 256);
  }
  std::vector<std::uint32_t> fast(bytes.size() + 4), slow(bytes.size() + 4);
  const std::size_t count = findLineFeeds(bytes.data(), 64, fast.data());
  ASSERT_EQ(count, findLineFeedsOneByOne(bytes.data(), 64, slow.data()));
  EXPECT_TRUE(
      std::equal(fast.begin(), fast.begin() + static_cast<std::ptrdiff_t>(count), slow.begin()));
  for (std::size_t word = 0; word < 64; ++word) {
    EXPECT_EQ(solidBytes(bytes.data() + 64 * word), solidBytesOneByOne(bytes.data() + 64 * word))
        << "word " << word;
  }
}

// Guards the line and field finding at a block's end, at a read's end,
// past a line's 64th byte, after lines passed over, and a line's field
// ends kept past a refill that moved it: every line and field is what a
// plain split gives, read whole and in odd pieces.
TEST(DataLines, FindsEveryLineAndFieldAsAPlainSplitDoes) {
  const std::string file = randomLines(12000);  // about 1.2 MB: several blocks
  std::vector<std::string_view> expected;
  for (std::size_t at = 0; at < file.size();) {
    const std::size_t feed = file.find('\n', at);
    std::string_view line(file.data() + at, feed - at);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    expected.push_back(line);
    at = feed + 1;
  }
  for (const std::size_t piece : {file.size(), std::size_t{4093}, std::size_t{61}}) {
    PiecesInput input(file, piece);
    DataLines lines(input);
    for (std::size_t k = 0; k < expected.size(); ++k) {
      const auto line = lines.next();
      ASSERT_TRUE(line) << "line " << k + 1 << ", pieces of " << piece;
      ASSERT_EQ(*line, expected[k]) << "line " << k + 1 << ", pieces of " << piece;
      ASSERT_EQ(lines.number(), k + 1);
      const std::vector<std::string_view> split = plainSplit(*line);
      const auto nth = [&split](std::size_t n) {
        return n < split.size() ? split[n] : std::string_view();
      };
      const Fields<64> all = lines.fields<64>();
      ASSERT_EQ(all.count, std::min<std::size_t>(split.size(), 64)) << "line " << k + 1;
      for (std::size_t n = 0; n < all.count; ++n) ASSERT_EQ(all.field[n], split[n]);
      const Fields<3> three = lines.fields<3>();
      ASSERT_EQ(three.count, std::min<std::size_t>(split.size(), 3)) << "line " << k + 1;
      for (std::size_t n = 0; n < three.count; ++n) ASSERT_EQ(three.field[n], split[n]);
      ASSERT_EQ(lines.field<0>(), nth(0)) << "line " << k + 1;
      ASSERT_EQ(lines.field<2>(), nth(2)) << "line " << k + 1;
      ASSERT_EQ(lines.field<12>(), nth(12)) << "line " << k + 1;
      ASSERT_EQ(lines.field<20>(), nth(20)) << "line " << k + 1;
      ASSERT_EQ(lines.lastField(), split.empty() ? std::string_view() : split.back())
          << "line " << k + 1;
    }
    EXPECT_FALSE(lines.next());
  }
  // Passed over, lines are still counted, each is looked at once, and
  // its fields can be looked at then.
  PiecesInput input(file, 4093);
  DataLines lines(input);
  std::size_t lookedAt = 0;
  const auto shortLine = [&](std::string_view line) {
    const std::vector<std::string_view> split = plainSplit(expected[lookedAt++]);
    EXPECT_EQ(lines.field<1>(), split.size() > 1 ? split[1] : std::string_view());
    return line.size() < 150;
  };
  for (std::size_t k = 0; k < expected.size(); ++k) {
    if (expected[k].size() < 150) continue;
    const auto line = lines.nextKept(shortLine);
    ASSERT_TRUE(line);
    ASSERT_EQ(*line, expected[k]);
    ASSERT_EQ(lines.number(), k + 1);
  }
  EXPECT_FALSE(lines.nextKept(shortLine));
  EXPECT_EQ(lookedAt, expected.size());
}

TEST(DataFiles, FixesOfEachVersion) {
  Wanted wanted({"ALPHA", "NORTH"}, {});
  // 1200: a name may follow the type, with blanks in it.
  const auto v1200 = kept(readText(
      "I\n1200 Version - data cycle 2612\n\n 50.45 7.25 ALPHA ENRT ED 2115159 ALPHA POINT\n"
      " 49.0 4.5 NORTH ENRT LF 2115159\n 10 10 OTHER ENRT ED 2115159\n99\n",
      readFixes, wanted));
  ASSERT_EQ(v1200.size(), 2u);
  EXPECT_EQ(v1200[0].ident, "ALPHA");
  EXPECT_EQ(v1200[0].region, "ED");
  EXPECT_DOUBLE_EQ(v1200[0].place.latitude, 50.45);
  EXPECT_DOUBLE_EQ(v1200[0].place.longitude, 7.25);
  EXPECT_EQ(v1200[1].region, "LF");
  // 1101 without the type, as some 11.x files are; 600 without regions.
  EXPECT_EQ(kept(readText("A\n1101 Version\n50.45 7.25 ALPHA ENRT ED\n", readFixes, wanted)).size(),
            1u);
  const auto v600 = kept(readText("I\n600 Version - FlightGear\n 50.450000  007.250000 ALPHA\n99\n",
                                  readFixes, wanted));
  ASSERT_EQ(v600.size(), 1u);
  EXPECT_EQ(v600[0].region, "");
}

TEST(DataFiles, NavaidsKeepNdbVorAndDmeRowsOfEachVersion) {
  Wanted wanted({"RHN", "RH", "IKA"}, {});
  const auto v1200 =
      kept(readText("I\n1200 Version\n 2 50.5 7.3 500 370 25 0.000 RH ENRT ED RHEINTAL NDB\n"
                    " 3 50.65 7.55 600 11450 130 1.000 RHN ENRT ED RHEIN VOR/DME\n"
                    "12 50.6501 7.5501 600 11450 130 0.000 RHN ENRT ED RHEIN VOR/DME DME\n"
                    " 4 50.366 7.14 394 10990 18 80.000 IKA EDKA ED 08 ILS-cat-I\n99\n",
                    readNavaids, wanted));
  ASSERT_EQ(v1200.size(), 3u);  // the localizer (4) is no point of a route
  EXPECT_EQ(v1200[0].kind, PointKind::ndb);
  EXPECT_EQ(v1200[1].kind, PointKind::vor);
  EXPECT_EQ(v1200[1].name, "RHEIN VOR/DME");
  EXPECT_EQ(v1200[1].elevationFeet, 600);
  EXPECT_EQ(v1200[2].kind, PointKind::dme);
  // 810 (FlightGear's): the name follows the ident.
  const auto v810 = kept(readText(
      "I\n810 Version\n3 50.65 7.55 600 11450 130 1.0 RHN RHEIN VOR-DME\n", readNavaids, wanted));
  ASSERT_EQ(v810.size(), 1u);
  EXPECT_EQ(v810[0].region, "");
  EXPECT_EQ(v810[0].name, "RHEIN VOR-DME");
}

TEST(DataFiles, AirwaysKeepTheWantedNamesOfEachLineAndAddTheirEnds) {
  Wanted wanted({"ALPHA"}, {"T99", "Y7"});
  const auto v1100 = kept(readText(
      "I\n1100 Version\nALPHA ED 11 BRAVO ED 11 N 1 30 180 T99\n"
      "RHN ED 3 CHARLIE ED 11 B 1 30 180 T99-Y7\nALPHA ED 11 DELTA ED 11 F 1 30 180 Y5\n99\n",
      readAirways, wanted));
  ASSERT_EQ(v1100.size(), 3u);
  EXPECT_EQ(v1100[1].airway, "T99");
  EXPECT_EQ(v1100[2].airway, "Y7");
  EXPECT_EQ(v1100[1].from.kind, PointKind::vor);
  EXPECT_EQ(v1100[1].direction, AirwayDirection::backward);
  EXPECT_TRUE(wanted.ident("CHARLIE"));  // an end, wanted from the fix file
  EXPECT_FALSE(wanted.ident("DELTA"));   // Y5's, not wanted
  // 640: the ends' places in the line, every segment both ways.
  const auto v640 = kept(readText(
      "I\n640 Version\nALPHA 50.45 7.25 BRAVO 50.55 7.40 1 30 180 T99\n", readAirways, wanted));
  ASSERT_EQ(v640.size(), 1u);
  ASSERT_TRUE(v640[0].to.place);
  EXPECT_DOUBLE_EQ(v640[0].to.place->longitude, 7.40);
  EXPECT_EQ(v640[0].direction, AirwayDirection::both);
}

TEST(DataFiles, AirportsArePlacedAtTheirDatumElseTheirFirstRunwaysMiddle) {
  Wanted wanted({"EDKA", "EDKH", "EDRN", "XHLP", "XSEA", "XNOP", "EDOL"}, {});
  const auto airports = kept(readText(
      "I\n1200 Version\n\n"
      "1 394 0 0 EDKA Rhine Valley Start\n1302 datum_lat 50.3667\n1302 datum_lon 7.15\n"
      "100 30.00 1 0 0.25 1 2 0 08 50.365 7.14 0 0 2 0 0 0 26 50.3684 7.16 0 0 2 0 0 0\n\n"
      "1 500 0 0 EDKH Home\n"
      // A runway row that does not read (a longitude past 180) is passed over.
      "100 23.00 2 0 0.25 0 2 0 06 50.245 187.59 0 0 1 0 0 0 24 50.255 7.61 0 0 1 0 0 0\n"
      "100 23.00 2 0 0.25 0 2 0 06 50.245 7.59 0 0 1 0 0 0 24 50.255 7.61 0 0 1 0 0 0\n"
      "100 23.00 2 0 0.25 0 2 0 09 51 8 0 0 1 0 0 0 27 51 8.1 0 0 1 0 0 0\n"
      "1 820 0 0 XRHN North\n1302 icao_code EDRN\n1302 datum_lat 50.7\n1302 datum_lon 7.4\n"
      "17 210 0 0 XHLP Heliport\n102 H1 50.5 7.5 0.00 10.00 10.00 1 0 0 0.25 0\n"
      "16 0 0 0 XSEA Seaplane Base\n101 49.00 1 06 50.41 7.26 24 50.42 7.28\n"
      "1 999 0 0 XNOP Field Without A Place\n99\n",
      readAirports, wanted));
  ASSERT_EQ(airports.size(), 5u);  // XNOP has no place
  EXPECT_EQ(airports[0].ident, "EDKA");
  EXPECT_DOUBLE_EQ(airports[0].place.latitude, 50.3667);
  EXPECT_EQ(airports[0].elevationFeet, 394);
  EXPECT_EQ(airports[1].ident, "EDKH");  // the first runway's middle
  EXPECT_NEAR(airports[1].place.latitude, 50.25, 1e-4);
  EXPECT_NEAR(airports[1].place.longitude, 7.60, 1e-4);
  EXPECT_EQ(airports[2].ident, "EDRN");                  // by its ICAO code, not its header's ident
  EXPECT_DOUBLE_EQ(airports[3].place.longitude, 7.5);    // the helipad
  EXPECT_NEAR(airports[4].place.longitude, 7.27, 1e-4);  // the water runway's middle
  // 810 (FlightGear's): a runway row (10) gives its middle; a taxiway's
  // ("xxx") is passed over.
  const auto v810 = kept(readText(
      "I\n810 Version\n1 100 0 0 EDOL Old Field\n10 51.0 8.0 xxx 90 100\n"
      "10 51.1 8.1 08x 80.00 3000 0000.0000 0000.0000 98 121121 1 0 3 0.25 0 0300.0300\n99\n",
      readAirports, wanted));
  ASSERT_EQ(v810.size(), 1u);
  EXPECT_DOUBLE_EQ(v810[0].place.latitude, 51.1);
}

TEST(DataFiles, AFileOfAnotherKindIsRefusedAtItsLine) {
  Wanted wanted({"ALPHA"}, {});
  const struct {
    const char* file;
    std::size_t line;
    const char* message;
  } cases[] = {
      // Not X-Plane data at all (a route file handed in by mistake).
      {"<?xml version=\"1.0\"?>\n", 1,
       "not X-Plane navigation data: its first lines are not \"I\" (or \"A\") and a version such "
       "as \"1200 Version\""},
      {"I\nnot a version\n", 2,
       "not X-Plane navigation data: its first lines are not \"I\" (or \"A\") and a version such "
       "as \"1200 Version\""},
      {"I\n12,34\n", 2,
       "not X-Plane navigation data: its first lines are not \"I\" (or \"A\") and a version such "
       "as \"1200 Version\""},
      {"", 0, "empty, not X-Plane navigation data"},
      {"I", 0, "not X-Plane navigation data: it ends before its version line"},  // found by fuzzing
  };
  for (const auto& c : cases) {
    const auto read = readText(c.file, readFixes, wanted);
    ASSERT_FALSE(read) << c.file;
    EXPECT_EQ(read.error().line, c.line) << c.file;
    EXPECT_EQ(read.error().message, c.message) << c.file;
  }
}

// Real files as they are: FlightGear's nav.dat begins with a blank line,
// WorldEditor writes text after the version, fix idents may be digits
// and points, names are Latin-1, lines end in CR LF.  A row of use that
// does not read is passed over and counted, not the file refused.
TEST(DataFiles, RealFilesQuirksAreReadAndBadRowsPassedOver) {
  Wanted wanted({"ALPHA", "13.26", "SAG", "EDKA"}, {"T99"});
  const auto fixes = readText(
      "I\r\n600 Version - data cycle 2013.10, build 20131334 \xA9 2013\r\n\r\n"
      " 11.000000  052.314364 13.26\r\n"
      " 95.000000  007.250000 ALPHA\r\n"  // a latitude past 90: passed over
      " 50.450000  007.250000 ALPHA\r\n"
      "ALPHA\r\n"  // one field: passed over
      "99\r\n",
      readFixes, wanted);
  ASSERT_TRUE(fixes);
  ASSERT_EQ(fixes->kept.size(), 2u);
  EXPECT_EQ(fixes->kept[0].ident, "13.26");
  EXPECT_EQ(fixes->passedOver, 2u);
  EXPECT_EQ(fixes->firstPassedOver, 5u);
  // No origin line, the version first; a name in Latin-1.
  const auto navaids = readText(
      "\r\n810 Version - data cycle 2013.10\r\n\r\n"
      "3  46.96  018.01  400 11490 130 3.0 SAG SAGV\xC1R VOR-DME\r\n"
      "3  46.96  018.01\r\n"  // too few fields: passed over
      "99\r\n",
      readNavaids, wanted);
  ASSERT_TRUE(navaids);
  ASSERT_EQ(navaids->kept.size(), 1u);
  EXPECT_EQ(navaids->kept[0].name, "SAGV\xC3\x81R VOR-DME");
  EXPECT_EQ(navaids->passedOver, 1u);
  EXPECT_EQ(navaids->firstPassedOver, 5u);
  EXPECT_EQ(kept(readText("1100 Generated by WorldEditor 2.5\n1 394 0 0 EDKA Rhine\n"
                          "1302 datum_lat 50.3667\n1302 datum_lon 7.15\n99\n",
                          readAirports, wanted))
                .size(),
            1u);
  const auto airways = readText(
      "I\n1100 Version\nALPHA ED 11 BRAVO ED 5 N 1 30 180 T99\nALPHA ED 11 BRAVO ED 11 N 1 30 "
      "180 T99\n99\n",
      readAirways, wanted);
  ASSERT_TRUE(airways);
  EXPECT_EQ(airways->kept.size(), 1u);  // an end of kind 5 is no point of an airway
  EXPECT_EQ(airways->passedOver, 1u);
}

TEST(RouteText, TokensArePositionsOrIdentsAndDctIsLeftOut) {
  const auto tokens = routeTokens(
      "  lszh DCT 4715N00830E  47N008E\t471530S0083015W 47.25,8.5 "
      "N47°15'/E8°30' 4715N0083E 95N008E T99\n");
  ASSERT_EQ(tokens.size(), 9u);
  EXPECT_EQ(tokens[0].ident, "LSZH");
  EXPECT_EQ(tokens[0].text, "lszh");
  EXPECT_EQ(tokens[1].number, 3u);  // DCT counts in the places
  ASSERT_TRUE(tokens[1].position);
  EXPECT_DOUBLE_EQ(tokens[1].position->latitude, 47.25);
  EXPECT_DOUBLE_EQ(tokens[1].position->longitude, 8.5);
  ASSERT_TRUE(tokens[2].position);
  EXPECT_DOUBLE_EQ(tokens[2].position->longitude, 8);
  ASSERT_TRUE(tokens[3].position);
  EXPECT_DOUBLE_EQ(tokens[3].position->latitude, -(47 + 15 / 60.0 + 30 / 3600.0));
  EXPECT_DOUBLE_EQ(tokens[3].position->longitude, -(8 + 30 / 60.0 + 15 / 3600.0));
  ASSERT_TRUE(tokens[4].position);
  ASSERT_TRUE(tokens[5].position);
  EXPECT_DOUBLE_EQ(tokens[5].position->longitude, 8.5);
  // Unequal precision each side, and a latitude beyond 90: idents.
  EXPECT_FALSE(tokens[6].position);
  EXPECT_FALSE(tokens[7].position);
  EXPECT_FALSE(tokens[8].position);
}

// A small world: two namesake fixes, a VOR with its DME, and two airways.
FoundData smallWorld() {
  FoundData data;
  data.airports = {{"EDKA", "", PointKind::airport, {50.3667, 7.15}, 394.0},
                   {"EDKH", "", PointKind::airport, {50.25, 7.60}, 500.0},
                   {"ALPHA", "", PointKind::airport, {10, 10}, 0.0},
                   {"BRAVO", "", PointKind::airport, {50.56, 7.42}, 800.0}};
  data.fixes = {{"ALPHA", "ED", PointKind::fix, {50.45, 7.25}},
                {"BRAVO", "ED", PointKind::fix, {50.55, 7.40}},
                {"DELTA", "ED", PointKind::fix, {50.60, 8.00}},
                {"NORTH", "ED", PointKind::fix, {50.7833, 7.6167}},
                {"NORTH", "LF", PointKind::fix, {49.0, 4.5}}};
  data.navaids = {{"RHN", "ED", PointKind::vor, {50.65, 7.55}},
                  {"RHN", "ED", PointKind::dme, {50.6501, 7.5501}}};
  const auto end = [](const char* ident, PointKind kind) {
    return AirwayEnd{ident, "ED", kind, {}};
  };
  data.segments = {
      {"T99", end("ALPHA", PointKind::fix), end("BRAVO", PointKind::fix), AirwayDirection::both},
      {"T99", end("BRAVO", PointKind::fix), end("RHN", PointKind::vor), AirwayDirection::both},
      {"T99", end("RHN", PointKind::vor), end("DELTA", PointKind::fix), AirwayDirection::both},
      {"Y5", end("ALPHA", PointKind::fix), end("DELTA", PointKind::fix), AirwayDirection::forward}};
  return data;
}

std::vector<std::string> idents(const text::Result<ResolvedRoute>& route) {
  std::vector<std::string> names;
  if (!route) {
    ADD_FAILURE() << route.error().message;
    return names;
  }
  for (const RoutePoint& point : route->points) names.push_back(point.ident);
  return names;
}

text::Result<ResolvedRoute> resolved(const std::string& text, const FoundData& data) {
  const auto tokens = routeTokens(text);
  Wanted wanted = wantedBy(tokens);
  wanted.lookForNearIdents();
  for (const auto* points : {&data.airports, &data.fixes, &data.navaids}) {
    for (const NavPoint& point : *points) wanted.sight(point.ident);
  }
  return resolveRoute(tokens, data, wanted);
}

// A route as filed: the speed and level group first, a change after a
// point and "/", SID, STAR and runways passed over with a note.
TEST(RouteText, SpeedAndLevelGroupsAreReadAsFiled) {
  const FiledRoute filed = readRouteText(
      "N0110A045 EDDF/25C SID DCT NAPEX/K0200S0150 UM16 DOLAS/M082F350 "
      "LAMSO/N0120VFR STAR EGLL/RW27L N0100A030 ABC/DEF");
  std::vector<std::string> idents;
  for (const RouteToken& t : filed.tokens) idents.push_back(t.ident);
  EXPECT_EQ(idents, (std::vector<std::string>{"EDDF", "NAPEX", "UM16", "DOLAS", "LAMSO", "EGLL",
                                              "ABC/DEF"}));
  ASSERT_TRUE(filed.cruise);
  EXPECT_EQ(filed.cruise->tas, "110kt");
  EXPECT_EQ(filed.cruise->feet, 4500);
  ASSERT_EQ(filed.changes.size(), 3u);
  EXPECT_EQ(filed.changes[0].first, 1u);  // after NAPEX
  EXPECT_EQ(filed.changes[0].second.tas, "200kmh");
  EXPECT_NEAR(*filed.changes[0].second.feet, 4921.26, 0.01);  // 1,500 m
  EXPECT_EQ(filed.changes[1].second.tas, "");                 // a Mach number
  EXPECT_EQ(filed.changes[1].second.feet, 35000);
  EXPECT_FALSE(filed.changes[2].second.feet);  // VFR
  EXPECT_EQ(
      filed.notes,
      (std::vector<std::string>{
          "route text: token 2 \"EDDF/25C\" is taken as EDDF: the runway 25C is passed over",
          "route text: token 3 \"SID\" is passed over: the procedure is not part of the legs",
          "route text: token 9 \"STAR\" is passed over: the procedure is not part of the legs",
          "route text: token 10 \"EGLL/RW27L\" is taken as EGLL: the runway RW27L is passed "
          "over",
          "route text: token 11 \"N0100A030\" is passed over: a speed and level group is "
          "read first, or after a point and \"/\""}));
  // Not groups: a speed without a level, a level of the wrong length.
  EXPECT_FALSE(readRouteText("N0110 EDDF").cruise);
  EXPECT_FALSE(readRouteText("N0110A45 EDDF").cruise);
}

TEST(RouteText, AnAirwayIsFlownFromOnePointToTheOther) {
  const FoundData data = smallWorld();
  using Names = std::vector<std::string>;
  EXPECT_EQ(idents(resolved("EDKA ALPHA T99 DELTA EDKH", data)),
            (Names{"EDKA", "ALPHA", "BRAVO", "RHN", "DELTA", "EDKH"}));
  // Backward along a two-way airway.
  EXPECT_EQ(idents(resolved("EDKH DELTA T99 ALPHA EDKA", data)),
            (Names{"EDKH", "DELTA", "RHN", "BRAVO", "ALPHA", "EDKA"}));
  EXPECT_EQ(idents(resolved("EDKA ALPHA Y5 DELTA EDKH", data)),
            (Names{"EDKA", "ALPHA", "DELTA", "EDKH"}));
  // The first and last tokens are airports first, the others fixes first,
  // where the two lie near each other: BRAVO's field is by the fix.
  const auto route = resolved("BRAVO BRAVO EDKH", data);
  ASSERT_TRUE(route);
  EXPECT_EQ(route->points[0].kind, PointKind::airport);
  EXPECT_EQ(route->points[0].elevationFeet, 800);
  EXPECT_EQ(route->points[1].kind, PointKind::fix);
}

// Many namesakes after a token of few are each reached from all of them.
// Past 65,536 pairs the 16 shortest before were cut from a list of two:
// an iterator past its end, undefined though it gave the right route.
TEST(RouteText, ManyNamesakesAfterFewAreEachReachedFromThem) {
  FoundData data = smallWorld();
  for (int k = 0; k < 70000; ++k) {  // 70,000 pairs after ALPHA alone
    const double latitude = -60 + (k % 200) * 0.1, longitude = -20 + (k / 200) * 0.1;
    data.fixes.push_back({"SAME", "XX", PointKind::fix, {latitude, longitude}});
  }
  data.fixes.push_back({"SAME", "ED", PointKind::fix, {50.5, 7.3}});  // the one beside ALPHA
  const auto route = resolved("EDKA ALPHA SAME EDKH", data);
  ASSERT_TRUE(route) << route.error().message;
  ASSERT_EQ(route->points.size(), 4u);
  EXPECT_EQ(route->points[2].region, "ED");
}

// Namesakes far apart are chosen by the whole route, so that it is
// shortest: an airport ALPHA at 10N 10E is no end of a route in the
// Rhineland, and NORTH is the one between its neighbours.
TEST(RouteText, NamesakesAreChosenByTheWholeRoute) {
  const FoundData data = smallWorld();
  const auto first = resolved("ALPHA EDKH", data);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->points[0].kind, PointKind::fix);  // not the airport 2,400 nm away
  const auto middle = resolved("EDKA NORTH EDKH", data);
  ASSERT_TRUE(middle);
  EXPECT_EQ(middle->points[1].region, "ED");
  // Paris to the south-west: the NORTH of region LF is on the way.
  const auto west = resolved("4850N00230E NORTH EDKH", data);
  ASSERT_TRUE(west);
  EXPECT_EQ(west->points[1].region, "LF");
}

// A leg far longer than the route needs is refused, naming what was taken,
// unless it is meant; an airway-shaped token that is a point is said.
TEST(RouteText, ALegFarLongerThanTheRouteNeedsIsRefusedUnlessMeant) {
  FoundData data = smallWorld();
  data.airports.push_back({"L50", "", PointKind::airport, {36.3, -113.07}, 4000.0});
  const auto tokens = routeTokens("EDKA L50 EDKH");
  Wanted wanted = wantedBy(tokens);
  const auto refused = resolveRoute(tokens, data, wanted);
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error().message,
            "route text: token 2 \"L50\" is taken as the airport at 36.30\u00B0N 113.07\u00B0W, "
            "4,733 nm from EDKA, a leg longer than the 19 nm between the route's ends; give "
            "--allow-long-legs if it is meant");
  const auto meant = resolveRoute(tokens, data, wanted, {true});
  ASSERT_TRUE(meant);
  ASSERT_EQ(meant->notes.size(), 1u);
  EXPECT_EQ(meant->notes[0],
            "route text: token 2 \"L50\" is not an airway of the navigation data; it is taken as "
            "a point");
  // At the limit: a leg of the route's own length is what it needs.
  EXPECT_TRUE(resolveRoute(routeTokens("EDKA 4000N00700E"), data, wanted));
}

TEST(RouteText, TheNearestNamesakeIsTakenWithANoteWhenAnotherIsNear) {
  const FoundData data = smallWorld();
  const auto route = resolved("EDKA NORTH RHN EDKH", data);
  ASSERT_TRUE(route);
  const ResolvedRoute& got = *route;
  EXPECT_EQ(got.points[1].region, "ED");
  EXPECT_EQ(got.points[2].kind, PointKind::vor);  // the DME at the VOR is the VOR: no note
  ASSERT_EQ(got.notes.size(), 1u);
  EXPECT_EQ(got.notes[0],
            "route text: token 2 \"NORTH\" is taken as the fix of region ED, 31 nm from EDKA; the "
            "other NORTH within 500 nm: the fix of region LF, 132 nm");
  // The first point: the namesake nearest the next point.
  const auto first = resolved("NORTH EDKA", data);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->points[0].region, "ED");
}

TEST(RouteText, EachFaultNamesItsTokenAndItsPlace) {
  const FoundData data = smallWorld();
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      {"EDKA ALHPA EDKH",
       "route text: token 2 \"ALHPA\" is neither an airway nor a point in the navigation data "
       "(near: ALPHA)"},
      {"EDKA EDKX",
       "route text: token 2 \"EDKX\" is not a point in the navigation data (near: "
       "EDKA, EDKH)"},
      {"EDKA DCT QQQQQ", "route text: token 3 \"QQQQQ\" is not a point in the navigation data"},
      {"EDKA BRAVO Y5 DELTA EDKH",
       "route text: token 2 \"BRAVO\" is not on airway Y5 (token 3); its points nearest BRAVO: "
       "ALPHA 8 nm, DELTA 23 nm"},
      {"EDKH DELTA Y5 ALPHA EDKA",
       "route text: airway \"Y5\" (token 3) does not lead from DELTA to \"ALPHA\": its segments "
       "between them are one-way, the other way"},
      {"EDKA ALPHA T99 NORTH EDKH",
       "route text: token 4 \"NORTH\" is not on airway T99 (token 3); its points nearest NORTH: "
       "RHN 8 nm, BRAVO 16 nm, DELTA 18 nm"},
      {"EDKA ALPHA T99 SOUTH EDKH",
       "route text: airway \"T99\" (token 3) does not lead from ALPHA to \"SOUTH\""},
      // The exit on the airway, the entry itself: it was said to be off it.
      {"EDKA ALPHA T99 ALPHA EDKH",
       "route text: airway \"T99\" (token 3) does not lead from ALPHA to \"ALPHA\""},
      // A slip of a finger first among the near idents, then the nearest.
      {"EDKA EDHK",
       "route text: token 2 \"EDHK\" is not a point in the navigation data (near: EDKH)"},
      {"EDKA ALPHA T99 Y5 DELTA",
       "route text: token 4 \"Y5\" follows airway T99: an airway leads to a point, named after "
       "it"},
      {"", "route text: names no point"},
  };
  for (const auto& c : cases) {
    const auto route = resolved(c.text, data);
    ASSERT_FALSE(route) << c.text;
    EXPECT_EQ(route.error().message, c.message) << c.text;
  }
}

}  // namespace
}  // namespace vantorel::navdata
