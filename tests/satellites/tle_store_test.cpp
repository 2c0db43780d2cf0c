// The TLE store: its files, ids, list-file bytes, labels and flags, and the export of the TLEs
// marked for matching.
#include "satellites/tle_store.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "satellites/custom_match_tles.h"
#include "support/file_bytes.h"
#include "support/scoped_app_data.h"

namespace tle_store_test {

using testsupport::PutBytesAt;
using testsupport::ReadBinaryFile;
using testsupport::WriteBinaryFile;

const std::string kIssLine1 = "1 25544U 98067A   08264.51782528 -.00002182  00000-0 -11606-4 0  2927";
const std::string kIssLine2 = "2 25544  51.6416 247.4627 0006703 130.5360 325.0288 15.72125391563537";
// The stored form of the set: three lines, each ended by CR LF. The leading "0 " of the name line
// stays in the file but is left out of the item's name.
const std::string kIss = TLEFileText("0 ISS (ZARYA)", kIssLine1, kIssLine2);

// GoogleTest builds a new fixture object for each test, so each starts with its own appData_ and
// no stored TLEs. Stores are made inside the tests, which lets a test open a second one on the
// same files and see what was really saved.
class TleStoreTest : public ::testing::Test {
 protected:
  std::string StoreFile(const std::string& name) const { return appData_.File("tle_propagator/" + name); }
  int AddIss(TleStore& store, const std::string& label = "") {
    int id = 0;
    // EXPECT rather than ASSERT, because ASSERT leaves a function with a plain return and so
    // cannot be used in one that returns a value.
    EXPECT_EQ(store.Add(kIss, label, &id), TleStore::AddResult::kAdded);
    return id;
  }
  testsupport::ScopedAppData appData_;
};

TEST_F(TleStoreTest, FirstAdditionWritesTheTleAndIdFiles) {
  TleStore store;
  store.Load();
  EXPECT_TRUE(store.Items().empty());
  // The line ends given with a line are not kept; each line gets CR LF.
  int id = 0;
  ASSERT_EQ(store.Add(TLEFileText("0 USER_TLE\n", kIssLine1 + "\r\n", kIssLine2), "", &id), TleStore::AddResult::kAdded);
  EXPECT_EQ(id, 1);
  EXPECT_EQ(ReadBinaryFile(StoreFile("tle-0000001.txt")), "0 USER_TLE\r\n" + kIssLine1 + "\r\n" + kIssLine2 + "\r\n");
  // The file holds the id for the next addition, not the last one given: after id 1 it reads 2.
  EXPECT_EQ(ReadBinaryFile(StoreFile("next_id.txt")), "2\r\n");
  ASSERT_EQ(store.Items().size(), 1u);
  const MY_TLE_LIST_ITEM& item = store.Items()[0];
  EXPECT_EQ(item.store_id, 1);
  EXPECT_STREQ(item.name, "USER_TLE");
  EXPECT_STREQ(item.catalogue_number, "25544");
  EXPECT_DOUBLE_EQ(item.mean_motion, 15.72125391);

  TleStore reread;
  reread.Load();
  ASSERT_EQ(reread.Items().size(), 1u);
  // The comparison covers the whole record, including the bytes behind the end of each text and
  // any padding. It holds only if those bytes are the same after a save and a load, so a field
  // filled without clearing its remainder could break it.
  EXPECT_EQ(std::memcmp(&reread.Items()[0], &item, sizeof item), 0);
}

TEST_F(TleStoreTest, TextWithoutNameLineIsAcceptedAsTyped) {
  TleStore store;
  // Here the text is kept byte for byte, with a bare LF between the lines and nothing after the
  // last. It is TLEFileText that brings lines to CR LF, not Add.
  const std::string typed = kIssLine1 + "\n" + kIssLine2;
  ASSERT_EQ(store.Add(typed, "typed"), TleStore::AddResult::kAdded);
  EXPECT_EQ(ReadBinaryFile(StoreFile("tle-0000001.txt")), typed) << "no line end added";
  EXPECT_STREQ(store.Items()[0].name, "");
  EXPECT_STREQ(store.Items()[0].label, "typed");
}

TEST_F(TleStoreTest, DeletedIdsAreNotReused) {
  TleStore store;
  for (int expected = 1; expected <= 3; ++expected) EXPECT_EQ(AddIss(store), expected);
  // Selections are positions in the list counted from 0, not ids: position 2 is the item with id
  // 3. Deleting the highest id is the telling case, since a next id derived from the remaining
  // items would be 3 again.
  store.SetSelection({2});
  store.DeleteSelected();
  EXPECT_FALSE(std::filesystem::exists(StoreFile("tle-0000003.txt")));
  EXPECT_TRUE(std::filesystem::exists(StoreFile("tle-0000002.txt")));
  ASSERT_EQ(store.Items().size(), 2u);
  EXPECT_EQ(AddIss(store), 4);
}

TEST_F(TleStoreTest, LostOrStaleIdFileNeverOverwritesAStoredTle) {
  TleStore store;
  AddIss(store);
  AddIss(store, "second");
  // The id file is first missing, then behind the stored TLEs. The second pass also meets the TLE
  // added by the first, so the check asks for an id above 2 instead of a fixed one. After each
  // addition the id file must be right again, one above the id just given.
  for (const std::string& idFile : {std::string(), std::string("1\r\n")}) {
    SCOPED_TRACE(idFile.empty() ? "no id file" : "stale id file");
    std::filesystem::remove(StoreFile("next_id.txt"));
    if (!idFile.empty()) WriteBinaryFile(StoreFile("next_id.txt"), idFile);
    TleStore reopened;
    reopened.Load();
    const int id = AddIss(reopened);
    EXPECT_GT(id, 2);
    EXPECT_EQ(ReadBinaryFile(StoreFile("next_id.txt")), std::to_string(id + 1) + "\r\n");
  }
  TleStore reopened;
  reopened.Load();
  // Neither pass may have taken id 2: its label in the list and the text in its file are still
  // those from before the id file was touched.
  EXPECT_STREQ(reopened.Items()[1].label, "second");
  EXPECT_EQ(ReadBinaryFile(StoreFile("tle-0000002.txt")), kIss);
}

TEST_F(TleStoreTest, RejectedTextLeavesTheStoreAndTheId) {
  TleStore store;
  AddIss(store);
  // This line has its numbers in the proper columns, but every orbital element is zero, the mean
  // motion included.
  const std::string zeroElements = "2 25544   0.0000   0.0000 0000000   0.0000   0.0000  0.00000000    00";
  for (const std::string& bad : {kIssLine1, kIssLine1 + "\r\n" + zeroElements, std::string("no TLE here")}) {
    EXPECT_EQ(store.Add(bad, "x"), TleStore::AddResult::kRejected) << bad;
    EXPECT_EQ(store.Items().size(), 1u);
    // A refused text must not use up an id, so the file still names 2 after each attempt.
    EXPECT_EQ(ReadBinaryFile(StoreFile("next_id.txt")), "2\r\n");
  }
  EXPECT_EQ(AddIss(store), 2) << "the next addition takes the refused text's id";
  EXPECT_EQ(ReadBinaryFile(StoreFile("tle-0000002.txt")), kIss);
}

// The list file of two items, laid out by hand from the record table.
std::vector<uint8_t> HandWrittenList() {
  // An 8-byte header, version and count, is followed by records of 1464 bytes. Starting from zeros
  // matters: the bytes not set below are compared as well, and the texts are copied without their
  // terminator, which the zero after them supplies.
  std::vector<uint8_t> bytes(8 + 2 * 1464, 0);
  PutBytesAt<uint32_t>(bytes, 0, 0x1FFFF);
  PutBytesAt<uint32_t>(bytes, 4, 2);
  auto text = [&](size_t at, const char* s) { std::memcpy(&bytes[at], s, std::strlen(s)); };
  size_t at = 8;
  text(at, "25544");
  text(at + 64, "98067A  ");
  text(at + 128, "ISS (ZARYA)");
  PutBytesAt<double>(bytes, at + 328, 51.6416);
  PutBytesAt<double>(bytes, at + 336, 0.0006703);
  PutBytesAt<double>(bytes, at + 344, 247.4627);
  PutBytesAt<double>(bytes, at + 352, 15.72125391);
  // The epoch is kept as written in the element set: the day of the year here and the two-digit
  // year, 8, at offset 372. The id follows at 376 and the label at 380.
  PutBytesAt<double>(bytes, at + 360, 264.51782528);
  PutBytesAt<int32_t>(bytes, at + 372, 8);
  PutBytesAt<int32_t>(bytes, at + 376, 1);
  text(at + 380, "LEO");
  // Offset 1441 holds the mark for matching, set in this first record. The second record has the
  // selection flag at offset 368 instead, so the two flags cannot be mistaken for one another.
  bytes[at + 1441] = 1;
  at += 1464;
  text(at, "25544");
  text(at + 64, "98067A  ");
  PutBytesAt<double>(bytes, at + 328, 51.6416);
  PutBytesAt<double>(bytes, at + 336, 0.0006703);
  PutBytesAt<double>(bytes, at + 344, 247.4627);
  PutBytesAt<double>(bytes, at + 352, 15.72125391);
  PutBytesAt<double>(bytes, at + 360, 264.51782528);
  PutBytesAt<int32_t>(bytes, at + 372, 8);
  PutBytesAt<int32_t>(bytes, at + 376, 2);
  text(at + 380, "x (y)");
  bytes[at + 368] = 1;
  return bytes;
}

TEST_F(TleStoreTest, ListFileMatchesTheRecordTableAndReadsBack) {
  TleStore store;
  AddIss(store);
  ASSERT_EQ(store.Add(kIssLine1 + "\r\n" + kIssLine2 + "\r\n", "x (y)"), TleStore::AddResult::kAdded);
  store.SetSelection({0});
  store.SetArtSatMatchOfSelected(true);
  store.SetSelection({0});
  ASSERT_TRUE(store.AssignLabelToSelected("LEO"));
  // The selection is part of the saved record, so it is moved to the second item before the list
  // is written; the expected bytes have that flag in the second record and not in the first.
  store.SetSelection({1});
  SaveTLEList(store.Items());
  const std::vector<uint8_t> expected = HandWrittenList();
  EXPECT_EQ(testsupport::ReadBytes(StoreFile("list-tles.dat")), expected);

  // Reading starts from the hand-made bytes, not from what the store wrote, so an error shared by
  // writer and reader cannot cancel itself out.
  testsupport::WriteBytes(StoreFile("list-tles.dat"), expected);
  std::vector<MY_TLE_LIST_ITEM> list;
  ASSERT_TRUE(LoadTLEList(&list));
  ASSERT_EQ(list.size(), 2u);
  const int32_t secondId = list[1].store_id;
  EXPECT_EQ(secondId, 2);
  EXPECT_STREQ(list[0].label, "LEO");
  EXPECT_EQ(list[0].artsat_match, 1);
  EXPECT_EQ(list[1].selected, 1);
}

TEST_F(TleStoreTest, ForeignImplausibleAndShortListFiles) {
  const std::vector<uint8_t> good = HandWrittenList();
  struct Case {
    const char* what;
    uint32_t version;
    uint32_t count;
    size_t keepBytes;  // of the hand-written file
    bool loads;
    size_t items;
  };
  // The count is an upper bound, not a promise. From 100000000 on the file is refused outright,
  // while 99999999 is accepted and reading ends with the two records present. A last record
  // lacking one byte is dropped and the load still succeeds; a foreign version or an incomplete
  // header makes it fail with an empty list.
  const Case cases[] = {
      {"current", 0x1FFFF, 2, good.size(), true, 2},
      {"foreign version", 0x20000, 2, good.size(), false, 0},
      {"count at the limit", 0x1FFFF, 100000000, good.size(), false, 0},
      {"count below the limit, beyond the file", 0x1FFFF, 99999999, good.size(), true, 2},
      {"last record cut short", 0x1FFFF, 2, good.size() - 1, true, 1},
      {"header only", 0x1FFFF, 0, 8, true, 0},
      {"no count", 0x1FFFF, 0, 6, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<uint8_t> bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(c.keepBytes));
    // The row with 6 bytes has no room for the count, so its header is left alone; patching it
    // would write past the end of the vector.
    if (bytes.size() >= 8) {
      PutBytesAt<uint32_t>(bytes, 0, c.version);
      PutBytesAt<uint32_t>(bytes, 4, c.count);
    }
    // No store has run in this test, so the folder has to be made before the list file can be
    // written.
    std::filesystem::create_directories(appData_.File("tle_propagator"));
    testsupport::WriteBytes(StoreFile("list-tles.dat"), bytes);
    std::vector<MY_TLE_LIST_ITEM> list;
    EXPECT_EQ(LoadTLEList(&list), c.loads);
    EXPECT_EQ(list.size(), c.items);
  }
}

TEST_F(TleStoreTest, ForeignListIsReplacedByTheNextChange) {
  std::vector<uint8_t> foreign = HandWrittenList();
  PutBytesAt<uint32_t>(foreign, 0, 0x20000);
  std::filesystem::create_directories(appData_.File("tle_propagator"));
  testsupport::WriteBytes(StoreFile("list-tles.dat"), foreign);
  TleStore store;
  store.Load();
  // A list of another version loads as empty, and the next addition writes a new list in the
  // current form. Its two foreign entries are not carried over, which is why one item is expected
  // below.
  EXPECT_TRUE(store.Items().empty());
  AddIss(store);
  std::vector<MY_TLE_LIST_ITEM> list;
  ASSERT_TRUE(LoadTLEList(&list));
  EXPECT_EQ(list.size(), 1u);
}

// Add keeps a label of 300 characters whole, whereas AssignLabelToSelected cuts the same text to
// 255. The first call to assign also shows that added items are not selected by themselves: it
// returns false and changes no label.
TEST_F(TleStoreTest, AssignedLabelsAreCutAddedLabelsAreNot) {
  const std::string label300(300, 'L');
  TleStore store;
  int id = 0;
  ASSERT_EQ(store.Add(kIss, label300, &id), TleStore::AddResult::kAdded);
  AddIss(store);
  EXPECT_EQ(std::string(store.Items()[0].label), label300);
  EXPECT_FALSE(store.AssignLabelToSelected("none selected")) << "nothing changes without a selection";
  EXPECT_STREQ(store.Items()[1].label, "");
  store.SetSelection({1});
  ASSERT_TRUE(store.AssignLabelToSelected(label300));
  EXPECT_EQ(std::string(store.Items()[1].label), label300.substr(0, 255));
  EXPECT_EQ(std::string(store.Items()[0].label), label300);
  store.SetSelection({0, 1});
  ASSERT_TRUE(store.AssignLabelToSelected(""));
  EXPECT_STREQ(store.Items()[0].label, "") << "an empty text removes the labels";
}

TEST_F(TleStoreTest, CustomMatchExportHoldsTheMarkedTlesInListOrder) {
  std::string path;
  // The call succeeds without any stored TLE and leaves an empty file, so a caller can count on
  // the file being there.
  ASSERT_TRUE(WriteCustomMatchTLEs(&path, true));
  EXPECT_EQ(path, appData_.File("tle_custom_match.txt"));
  EXPECT_EQ(ReadBinaryFile(path), "") << "no store";

  TleStore store;
  AddIss(store);
  const std::string second = TLEFileText("SECOND", kIssLine1, kIssLine2);
  ASSERT_EQ(store.Add(second, ""), TleStore::AddResult::kAdded);
  AddIss(store);
  ASSERT_TRUE(WriteCustomMatchTLEs(&path, true));
  EXPECT_EQ(ReadBinaryFile(path), "") << "none marked";

  store.SetSelection({1, 2});
  store.SetArtSatMatchOfSelected(true);
  ASSERT_TRUE(WriteCustomMatchTLEs(&path, true));
  // Each stored text already ends in CR LF and the export adds another, so a blank line separates
  // the sets. The order is that of the list, here positions 1 and 2.
  EXPECT_EQ(ReadBinaryFile(path), second + "\r\n" + kIss + "\r\n");

  // This removes the file of id 3 but not its list entry, which stays marked. The export therefore
  // still visits it and writes just the line end.
  DeleteTLEFile(3);
  ASSERT_TRUE(WriteCustomMatchTLEs(&path, true));
  EXPECT_EQ(ReadBinaryFile(path), second + "\r\n\r\n") << "a missing TLE file leaves an empty line";

  std::filesystem::remove(path);
  ASSERT_TRUE(WriteCustomMatchTLEs(&path, false));
  EXPECT_FALSE(std::filesystem::exists(path)) << "without write only the path";
}

TEST_F(TleStoreTest, AppendTleFileLine) {
  TleStore store;
  AddIss(store);
  std::string out = "head\r\n";
  EXPECT_TRUE(AppendTLEFileLine(1, &out));
  EXPECT_EQ(out, "head\r\n" + kIss + "\r\n");
  // No TLE has id 2, so the call returns false and the text gathered so far must stay as it was.
  EXPECT_FALSE(AppendTLEFileLine(2, &out));
  EXPECT_EQ(out, "head\r\n" + kIss + "\r\n");
}

}  // namespace tle_store_test

