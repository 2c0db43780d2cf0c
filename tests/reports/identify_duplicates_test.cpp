// The duplicate finder: the search's tolerances and pairing rule, the rows it fills, the tolerance
// file against hand-written bytes, Refresh and Delete Selected over the observation list, and the
// list's "Identify Duplicates" reaching the finder's window.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "list_host_without_partners.h"
#include "report_fixtures.h"
#include "reports/identify_duplicates_dlg.h"
#include "reports/identify_duplicates_host.h"
#include "reports/identify_duplicates_view.h"
#include "reports/obs_duplicate_conf.h"
#include "reports/obs_list_ades_dlg.h"
#include "support/file_bytes.h"

namespace {

using reporttest::Entry;
using reporttest::March5;

// One arcsecond in degrees, the unit of an entry's dec.
constexpr double kArcsecond = 1.0 / 3600.0;

// The list's host: "opening" the finder's window hands the list the finder's logic.
class DuplicatesListHost : public ListHostWithoutPartners {
 public:
  void ShowWindowByName(const char* name) override {
    shown.emplace_back(name);
    if (std::string(name) == "WndIdentifyDuplicates") windowOpen = true;
  }
  // Returns nullptr until the window has been opened, which is how the list learns that there is
  // no finder to fill.
  CIdentifyDuplicatesDlg* GetDlgIdentifyDuplicates() override { return windowOpen ? finder : nullptr; }
  CIdentifyDuplicatesDlg* finder = nullptr;
  bool windowOpen = false;
  std::vector<std::string> shown;
};

// The link in the other direction, from the finder to the list. Setting `list` to nullptr plays a
// closed observation list.
class FinderHost : public IdentifyDuplicatesHost {
 public:
  CObsListADESDlg* GetDlgObsListADES() override { return list; }
  CObsListADESDlg* list = nullptr;
};

class CountingDuplicatesView : public IdentifyDuplicatesView {
 public:
  void ReloadDuplicatesTable() override { ++reloads; }
  int reloads = 0;
};

// Connects list and finder both ways, with the finder's window already open. Each test adds
// entries to list_, calls Search, and reads the rows (texts for the table) and pairs (pointers
// into the list) from finder_.
class IdentifyDuplicatesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    list_.SetReportHost(env_.reportHost());
    list_.SetListHost(&listHost_);
    listHost_.finder = &finder_;
    listHost_.windowOpen = true;
    finderHost_.list = &list_;
    finder_.SetView(&view_);
  }
  std::string ConfPath() const { return env_.appData().File("obs_duplicate_conf.dat"); }
  void Add(const OBSERVATION_ENTRY& e) { list_.AddEntry(e, false); }
  // Sets the tolerances as the user types them and searches.
  void Search(const char* maxTime, const char* maxDistance) { finder_.Refresh(maxTime, maxDistance); }

  reporttest::ControllerEnvironment env_;
  DuplicatesListHost listHost_;
  FinderHost finderHost_;
  CountingDuplicatesView view_;
  CIdentifyDuplicatesDlg finder_{finderHost_};
  CObsListADESDlg list_;
};

// The second entry of a case is the first one moved by these amounts.
struct PairCase {
  const char* what;
  double seconds;      // later mid-time
  double decArcsec;    // north
  const char* maxTime;
  const char* maxDistance;
  bool pairs;
};

// Both limits are inclusive: a difference of 1 s pairs at "1.0" but not at "0.999", and equal
// times pair at 0. Both tolerances must hold, so 1 s apart at the same position is no pair under
// the defaults.
TEST_F(IdentifyDuplicatesTest, PairsWithinBothTolerancesOnly) {
  const PairCase cases[] = {
      {"equal entries, defaults", 0, 0, "0", "1", true},
      {"1 s apart, defaults", 1, 0, "0", "1", false},
      {"1 s apart, 1 s allowed", 1, 0, "1.0", "1", true},
      {"1 s apart, 0.999 s allowed", 1, 0, "0.999", "1", false},
      {"0.9 arcsec apart", 0, 0.9, "0", "1.0", true},
      {"1.1 arcsec apart", 0, 1.1, "0", "1.0", false},
      {"1.1 arcsec apart, 2 allowed", 0, 1.1, "0", "2", true},
  };
  for (const PairCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Leftover entries of the previous case would otherwise pair with the new ones.
    list_.Reset(false);
    OBSERVATION_ENTRY a = Entry("TA", March5(1, 0, 0), 18);
    OBSERVATION_ENTRY b = a;
    // Both ends move together, so the mid-time moves by the full amount; moving one end alone
    // would shift it by half.
    b.timeFirst += c.seconds;
    b.timeLast += c.seconds;
    // Moving only in declination makes the separation on the sky equal to the shift; a shift in
    // right ascension would shrink with the cosine of the declination.
    b.dec += c.decArcsec * kArcsecond;
    Add(a);
    Add(b);
    Search(c.maxTime, c.maxDistance);
    ASSERT_EQ(finder_.GetRows().size(), c.pairs ? 1u : 0u);
    if (!c.pairs) continue;
    const OBS_DUPLICATE_PAIR& pair = finder_.GetPairs()[0];
    // A pair points at the list's own entries, in list order, so it is valid only as long as those
    // entries exist.
    EXPECT_EQ(pair.first, list_.GetEntries()[0].get());
    EXPECT_EQ(pair.second, list_.GetEntries()[1].get());
    EXPECT_DOUBLE_EQ(pair.timeDifference, c.seconds);
    // The distance is computed from angles in degrees, so rounding leaves a small error; the time
    // difference is exact.
    EXPECT_NEAR(pair.distance, c.decArcsec, 1e-4);
  }
}

