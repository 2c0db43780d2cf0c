// Real element sets through the TLE store: every station TLE of a CelesTrak file added in the
// three-line form and the CR LF ISS file added as typed, then read back from the list file.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "satellites/tle_store.h"
#include "satellites/tle_text_entries.h"
#include "support/file_bytes.h"
#include "support/scoped_app_data.h"
#include "support/test_paths.h"

namespace {

using testsupport::ReadFileLines;

// Feeds element text into the program and checks both the parsed fields and the exact bytes that
// are kept. The first test adds sets one by one to the store, then loads the list and opens each
// station's stored file by its id, so the order of adding decides which source lines an item is
// compared with. The second bypasses the store and splits whole files into text entries. Both take
// their expected values from fixed columns of the source lines, and both work with LF and CR LF
// input.
TEST(TleStoreFilesTest, StationsAndTheCrLfIssFileAreStoredAndReadBack) {
  NORVEX_REQUIRE_SHARED_DATA();
  testsupport::ScopedAppData appData;
  const std::filesystem::path dir = testsupport::SharedDataDir() / "tle";
  const std::vector<std::string> lines = ReadFileLines(dir / "celestrak_stations_2013-03-25.tle");
  ASSERT_EQ(lines.size(), 21u);
  TleStore store;
  for (std::size_t i = 0; i + 2 < lines.size(); i += 3)
    ASSERT_EQ(store.Add(TLEFileText(lines[i], lines[i + 1], lines[i + 2]), ""), TleStore::AddResult::kAdded) << lines[i];
  const std::string iss = testsupport::ReadBinaryFile(dir / "ISS_25544_2020-11-07.tle");
  ASSERT_EQ(store.Add(iss, "ISS"), TleStore::AddResult::kAdded);

  std::vector<MY_TLE_LIST_ITEM> list;
  ASSERT_TRUE(LoadTLEList(&list));
  // Seven stations from 21 lines, plus the ISS file added last.
  ASSERT_EQ(list.size(), 8u);
  for (std::size_t k = 0; k < 7; ++k) {
    SCOPED_TRACE(lines[3 * k]);
    // Ids count from 1 in the order of adding, so list index 0 has id 1 and the ISS has id 8.
    EXPECT_EQ(list[k].store_id, static_cast<int32_t>(k + 1));
    EXPECT_EQ(std::string(list[k].catalogue_number), lines[3 * k + 1].substr(2, 5));
    EXPECT_EQ(std::string(list[k].designator), lines[3 * k + 1].substr(9, 8));
    EXPECT_DOUBLE_EQ(list[k].inclination, std::stod(lines[3 * k + 2].substr(8, 8)));
    EXPECT_DOUBLE_EQ(list[k].mean_motion, std::stod(lines[3 * k + 2].substr(52, 11)));
    // The stored file holds the three lines as given, each ended by CR LF.
    EXPECT_EQ(testsupport::ReadBinaryFile(GetTLEFilePath(list[k].store_id)),
              lines[3 * k] + "\r\n" + lines[3 * k + 1] + "\r\n" + lines[3 * k + 2] + "\r\n");
  }
  EXPECT_EQ(std::string(list[1].name).substr(0, 10), "TIANGONG 1");
  EXPECT_EQ(testsupport::ReadBinaryFile(GetTLEFilePath(8)), iss) << "typed text is kept as it was";
  EXPECT_STREQ(list[7].catalogue_number, "25544");
  EXPECT_EQ(list[7].epoch_year, 20);
  EXPECT_DOUBLE_EQ(list[7].epoch_day, 312.93274306);
  EXPECT_DOUBLE_EQ(list[7].eccentricity, 0.0001957);
  EXPECT_DOUBLE_EQ(list[7].node, 357.1945);
  EXPECT_STREQ(list[7].label, "ISS");
}

TEST(TleStoreFilesTest, TextEntriesOfTheStationsAndTheCrLfIssFile) {
  NORVEX_REQUIRE_SHARED_DATA();
  const std::filesystem::path dir = testsupport::SharedDataDir() / "tle";
  const std::vector<std::string> lines = ReadFileLines(dir / "celestrak_stations_2013-03-25.tle");
  std::vector<TLE_TEXT_ENTRY> entries;
  ASSERT_TRUE(ReadTLETextEntriesFile((dir / "celestrak_stations_2013-03-25.tle").string(), &entries));
  ASSERT_EQ(entries.size(), 7u);
  // The entries hold every line of the file as it was, line ends included (the last has none).
  std::string joined;
  for (std::size_t k = 0; k < entries.size(); ++k) {
    joined += entries[k].nameLine + entries[k].line1 + entries[k].line2;
    // The entry's line still has its line end, so only its 69 element columns are compared.
    EXPECT_EQ(entries[k].line1.substr(0, 69), lines[3 * k + 1]);
    // Six characters here, not five: the classification letter stays with the number, as in
    // 25544U.
    EXPECT_EQ(entries[k].catalogText, lines[3 * k + 1].substr(2, 6));
  }
  // Equality with the whole file shows that no byte is lost, added or moved between entries.
  EXPECT_EQ(joined, testsupport::ReadBinaryFile(dir / "celestrak_stations_2013-03-25.tle"));
  EXPECT_EQ(entries[0].name, "ISS (ZARYA)             \n") << "trailing blanks and the line end stay";

  // The vector still holds the seven stations, so a size of 1 afterwards shows that the call
  // replaces its contents and does not append.
  ASSERT_TRUE(ReadTLETextEntriesFile((dir / "ISS_25544_2020-11-07.tle").string(), &entries));
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].name, "ISS (ZARYA)             \r\n");
  EXPECT_EQ(entries[0].line2.substr(0, 9), "2 25544  ");
  EXPECT_EQ(entries[0].line2.substr(entries[0].line2.size() - 2), "\r\n");
  EXPECT_FALSE(ReadTLETextEntriesFile((dir / "missing.tle").string(), &entries));
}

}  // namespace