namespace tle_store_refresh_test {

using testsupport::ReadBinaryFile;

const std::string kOld1 = "1 25544U 98067A   08264.51782528 -.00002182  00000-0 -11606-4 0  2927";
const std::string kOld2 = "2 25544  51.6416 247.4627 0006703 130.5360 325.0288 15.72125391563537";
// A later set for the same satellite, from day 312 of 2020. Its inclination, node, eccentricity
// and mean motion all differ from the old set, so an item that was not updated shows in each of
// them.
const std::string kNew1 = "1 25544U 98067A   20312.93274306  .00001101  00000-0  27781-4 0  9994";
const std::string kNew2 = "2 25544  51.6471 357.1945 0001957  93.0945 269.7966 15.49392855254302";

// Builds one answer as a refresh would deliver it. The name comes without the leading "0 ", and
// snprintf cuts each text to its buffer and ends it with a zero.
ARTSAT_POS Result(int id, const std::string& line1, const std::string& line2) {
  ARTSAT_POS pos;
  ARTSAT_TLE_INFO info{};
  std::snprintf(info.nameLine, sizeof info.nameLine, "ISS (ZARYA)");
  std::snprintf(info.line1, sizeof info.line1, "%s", line1.c_str());
  std::snprintf(info.line2, sizeof info.line2, "%s", line2.c_str());
  info.storeId = id;
  pos.tleInfo = info;
  return pos;
}

class TleStoreRefreshTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int id = 1; id <= 9; ++id)
      ASSERT_EQ(store_.Add(TLEFileText("OLD", kOld1, kOld2), "label " + std::to_string(id)), TleStore::AddResult::kAdded);
    // Positions 3 and 8 are the items with ids 4 and 9. They stay selected for the tests, and
    // their mark for matching is there to be checked after a refresh.
    store_.SetSelection({3, 8});
    store_.SetArtSatMatchOfSelected(true);
  }
  std::string StoreFile(const std::string& name) const { return appData_.File("tle_propagator/" + name); }
  // Valid as long as ids run from 1 without gaps in list order, which SetUp ensures; a test that
  // deletes items could not use it.
  const MY_TLE_LIST_ITEM& Item(int id) const { return store_.Items()[static_cast<std::size_t>(id - 1)]; }

  // Declared before store_ so that it is built first and destroyed last; the store's files lie
  // below it.
  testsupport::ScopedAppData appData_;
  TleStore store_;
};