TEST_F(IdentifyDuplicatesTest, RowOfEqualEntriesShowsZeroDifferences) {
  OBSERVATION_ENTRY a = Entry("TA", March5(1, 0, 0), 18);
  OBSERVATION_ENTRY b = Entry("TB", March5(1, 0, 0), 18);
  // Only the text changes, not the numeric position. The distance therefore stays 0.000 while RA_B
  // shows the new text: the search compares numbers and the row shows the entry's text.
  std::strcpy(b.raText, "10 20 30.13");
  Add(a);
  Add(b);
  Search("0", "1");
  ASSERT_EQ(finder_.GetRows().size(), 1u);
  const MyObsDuplicate& row = finder_.GetRows()[0];
  EXPECT_EQ(row.Item, 0);
  EXPECT_EQ(row.Trk_A, "TA");
  EXPECT_EQ(row.Trk_B, "TB");
  EXPECT_EQ(row.DeltaTime, "0.00");
  EXPECT_EQ(row.Distance, "0.000");
  EXPECT_EQ(row.RA_A, "10 20 30.12");
  EXPECT_EQ(row.RA_B, "10 20 30.13");
  EXPECT_EQ(row.DEC_A, "+05 06 07.8");
  // The profile stamps mid-exposure: 01:00:00 is day 5.04167.
  EXPECT_EQ(row.Date_A, "2024 03 05.04167 ");
  EXPECT_EQ(row.Date_B, row.Date_A);
  EXPECT_GE(view_.reloads, 1);
}

// An entry already found to be a duplicate does not start pairs of its own. P matches Q and R, but
// Q with R is left out, so n equal entries give n - 1 rows, one for each surplus copy.
TEST_F(IdentifyDuplicatesTest, ThreeEqualEntriesGiveTwoRowsWithTheFirstAsA) {
  for (const char* trk : {"P", "Q", "R"}) Add(Entry(trk, March5(1, 0, 0), 18));
  Search("0", "1");
  ASSERT_EQ(finder_.GetRows().size(), 2u);
  EXPECT_EQ(finder_.GetRows()[0].Trk_A, "P");
  EXPECT_EQ(finder_.GetRows()[0].Trk_B, "Q");
  EXPECT_EQ(finder_.GetRows()[1].Trk_A, "P");
  EXPECT_EQ(finder_.GetRows()[1].Trk_B, "R");
  EXPECT_EQ(finder_.GetRows()[1].Item, 1);
}

TEST_F(IdentifyDuplicatesTest, EmptyAndSingleEntryListsGiveNoRows) {
  Add(Entry("P", March5(1, 0, 0), 18));
  Add(Entry("Q", March5(1, 0, 0), 18));
  Search("0", "1");
  ASSERT_EQ(finder_.GetRows().size(), 1u);
  list_.Reset(false);
  Search("0", "1");
  EXPECT_TRUE(finder_.GetRows().empty()) << "an empty list clears the old rows";
  Add(Entry("P", March5(1, 0, 0), 18));
  // Even with very wide tolerances a lone entry is not paired with itself.
  Search("1000", "1000");
  EXPECT_TRUE(finder_.GetRows().empty());
}

