// The text tests of IOD report texts and the observing-sites list.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "satellites/iod_text.h"
#include "satellites/sites_list.h"
#include "support/scoped_app_data.h"

namespace {

// A number needs digits before a single point, and a leading minus is the one sign accepted. Whole
// numbers such as "40" fail on purpose, as do a plus sign and an exponent.
TEST(IODTextTest, DecimalNumbers) {
  const struct {
    const char* text;
    bool decimal;
  } cases[] = {{"40.5", true},  {"-105.25", true}, {"0.0", true},  {"40", false},  {".5", false},
               {"4.0.1", false}, {"4-5.0", false},  {"4.5-", false}, {"", false},    {"4.5e3", false},
               {"+4.5", false}, {"-.5", false}};
  for (const auto& c : cases) EXPECT_EQ(IsDecimalNumber(c.text), c.decimal) << c.text;
}

// A true result does not by itself mean a station: a # heading also returns true, with isStation
// false and an empty number. Callers must check both values.
TEST(IODTextTest, StationLines) {
  const struct {
    const char* line;
    bool result, isStation;
    const char* number;
  } cases[] = {
      {"0001 XY  40.123456 -105.123456 1600  Observer", true, true, "0001"},
      {"# No ID  Latitude    Longitude  Elev  Observer", true, false, ""},
      {"23908 96 029C   4171 E 20200316192205771 17 25 1216076+260652 37 S", false, false, ""},
      {"01 XY  40.1 -105.1 1600", false, false, ""},      // number of two characters
      {"0001 XY  40 -105.1 1600", false, false, ""},      // latitude without a point
      {"0001 XY  40.1", false, false, ""},                // three fields
      {"1 25544U 98067A   20312.5 1.1 2.2", false, false, ""},  // a TLE line 1
      {"No   ID  Latitude Longitude   Elev    Observer", false, false, ""},
  };
  for (const auto& c : cases) {
    // The outputs start with values that are wrong for the rejected lines, so a parser that
    // returned early without resetting them would fail here.
    bool isStation = true;
    std::string number = "x";
    EXPECT_EQ(ParseStationLine(c.line, &isStation, &number), c.result) << c.line;
    EXPECT_EQ(isStation, c.isStation) << c.line;
    EXPECT_EQ(number, c.number) << c.line;
  }
}

// Blanks, CR and LF separate fields, but a tab does not, so "bb\tc" stays whole. Runs of
// separators yield no empty fields.
TEST(IODTextTest, SplittingOnSpaces) {
  EXPECT_EQ(SplitOnSpaces("  a  bb\tc\r\nd  "), (std::vector<std::string>{"a", "bb\tc", "d"}));
  EXPECT_TRUE(SplitOnSpaces("   ").empty());
  // A field of more than 4000 characters ends the splitting: it is dropped together with
  // everything after it, so "b" is missing as well. Exactly 4000 characters still pass.
  const std::string longField(4001, 'x');
  EXPECT_EQ(SplitOnSpaces("a " + longField + " b"), (std::vector<std::string>{"a"}));
  const std::string fullField(4000, 'y');
  EXPECT_EQ(SplitOnSpaces("a " + fullField + " b").size(), 3u);

  double lat = 1, lon = 1, height = 1;
  EXPECT_TRUE(ParseSiteLatLonAlt("4172 LB   52.3713    5.2580     -3    Leo", &lat, &lon, &height));
  EXPECT_DOUBLE_EQ(lat, 52.3713);
  EXPECT_DOUBLE_EQ(lon, 5.2580);
  EXPECT_DOUBLE_EQ(height, -3);
  // With the height missing the call fails and sets all three outputs to 0, so the values of the
  // successful call above do not survive.
  EXPECT_FALSE(ParseSiteLatLonAlt("4172 LB 52.3713 5.2580", &lat, &lon, &height));
  EXPECT_EQ(lat, 0);
  EXPECT_EQ(lon, 0);
  EXPECT_EQ(height, 0);
}

TEST(IODTextTest, TLELines) {
  const std::string first1 = "1 25544U 98067A   20312.50000000  .00001264  00000-0  31067-4 0  9990";
  const std::string first2 = "2 25544  51.6442 356.2574 0001860 126.8402 322.3003 15.49362755254379";
  const std::string second1 = "1 23908U 96029C   20076.50000000  .00000100  00000-0  10000-3 0  9991";
  const std::string second2 = "2 23908  63.4000  10.0000 6800000 270.0000  20.0000  2.00600000 1234";
  int number = 9;
  EXPECT_TRUE(IsTLELine(first1, &number));
  EXPECT_EQ(number, 1);
  EXPECT_TRUE(IsTLELine(first2, &number));
  EXPECT_EQ(number, 2);
  EXPECT_TRUE(IsTLELine("0 ISS (ZARYA)", &number));
  EXPECT_EQ(number, 0);
  // A name line needs its text right after "0 " and a second blank there rules it out. A rejected
  // line sets the number to -1, not to the digit it begins with.
  EXPECT_FALSE(IsTLELine("0  ISS", &number));
  EXPECT_EQ(number, -1);
  EXPECT_FALSE(IsTLELine("1 2", &number));  // column 7 missing

  std::string l1, l2;
  // The last pair wins. Name lines and other text between pairs are passed over, and the final
  // line needs no line end.
  EXPECT_TRUE(ExtractTLELines("0 ISS\r\n" + first1 + "\r\n" + first2 + "\r\nnoise\n" + second1 + "\n" + second2,
                              &l1, &l2));
  EXPECT_EQ(l1, second1);
  EXPECT_EQ(l2, second2);
  EXPECT_FALSE(ExtractTLELines(first2 + "\n" + first1 + "\n" + first2 + "\n", &l1, &l2));
  EXPECT_FALSE(ExtractTLELines(first1 + "\n", &l1, &l2));
}

// ParseSiteLine reports a rejected line only by leaving the list as it was. The observer is
// optional and is the rest of the line after the height: leading blanks go, inner and trailing
// ones stay, and it is cut to 99 characters.
TEST(SitesListTest, SiteLines) {
  const std::string observer150(150, 'o');
  const struct {
    std::string line;
    bool accepted;
    const char *number, *id;
    double lat, lon, height;
    // Held by value because substr returns a temporary; a pointer into it would dangle once the
    // table is built.
    std::string observer;
  } cases[] = {
      {"2701 AB 40.1000 -105.2000 1650 Test Station Observer", true, "2701", "AB", 40.1, -105.2, 1650,
       "Test Station Observer"},
      {"2701 AB 40.1000 -105.2000 1650", true, "2701", "AB", 40.1, -105.2, 1650, ""},
      {"2701 AB   40.1000   -105.2000   1650     Two  Blanks ", true, "2701", "AB", 40.1, -105.2, 1650,
       "Two  Blanks "},
      {"2701 AB 40 -105 1650 X", false, "", "", 0, 0, 0, ""},
      {"27010000000 AB 40.1 -105.2 1650 X", false, "", "", 0, 0, 0, ""},
      {"2701\tAB XY 40.1 -105.2 1650", true, "2701\tAB", "XY", 40.1, -105.2, 1650, ""},  // a tab separates nothing
      {"# 2701 AB 40.1 -105.2 1650", false, "", "", 0, 0, 0, ""},
      {"2701 AB 40.1 -105.2", false, "", "", 0, 0, 0, ""},
      {"2701 AB 40.1 -105.2 12 " + observer150, true, "2701", "AB", 40.1, -105.2, 12, observer150.substr(0, 99)},
  };
  for (const auto& c : cases) {
    SiteList list;
    ParseSiteLine(c.line, list);
    ASSERT_EQ(list.size(), c.accepted ? 1u : 0u) << c.line;
    if (!c.accepted) continue;
    const SITE_ENTRY& e = list.front();
    EXPECT_EQ(e.number, c.number) << c.line;
    EXPECT_EQ(e.id, c.id) << c.line;
    EXPECT_EQ(e.observer, c.observer) << c.line;
    EXPECT_DOUBLE_EQ(e.latitude, c.lat) << c.line;
    EXPECT_DOUBLE_EQ(e.longitude, c.lon) << c.line;
    EXPECT_DOUBLE_EQ(e.height, c.height) << c.line;
    EXPECT_EQ(e.line, c.line.substr(0, 255));
  }
}

TEST(SitesListTest, LoadAndFind) {
  testsupport::ScopedAppData appData;
  SiteList list;
  EXPECT_FALSE(LoadSites(list));  // no file yet
  EXPECT_TRUE(list.empty());
  {
    // The inner block closes the stream, so the text is on disk before LoadSites reads it. Binary
    // mode keeps each CR LF as written on platforms that translate line ends.
    std::ofstream out(GetSitesFilePath(), std::ios::binary);
    out << "# comment 9999 XX 1.0 2.0 3\r\n"
           "No   ID  Latitude Longitude   Elev    Observer\r\n"
           "4171 CB   52.8344    6.3785     10    First\r\n"
           "4171 ZZ   10.0000   20.0000     30    Second\r\n"
           "0433 GR  -33.9406   18.5129     10    Greg";  // no line end
  }
  EXPECT_EQ(GetSitesFilePath(), appData.File("tle_plot_sat_sites.txt"));
  ASSERT_TRUE(LoadSites(list));
  ASSERT_EQ(list.size(), 3u);
  // Both 4171 lines are kept in the list, and the search returns the first one in file order.
  const SITE_ENTRY* site = FindSite(list, "4171");
  ASSERT_NE(site, nullptr);
  EXPECT_EQ(site->observer, "First");
  EXPECT_DOUBLE_EQ(site->latitude, 52.8344);
  EXPECT_EQ(site->line, "4171 CB   52.8344    6.3785     10    First");
  const SITE_ENTRY* south = FindSite(list, "0433");
  ASSERT_NE(south, nullptr);
  EXPECT_DOUBLE_EQ(south->latitude, -33.9406);
  // Site numbers are compared as text, so the leading zero counts. 9999 stands only in the comment
  // line and never becomes a site.
  EXPECT_EQ(FindSite(list, "433"), nullptr);
  EXPECT_EQ(FindSite(list, "9999"), nullptr);
}

}  // namespace