TEST_F(TleStoreRefreshTest, RequestNamesTheSelectedItems) {
  std::vector<int> ids;
  ASSERT_TRUE(store_.WriteRefreshRequest(&ids));
  EXPECT_EQ(ids, (std::vector<int>{4, 9}));
  // The first line is 0x1FFFF in decimal, the same number that heads the list file. Each selected
  // item follows with id, catalogue number and designator, the designator with its trailing
  // blanks.
  EXPECT_EQ(ReadBinaryFile(StoreFile("000-request-refresh.txt")),
            "131071\r\n4,25544,98067A  \r\n9,25544,98067A  \r\n");
}

TEST_F(TleStoreRefreshTest, OnlyRequestedStoredIdsWithUsableLinesAreReplaced) {
  std::vector<int> ids;
  ASSERT_TRUE(store_.WriteRefreshRequest(&ids));
  ids.push_back(77);  // even a requested id must be stored
  // Id 77 is requested but not stored, id 5 is stored but not requested, so each fails one of the
  // two conditions. The lines for id 9 carry line ends of their own; its file must still equal
  // that of id 4, so they may not be doubled.
  const ArtSatPosList results{Result(4, kNew1, kNew2), Result(9, kNew1 + "\r\n", kNew2 + "\r\n"),
                              Result(77, kNew1, kNew2), Result(5, kNew1, kNew2)};
  EXPECT_EQ(store_.ApplyRefreshResults(results, ids), 2);
  const std::string fresh = "ISS (ZARYA)\r\n" + kNew1 + "\r\n" + kNew2 + "\r\n";
  for (int id : {4, 9}) {
    SCOPED_TRACE(id);
    EXPECT_EQ(ReadBinaryFile(GetTLEFilePath(id)), fresh);
    EXPECT_EQ(Item(id).refreshed, 1);
    // The refresh replaces the elements and the text, while the mark, the id and the label belong
    // to the user's item and have to survive.
    EXPECT_EQ(Item(id).artsat_match, 1);
    EXPECT_EQ(Item(id).store_id, id);
    EXPECT_EQ(std::string(Item(id).label), "label " + std::to_string(id));
    EXPECT_DOUBLE_EQ(Item(id).inclination, 51.6471);
    EXPECT_DOUBLE_EQ(Item(id).eccentricity, 0.0001957);
    EXPECT_DOUBLE_EQ(Item(id).node, 357.1945);
    EXPECT_DOUBLE_EQ(Item(id).mean_motion, 15.49392855);
  }
  EXPECT_FALSE(std::filesystem::exists(GetTLEFilePath(77)));
  EXPECT_EQ(Item(5).refreshed, 0) << "not requested";
  EXPECT_DOUBLE_EQ(Item(5).inclination, 51.6416);
  std::vector<MY_TLE_LIST_ITEM> list;
  ASSERT_TRUE(LoadTLEList(&list));
  EXPECT_EQ(list[3].refreshed, 1) << "the list file is saved";
}