TEST_F(IdentifyDuplicatesTest, MissingOrMisshapenFileKeepsTheDefaults) {
  finder_.LoadConf();
  EXPECT_EQ(finder_.MaxTimeDifferenceText(), "0.000");
  EXPECT_EQ(finder_.MaxDistanceText(), "1.000");
  // The file is accepted only at exactly 16 bytes, two doubles. One byte less, one more or none at
  // all leaves both defaults in place.
  for (size_t size : {size_t{0}, size_t{15}, size_t{17}}) {
    // The filler is not zero: eight such bytes read as a double of about 32.5, so a partly used
    // file would show up in the tolerances.
    testsupport::WriteBinaryFile(ConfPath(), std::string(size, '\x40'));
    CIdentifyDuplicatesDlg fresh(finderHost_);
    fresh.LoadConf();
    EXPECT_EQ(fresh.GetMaxTimeDifference(), 0.0) << size;
    EXPECT_EQ(fresh.GetMaxDistance(), 1.0) << size;
  }
}

TEST_F(IdentifyDuplicatesTest, ToleranceFileMatchesHandWrittenBytes) {
  // 1.5 s and 2.25 arcsec, each a little-endian double, no version word.
  const std::string bytes("\x00\x00\x00\x00\x00\x00\xF8\x3F"
                          "\x00\x00\x00\x00\x00\x00\x02\x40",
                          16);
  // A search also stores its tolerances, so no separate save call is needed.
  Search("1.5", "2.25");
  EXPECT_EQ(testsupport::ReadBinaryFile(ConfPath()), bytes);

  // The same two values in swapped order prove that the time comes first and the distance second
  // when reading too. The length 16 is given because the text contains zero bytes, at which a
  // plain C string would end.
  testsupport::WriteBinaryFile(ConfPath(), std::string("\x00\x00\x00\x00\x00\x00\x02\x40"
                                                       "\x00\x00\x00\x00\x00\x00\xF8\x3F",
                                                       16));
  CIdentifyDuplicatesDlg fresh(finderHost_);
  fresh.LoadConf();
  EXPECT_EQ(fresh.MaxTimeDifferenceText(), "2.250");
  EXPECT_EQ(fresh.MaxDistanceText(), "1.500");
}

TEST_F(IdentifyDuplicatesTest, FieldsThatAreNoNumbersReadAsZero) {
  OBSERVATION_ENTRY a = Entry("TA", March5(1, 0, 0), 18);
  OBSERVATION_ENTRY b = a;
  b.dec += 0.5 * kArcsecond;
  Add(a);
  Add(b);
  // Text that is no number becomes 0 rather than the default. With the default of 1 arcsecond
  // these two entries would have paired.
  Search("abc", "x");
  EXPECT_EQ(finder_.GetMaxTimeDifference(), 0.0);
  EXPECT_EQ(finder_.GetMaxDistance(), 0.0);
  EXPECT_TRUE(finder_.GetRows().empty()) << "half an arcsecond is more than 0";
  EXPECT_EQ(testsupport::ReadBinaryFile(ConfPath()), std::string(16, '\0'));
}

TEST_F(IdentifyDuplicatesTest, WithoutTheListRefreshAndDeleteDoNothing) {
  Add(Entry("P", March5(1, 0, 0), 18));
  Add(Entry("Q", March5(1, 0, 0), 18));
  Search("0", "1");
  ASSERT_EQ(finder_.GetRows().size(), 1u);
  finderHost_.list = nullptr;
  // Without a list Refresh stops before it takes over the new tolerances, so neither the values in
  // memory nor the file change, and the old rows stay.
  Search("5", "5");
  EXPECT_EQ(finder_.GetMaxTimeDifference(), 0.0);
  // The file still holds 0.0 and 1.0 from the first search. As a little-endian double 1.0 is six
  // zero bytes followed by F0 3F, here at positions 14 and 15.
  EXPECT_EQ(testsupport::ReadBinaryFile(ConfPath()), std::string(16, '\0').replace(14, 2, "\xF0\x3F"));
  finder_.DeleteSelected({0});
  EXPECT_EQ(list_.GetEntries().size(), 2u);
  EXPECT_EQ(finder_.GetRows().size(), 1u);
}

