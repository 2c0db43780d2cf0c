// The JPL Horizons target history and item-list files, the record table of an ambiguous reply and
// the major-body list.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "orbits/fixed_item_list.h"
#include "orbits/jpl_major_body_list.h"
#include "orbits/jpl_record_table.h"
#include "orbits/jpl_target_history.h"
#include "platform/file_ptr.h"
#include "support/file_bytes.h"
#include "support/scoped_app_data.h"

namespace {

// Copies the names into strings so that lists can be compared by value. The types are left out, so
// a test that cares about them has to check targetType itself.
std::vector<std::string> HistoryTexts(const std::vector<JPL_TARGET_ID>& history) {
  std::vector<std::string> texts;
  for (const auto& entry : history) texts.push_back(entry.target);
  return texts;
}

// Adding "Ceres" a second time moves it to the front instead of storing it twice. With T1 to T19
// that makes 21 distinct targets, and the oldest, "433", falls off the end while "Ceres" stays as
// the twentieth.
TEST(JplTargetHistory, DedupeMostRecentFirstAndTwentyAtMost) {
  testsupport::ScopedAppData appData;
  std::vector<JPL_TARGET_ID> history;
  AddJPLTargetHistory(history, "Ceres", 2);
  AddJPLTargetHistory(history, "433", 1);
  AddJPLTargetHistory(history, "Ceres", 2);
  EXPECT_EQ(HistoryTexts(history), (std::vector<std::string>{"Ceres", "433"}));
  for (int i = 1; i <= 19; ++i) AddJPLTargetHistory(history, "T" + std::to_string(i), 3);
  ASSERT_EQ(history.size(), 20u);
  EXPECT_EQ(std::string(history.front().target), "T19");
  EXPECT_EQ(std::string(history.back().target), "Ceres") << "the 21st distinct entry pushed out 433";

  ASSERT_TRUE(SaveJPLTargetHistory(history));
  const std::string bytes = testsupport::ReadBinaryFile(appData.File(kJplTargetHistoryFile));
  // An 8-byte header, version and count, followed by 20 entries of 260 bytes.
  ASSERT_EQ(bytes.size(), 8u + 20 * 260);
  // Version 0x20000 and count 20, both little-endian. The explicit length is needed because the
  // text contains zero bytes, at which a plain literal would end.
  EXPECT_EQ(bytes.substr(0, 8), std::string("\x00\x00\x02\x00\x14\x00\x00\x00", 8));
  EXPECT_EQ(bytes.substr(8, 4), std::string("T19\0", 4));
  // The target type follows the 256 bytes of the name.
  EXPECT_EQ(bytes[8 + 256], 3);
  std::vector<JPL_TARGET_ID> loaded;
  LoadJPLTargetHistory(loaded);
  EXPECT_EQ(HistoryTexts(loaded), HistoryTexts(history));
  // The name comparison above does not cover the types, so one is checked here: the last entry is
  // "Ceres", added as type 2.
  EXPECT_EQ(loaded.back().targetType, 2);
}

// The count in the file is not believed: a load takes what can really be read, up to the limit of
// the history.
TEST(JplTargetHistory, DamagedCountsReadWhatTheFileHolds) {
  testsupport::ScopedAppData appData;
  // Version, a count of a million, one entry.
  std::string bytes("\x00\x00\x02\x00\x40\x42\x0f\x00", 8);
  // Zero-filled, so the five bytes of "Vesta" copied without a terminator still end in a zero.
  std::string entry(260, '\0');
  std::memcpy(entry.data(), "Vesta", 5);
  entry[256] = 2;
  testsupport::WriteBinaryFile(appData.File(kJplTargetHistoryFile), bytes + entry);
  std::vector<JPL_TARGET_ID> history;
  LoadJPLTargetHistory(history);
  EXPECT_EQ(HistoryTexts(history), (std::vector<std::string>{"Vesta"}));

  // Thirty entries on file: the history keeps twenty.
  bytes[4] = 30;
  // Just the low byte of the count was changed, so the header now claims 999,966 entries while
  // thirty follow. The result of twenty therefore comes from the limit of the history and not from
  // the count.
  std::string thirty = bytes;
  for (int i = 0; i < 30; ++i) thirty += entry;
  testsupport::WriteBinaryFile(appData.File(kJplTargetHistoryFile), thirty);
  LoadJPLTargetHistory(history);
  EXPECT_EQ(history.size(), 20u);

  // Another version: empty.
  testsupport::WriteBinaryFile(appData.File(kJplTargetHistoryFile), std::string("\x01\x00\x02\x00", 4) + entry);
  // The list still holds twenty entries from the load before, so an empty result shows that a
  // refused version clears it.
  LoadJPLTargetHistory(history);
  EXPECT_TRUE(history.empty());

  // A negative count reads nothing.
  testsupport::WriteBinaryFile(appData.File("items.dat"), std::string("\xff\xff\xff\xff", 4) + entry);
  // This reader starts directly at the count, without a version in front, so the file opens with
  // the four bytes of -1. It reports success with an empty list rather than a failure.
  std::unique_ptr<FILE, FileCloser> f(fopen(appData.File("items.dat").c_str(), "rb"));
  std::vector<FixedItem> items;
  EXPECT_TRUE(ReadFixedItemList(f.get(), items));
  EXPECT_TRUE(items.empty());
}

// Rows are taken from below the line of dashes up to the first blank line. Record 90000999 stands
// after that blank line and must not appear, which leaves three.
TEST(JplRecordTable, HeaderInCapitalsDashRowsAndTheEndingLine) {
  testsupport::ScopedAppData appData;
  const std::string reply =
      "*******************************************************************************\n"
      " JPL/DASTCOM            Small-body Index Search Results     2022-Jun-10 00:00:00\n"
      "\n"
      " Comet AND designation search: DES = 73P;\n"
      "\n"
      "    RECORD #  EPOCH-YR  >MATCH DESIG<  PRIMARY DESIG  (NAME, code)\n"
      "    --------  --------  -------------  -------------  -------------------------\n"
      "    90000700    1995    73P            73P             Schwassmann-Wachmann 3\n"
      "    90000701    2006    73P            73P-B           Schwassmann-Wachmann 3\n"
      "    90000702    2022    73P            73P             Schwassmann-Wachmann 3\n"
      "\n"
      "    90000999    2030    73P            73P-Z           after the end\n";
  testsupport::WriteBinaryFile(appData.File("reply.txt"), reply);
  std::vector<JPL_RECORD> records;
  ReadRecordTable(appData.File("reply.txt"), records);
  ASSERT_EQ(records.size(), 3u);
  EXPECT_STREQ(records[0].recordNumber, "90000700");
  // The fields keep the full width of their columns, blanks included: 8 characters for the year
  // and 13 for the primary designation, as long as their runs of dashes.
  EXPECT_STREQ(records[1].epochYear, "  2006  ");
  EXPECT_STREQ(records[1].primaryDesig, "73P-B        ");

  // Emptied first, so that the check at the end speaks for both calls: neither a file that cannot
  // be found nor a reply without a record table adds a row.
  records.clear();
  ReadRecordTable(appData.File("missing.txt"), records);
  testsupport::WriteBinaryFile(appData.File("plain.txt"), "$$SOE\n 2022-Jun-10 00:00, , ,1,2\n$$EOE\n");
  ReadRecordTable(appData.File("plain.txt"), records);
  EXPECT_TRUE(records.empty());
}

// Lays out one row in fixed columns: 9 for the identifier, right-aligned, two blanks, 34 for the
// name, 14 for an empty designation and 21 for the alias, 80 in all. The widths are minimums, so a
// longer text would push the later columns to the right.
std::string MajorBodyLine(const char* id, const char* name, const char* alias) {
  char line[200];
  std::snprintf(line, sizeof line, "%9s  %-34s%-14s%-21s\n", id, name, "", alias);
  return line;
}

TEST(JplMajorBodyList, BodiesWithNegativeIdentifiersAndTheFilters) {
  testsupport::ScopedAppData appData;
  std::string reply =
      "*******************************************************************************\n"
      " Multiple major-bodies match string \"*\"\n\n"
      "  ID#      Name                               Designation  IAU/aliases/other   \n"
      "  -------  ---------------------------------- -----------  ------------------- \n";
  reply += MajorBodyLine("10", "Sun", "Sol");
  reply += MajorBodyLine("301", "Moon", "Luna");
  reply += MajorBodyLine("499", "Mars", "");
  reply += MajorBodyLine("-82", "Cassini (spacecraft)", "CASSINI");
  reply += MajorBodyLine("-234", "STEREO-A (spacecraft)", "STEREO-A AHEAD");
  // This row ends too early to fill the columns and is skipped: six bodies are in the reply and
  // five are returned.
  reply += "      399  Earth                              short line\n";
  testsupport::WriteBinaryFile(appData.File("mb.txt"), reply);
  const auto bodies = ReadMajorBodyList(appData.File("mb.txt"));
  ASSERT_EQ(bodies.size(), 5u);
  EXPECT_EQ(bodies[0].identifier, 10);
  EXPECT_EQ(bodies[3].identifier, -82);
  EXPECT_EQ(bodies[4].identifier, -234);
  EXPECT_EQ(bodies[4].item, -1);
  // The fields come back with their padding, so just the leading characters are compared.
  EXPECT_EQ(std::string(bodies[3].name).substr(0, 20), "Cassini (spacecraft)");
  EXPECT_EQ(std::string(bodies[3].alias).substr(0, 7), "CASSINI");

  // Collects the identifiers that pass both filters, in list order.
  const auto shown = [&](const std::string& name, const std::string& alias) {
    std::vector<int> ids;
    for (const auto& body : bodies) {
      if (MajorBodyMatches(body, name, alias)) ids.push_back(body.identifier);
    }
    return ids;
  };
  EXPECT_EQ(shown("", ""), (std::vector<int>{10, 301, 499, -82, -234}));
  // Case is ignored and the text may stand anywhere in the field. Both filters must hold:
  // "spacecraft" passes -82 and -234, and "ahead" in the alias then leaves -234.
  EXPECT_EQ(shown("SPACECRAFT", ""), (std::vector<int>{-82, -234}));
  EXPECT_EQ(shown("spacecraft", "ahead"), (std::vector<int>{-234}));
  EXPECT_EQ(shown("Pluto", ""), (std::vector<int>{}));
  EXPECT_TRUE(ReadMajorBodyList(appData.File("missing.txt")).empty());
}

}  // namespace
