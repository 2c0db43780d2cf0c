// The station and object lists of a conversion to IOD lines.
#include <gtest/gtest.h>

#include <string>

#include "satellites/iod_station_entry.h"

namespace {

IOD_STATION_ENTRY Entry(const char* code, double latitude, double longitude) {
  IOD_STATION_ENTRY entry;
  entry.code = code;
  entry.latitude = latitude;
  entry.longitude = longitude;
  return entry;
}

// The observation's code picks the rule. An ordinary code must be equal, case included, and the
// position is ignored: G96 stored at 0, 0 matches an observation at 40, 10. Code 247 compares
// latitude and longitude instead; differences of 0.07 degree match and 0.2 does not.
TEST(IODStationEntry, CodesMatchExactlyAndRovingObserversByPosition) {
  struct Case {
    IOD_STATION_ENTRY entry;
    const char* code;
    double latitude, longitude;
    bool matches;
  } cases[] = {
      {Entry("G96", 0, 0), "G96", 40, 10, true},
      {Entry("G96", 0, 0), "g96", 0, 0, false},
      {Entry("247", 40.0, 10.0), "247", 40.05, 10.05, true},
      {Entry("247", 40.0, 10.0), "247", 40.2, 10.0, false},
      {Entry("247", 40.0, 10.0), "247", 40.0, 10.2, false},
      // Along the shorter arc the two lie 0.07 degree apart.
      {Entry("247", 40.0, 359.95), "247", 40.0, 0.02, true},
      {Entry("247", 40.0, -179.98), "247", 40.0, 179.97, true},
      // A roving observation matches by position whatever the entry's code.
      {Entry("G96", 40.0, 10.0), "247", 40.0, 10.0, true},
  };
  // Longitudes are compared around the circle, so both the 0 to 360 and the -180 to 180 form work
  // at their seams: 179.97 minus -179.98 is 359.95, which counts as 0.05 degree.
  for (const Case& c : cases) {
    EXPECT_EQ(StationEntryMatches(c.entry, c.code, c.latitude, c.longitude), c.matches)
        << c.entry.code << " " << c.entry.longitude << " / " << c.code << " " << c.longitude;
  }
}

// The return value tells whether a position was found, not whether an entry was added: the two
// failed calls append entries too, with the position passed in. Code 247 also takes the passed
// position but counts as found.
TEST(IODStationEntry, PositionsComeFromTheSourceOfTheKind) {
  ObsCodeList codes(1);
  codes[0].code = "G96";
  codes[0].latitude = 32.44;
  codes[0].longitude = -110.79;
  codes[0].height = 2790;
  SiteList sites;
  ParseSiteLine("4171 CB   52.8344    6.3785     10    A. Observer", sites);

  IODStationEntries entries;
  EXPECT_TRUE(AddStationEntry(entries, codes, sites, IODConvertKind::kMPC1992, "G96", 1, 2, 3));
  EXPECT_FALSE(AddStationEntry(entries, codes, sites, IODConvertKind::kADES, "XYZ", 1, 2, 3));
  EXPECT_TRUE(AddStationEntry(entries, codes, sites, IODConvertKind::kMPC1992, "247", 40.5, -105.25, 1650));
  EXPECT_TRUE(AddStationEntry(entries, codes, sites, IODConvertKind::kRDE, "4171", 0, 0, 0));
  // R.D.E. and U.K. station numbers are looked up in the sites list only.
  EXPECT_FALSE(AddStationEntry(entries, codes, sites, IODConvertKind::kUK, "G96", 1, 2, 3));
  ASSERT_EQ(entries.size(), 5u);
  // Numbers run from 1 in the order of adding, with no gap for failed lookups.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(entries[i].number, i + 1);
  EXPECT_DOUBLE_EQ(entries[0].latitude, 32.44);
  EXPECT_DOUBLE_EQ(entries[0].longitude, -110.79);
  EXPECT_DOUBLE_EQ(entries[0].height, 2790);
  EXPECT_DOUBLE_EQ(entries[1].latitude, 1);  // not found: the observation's own position
  EXPECT_DOUBLE_EQ(entries[2].longitude, -105.25);
  EXPECT_EQ(entries[3].id, "CB");
  EXPECT_EQ(entries[3].observer, "A. Observer");
  EXPECT_DOUBLE_EQ(entries[3].latitude, 52.8344);
  EXPECT_DOUBLE_EQ(entries[3].height, 10);
  EXPECT_DOUBLE_EQ(entries[4].height, 3);
  EXPECT_EQ(FindStationEntry(entries, "4171", 0, 0), &entries[3]);
  EXPECT_EQ(FindStationEntry(entries, "0000", 0, 0), nullptr);
}

// Numbers start at 12345 and rise by one for each new object, so the results depend on the order
// of the calls. Repeating the same ids returns the earlier number. 00433 with A1 gets a number of
// its own although A1 was seen before, so a shared last id alone does not make two objects equal.
TEST(IODStationEntry, PseudoNumbersFollowFirstAppearance) {
  IODObjectIds objects;
  EXPECT_EQ(GetPseudoObjectNumber(objects, "", "2016 S99", "K16S99K"), 12345);
  EXPECT_EQ(GetPseudoObjectNumber(objects, "", "", "A1"), 12346);
  EXPECT_EQ(GetPseudoObjectNumber(objects, "", "2016 S99", "K16S99K"), 12345);
  EXPECT_EQ(GetPseudoObjectNumber(objects, "00433", "", "A1"), 12347);
  EXPECT_EQ(objects.size(), 3u);
}

}  // namespace