TEST_F(IdentifyDuplicatesTest, DeletingARowOfExactDuplicatesLeavesOneCopy) {
  Add(Entry("TA", March5(1, 0, 0), 18));
  Add(Entry("TA", March5(1, 0, 0), 18));
  Add(Entry("TB", March5(2, 0, 0), 18));
  Add(Entry("TB", March5(2, 0, 0), 18));
  Add(Entry("TC", March5(3, 0, 0), 18));
  Search("0", "1");
  ASSERT_EQ(finder_.GetRows().size(), 2u);
  const int reloads = view_.reloads;
  // Row 1 is the TB pair. Of TA TA TB TB TC one TB goes, which leaves TA TA TB TC and moves TC to
  // index 3.
  finder_.DeleteSelected({1});
  ASSERT_EQ(list_.GetEntries().size(), 4u);
  EXPECT_EQ(std::string(list_.GetEntries()[2]->trkSub), "TB");
  EXPECT_EQ(std::string(list_.GetEntries()[3]->trkSub), "TC");
  EXPECT_EQ(list_.GetRows().size(), 4u) << "the list's table was refreshed";
  ASSERT_EQ(finder_.GetRows().size(), 1u);
  EXPECT_EQ(finder_.GetRows()[0].Trk_B, "TA");
  EXPECT_GT(view_.reloads, reloads);
  // Pairs point into the list, so they are dropped after a deletion, while the remaining rows are
  // plain text and stay until the next search. GetPairs therefore matches GetRows only directly
  // after a search.
  EXPECT_TRUE(finder_.GetPairs().empty()) << "no reference to a deleted entry is kept";

  // An empty selection, or rows the table no longer has, change nothing.
  finder_.DeleteSelected({});
  // One row is left, so index 1 is already out of range, as are 7 and -1.
  finder_.DeleteSelected({1, 7, -1});
  EXPECT_EQ(list_.GetEntries().size(), 4u);
  EXPECT_EQ(finder_.GetRows().size(), 1u);
  Search("0", "1");
  EXPECT_EQ(finder_.GetRows().size(), 1u);
}

TEST_F(IdentifyDuplicatesTest, DeletionKeepsANearbyObservationOfAnotherTime) {
  // X and Y: one track, 30 s apart and half an arcsecond apart; both were added twice.
  OBSERVATION_ENTRY x = Entry("TA", March5(1, 0, 0), 18);
  OBSERVATION_ENTRY y = Entry("TA", March5(1, 0, 30), 18.5);
  y.dec += 0.5 * kArcsecond;
  // The list becomes X Y X Y. With a time tolerance of 0 only X with X and Y with Y pair, although
  // X and Y are within 1 arcsecond of each other.
  for (const OBSERVATION_ENTRY* e : {&x, &y, &x, &y}) Add(*e);
  Search("0", "1");
  ASSERT_EQ(finder_.GetRows().size(), 2u);
  // Makes sure the second row really is the Y pair: 30 s is 0.00035 of a day and shows in the five
  // decimals of the date.
  ASSERT_NE(finder_.GetRows()[1].Date_B, finder_.GetRows()[0].Date_B);
  finder_.DeleteSelected({1});
  int xs = 0, ys = 0;
  // The magnitude, 18 for X and 18.5 for Y, tells the copies apart, since both share the track
  // name.
  for (const auto& e : list_.GetEntries()) (e->mag == 18 ? xs : ys)++;
  EXPECT_EQ(xs, 2) << "X keeps both copies";
  EXPECT_EQ(ys, 1) << "one copy of Y is deleted";
}

TEST_F(IdentifyDuplicatesTest, DeletingSeveralRowsRemovesOneEntryPerRow) {
  for (const char* trk : {"P", "P", "P"}) Add(Entry(trk, March5(1, 0, 0), 18));
  Add(Entry("S", March5(4, 0, 0), 18));
  Search("0", "1");
  ASSERT_EQ(finder_.GetRows().size(), 2u);
  // Both rows share the first P as A, and the selection is given in descending order. Each row
  // costs one entry, so of four entries one P and S remain.
  finder_.DeleteSelected({1, 0});
  ASSERT_EQ(list_.GetEntries().size(), 2u);
  EXPECT_EQ(std::string(list_.GetEntries()[0]->trkSub), "P");
  EXPECT_EQ(std::string(list_.GetEntries()[1]->trkSub), "S");
  EXPECT_TRUE(finder_.GetRows().empty());
}

TEST_F(IdentifyDuplicatesTest, ListMenuOpensTheFinderWindowAndFillsIt) {
  // Undoes the open window from SetUp, so the list first meets a host without a finder.
  listHost_.windowOpen = false;
  Add(Entry("P", March5(1, 0, 0), 18));
  Add(Entry("Q", March5(1, 0, 0), 18));
  list_.IdentifyDuplicates(false);
  EXPECT_TRUE(listHost_.shown.empty());
  EXPECT_TRUE(finder_.GetRows().empty()) << "without the window nothing is searched";
  // With true the list asks its host to open the window, then gets the finder from it and has it
  // search at once; the test never calls Search itself.
  list_.IdentifyDuplicates(true);
  EXPECT_EQ(listHost_.shown, std::vector<std::string>{"WndIdentifyDuplicates"});
  ASSERT_EQ(finder_.GetRows().size(), 1u);
  EXPECT_EQ(finder_.GetRows()[0].Trk_B, "Q");
}

}  // namespace