TEST_F(TleStoreRefreshTest, UnparsableResultIsNeitherWrittenNorFlagged) {
  std::vector<int> ids;
  ASSERT_TRUE(store_.WriteRefreshRequest(&ids));
  // Both ids are requested and stored, so the lines alone, one cut to 40 columns and one pair
  // empty, are the reason for refusing them. The old file must survive, which means a result has
  // to be parsed before anything is written.
  const ArtSatPosList results{Result(4, kNew1, kNew2.substr(0, 40)), Result(9, "", "")};
  EXPECT_EQ(store_.ApplyRefreshResults(results, ids), 0);
  for (int id : {4, 9}) {
    EXPECT_EQ(ReadBinaryFile(GetTLEFilePath(id)), TLEFileText("OLD", kOld1, kOld2));
    EXPECT_EQ(Item(id).refreshed, 0);
  }
}

}  // namespace tle_store_refresh_test

namespace tle_store_request_test {

TEST(TleStoreRequestTest, RequestFileHoldsTheFirstOrEverySelectedTle) {
  testsupport::ScopedAppData appData;
  TleStore store;
  const std::string l1 = "1 25544U 98067A   20312.93274306  .00001101  00000-0  27781-4 0  9994";
  const std::string l2 = "2 25544  51.6471 357.1945 0001957  93.0945 269.7966 15.49392855254302";
  std::vector<std::string> texts;
  for (const char* name : {"A", "B", "C", "D"}) {
    texts.push_back(TLEFileText(name, l1, l2));
    ASSERT_EQ(store.Add(texts.back(), ""), TleStore::AddResult::kAdded);
  }
  EXPECT_EQ(store.FirstSelectedText(), std::nullopt) << "nothing selected";
  // The positions are given out of order on purpose. The request follows the list, so the first
  // selected TLE is position 1, "B", and not position 3, which was named first.
  store.SetSelection({3, 1, 2});
  ASSERT_TRUE(store.WriteSelectedRequest(true));
  // The request file lies beside the tle_propagator folder, not in it. As in the export for
  // matching, a further CR LF follows each text; FirstSelectedText returns the text without it.
  EXPECT_EQ(testsupport::ReadBinaryFile(appData.File("tle_propagator.txt")), texts[1] + "\r\n");
  ASSERT_TRUE(store.WriteSelectedRequest(false));
  EXPECT_EQ(testsupport::ReadBinaryFile(appData.File("tle_propagator.txt")),
            texts[1] + "\r\n" + texts[2] + "\r\n" + texts[3] + "\r\n");
  EXPECT_EQ(store.FirstSelectedText(), texts[1]);
}

}  // namespace tle_store_request_test
