/*
 * Drives the image list through its public methods, with no host set, and reads back rows,
 * selection, flags, tiles and settings. Most tests fill the list with entries that have times but
 * no files, run list operations and compare the surviving paths or the selected rows. The first
 * test reads real FITS files instead, and the last works on a settings file. Row numbers follow
 * the current list order and shift after a removal, while the paths e0, e1 and so on keep naming
 * the same entries.
 */
#include "image/image_manager_dlg.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "image/image_file_adder.h"
#include "image/image_list_files.h"
#include "platform/main_thread.h"
#include "support/fits_bytes.h"
#include "support/list_entries.h"
#include "support/scoped_app_data.h"
#include "support/test_paths.h"

namespace {

using imagelisttest::Frame;

class ImageManagerDlgTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::MarkMainThread(); }

  // Entries "e0", "e1", ... at the given times (seconds); their files do not exist, so a refresh
  // keeps what is set here.
  void AddEntries(const std::vector<double>& times) { testsupport::AddListEntries(list, times); }
  // The first entry is at time 0, so a count of 10 and a step of 60 end at 540 s, not 600.
  void AddEvenlySpaced(int count, double step) {
    std::vector<double> times;
    for (int i = 0; i < count; ++i) times.push_back(i * step);
    AddEntries(times);
  }
  std::vector<std::string> Paths() const {
    std::vector<std::string> paths;
    for (const auto& e : list.GetEntries()) paths.push_back(e->path);
    return paths;
  }

  CImageManagerDlg list;
};

// The files are handed over as b, a, c, so the expected order can only come from their DATE-OBS
// times.
TEST_F(ImageManagerDlgTest, RefreshSortsByTimeAndSetsDeltasElapsedTextsAndTiles) {
  testsupport::TempDir dir;
  const std::vector<std::pair<std::string, std::string>> files = {
      {"b.fit", "2024-03-05T06:09:08.250"}, {"a.fit", "2024-03-05T06:07:08.250"}, {"c.fit", "2024-03-05T06:10:38.250"}};
  std::vector<std::string> paths;
  for (const auto& [name, date] : files) {
    Frame frame;
    frame.dateObs = date;
    imagelisttest::WriteFrame(dir / name, frame);
    paths.push_back((dir / name).string());
  }
  AddFilesToList(list, paths, nullptr, 0);

  ASSERT_EQ(list.GetCount(), 3);
  const char* order[] = {"a.fit", "b.fit", "c.fit"};
  // Minutes from the start of the previous image; the first has none before it and gets 0.
  const double delta[] = {0, 2, 1.5};
  // Minutes from the first start to the end of each exposure: b starts 120 s after a and exposes
  // 30 s, so 150 s gives 2.5.
  const double elapsed[] = {0.5, 2.5, 4};
  for (int i = 0; i < 3; ++i) {
    const IMG_MGR_ENTRY& e = *list.GetEntry(i);
    EXPECT_EQ(e.path, (dir / order[i]).string());
    EXPECT_EQ(e.listIndex, i);
    EXPECT_DOUBLE_EQ(e.deltaMinutes, delta[i]);
    EXPECT_DOUBLE_EQ(e.elapsedMinutes, elapsed[i]);
    // The frames leave the filter empty, so no FILTER card is written and the list shows its
    // placeholder.
    EXPECT_EQ(e.filter, "---");
    EXPECT_EQ(e.width, 12);
    EXPECT_EQ(e.bitpix, 16);
    EXPECT_DOUBLE_EQ(e.exposure, 30);
  }
  // This text is the exposure start as in DATE-OBS, unlike the mid-exposure date checked next.
  EXPECT_EQ(list.GetEntry(0)->dateTimeText, "2024-03-05 06:07:08.250");
  // Mid-exposure 06:07:23.25 is day fraction 0.2551302 (astropy).
  EXPECT_EQ(list.GetEntry(0)->mpcDateText, "2024 03 05.25513 ");
  EXPECT_EQ(list.GetTileText(ImgInfoTile::kPlateSolved), "Plate Solved: No");
  // Only pixel data counts here; headers and block padding are left out.
  EXPECT_EQ(list.GetTileText(ImgInfoTile::kTotalSize), "Total Size: 720 bytes");  // 12 x 10 x 3 x 2
  EXPECT_EQ(list.GetTileText(ImgInfoTile::kTotalTime), "Total Time: 4.000 min");  // 210 s + 30 s
  EXPECT_EQ(list.GetTileText(ImgInfoTile::kTotalExp), "Total Exp: 1.500 min");
  EXPECT_EQ(list.GetTileText(ImgInfoTile::kImageCount), "Image Count: 3");
}

TEST_F(ImageManagerDlgTest, EmptyListHasZeroTilesAndNoDimensions) {
  // No entry was added, so the tiles are filled by calling this directly.
  list.UpdateInfoPanel();
  EXPECT_EQ(list.GetTileText(ImgInfoTile::kPlateSolved), "Plate Solved: No");
  EXPECT_EQ(list.GetTileText(ImgInfoTile::kTotalSize), "Total Size: 0 bytes");
  EXPECT_EQ(list.GetTileText(ImgInfoTile::kTotalTime), "Total Time: 0.000 sec");
  EXPECT_EQ(list.GetTileText(ImgInfoTile::kImageCount), "Image Count: 0");
  // The outputs start at values other than the expected ones, which shows that the call writes all
  // four even for an empty list.
  bool sameSize = false, sameBitpix = false;
  int width = 0, height = 0;
  list.GetDimensionSummary(&sameSize, &sameBitpix, &width, &height);
  EXPECT_TRUE(sameSize);
  EXPECT_TRUE(sameBitpix);
  EXPECT_EQ(width, -1);
  EXPECT_EQ(height, -1);
  EXPECT_TRUE(list.AreDimensionsValid());
}

TEST_F(ImageManagerDlgTest, ThirdsOfTenRowsGiveTheRemainderToTheLast) {
  AddEvenlySpaced(10, 60);
  // Ten rows in three parts give 10 / 3 = 3 rows each, starting at 0, 3 and 6; the last part runs
  // on to row 9.
  const std::vector<std::vector<int>> expected = {{0, 1, 2}, {3, 4, 5}, {6, 7, 8, 9}};
  for (int part = 0; part < 3; ++part) {
    // The arguments are first row, row count and whether to replace the selection, so this selects
    // rows 8 and 9.
    list.SelectRange(8, 2, true);  // an earlier selection is replaced
    list.SelectPart(part, 3);
    EXPECT_EQ(list.GetSelectedRows(), expected[part]) << part;
  }
  // A single part is also the last one, so it takes the whole list.
  list.SelectPart(0, 1);
  EXPECT_EQ(list.GetSelectedRows().size(), 10u);
}

TEST_F(ImageManagerDlgTest, KeepEveryNthKeepsMultiplesOfN) {
  struct Case {
    int count, n;
    std::vector<std::string> kept;
  };
  // Multiples are counted from index 0, so the first image survives even when the list is shorter
  // than n.
  const Case cases[] = {{7, 3, {"e0", "e3", "e6"}},
                        {10, 3, {"e0", "e3", "e6", "e9"}},
                        {4, 1, {"e0", "e1", "e2", "e3"}},
                        {1, 3, {"e0"}}};
  for (const Case& c : cases) {
    // Without this, each case would add its entries to those kept by the case before.
    list.ClearList();
    AddEvenlySpaced(c.count, 30);
    list.KeepEveryNth(c.n);
    EXPECT_EQ(Paths(), c.kept) << c.count << " every " << c.n;
  }
}

TEST_F(ImageManagerDlgTest, KeepByIntervalMeasuresFromTheLastKeptImage) {
  AddEvenlySpaced(8, 25);  // 0, 25, ... 175 s
  // After 0 s, the images at 25 and 50 s are too close and 75 s is kept; the count restarts there,
  // so 125 s is only 50 s on and 150 s is next. A fixed 60 s grid would have kept e5 instead of
  // e6.
  list.KeepByInterval(60);
  EXPECT_EQ(Paths(), (std::vector<std::string>{"e0", "e3", "e6"}));  // 0, 75 and 150 s
  EXPECT_TRUE(list.GetSelectedRows().empty());
}

TEST_F(ImageManagerDlgTest, KeepFirstKeepsAtLeastOne) {
  AddEvenlySpaced(5, 10);
  list.KeepFirst(3);
  EXPECT_EQ(Paths(), (std::vector<std::string>{"e0", "e1", "e2"}));
  // A count of 0 acts as 1, here on the three entries left by the call before.
  list.KeepFirst(0);
  EXPECT_EQ(Paths(), (std::vector<std::string>{"e0"}));
}

TEST_F(ImageManagerDlgTest, SelectionFlagsCoverTheSelectionOrEverythingForASingleRow) {
  AddEvenlySpaced(5, 10);
  int first = 0, last = 0;
  // With nothing selected the flags are all 0, yet first and last still span the whole list, so
  // the range alone does not tell whether a selection exists.
  EXPECT_EQ(list.GetSelection(&first, &last, false), (std::vector<int>{0, 0, 0, 0, 0}));
  EXPECT_EQ(first, 0);
  EXPECT_EQ(last, 4);
  EXPECT_TRUE(list.IsRowSelected(3)) << "every row counts as selected when none is";

  list.SelectAndShow(2);
  // With true as the last argument a single selected row stands for the whole list; with false it
  // is reported as it is.
  EXPECT_EQ(list.GetSelection(&first, &last, true), (std::vector<int>{1, 1, 1, 1, 1}));
  EXPECT_EQ(first, 0);
  EXPECT_EQ(last, 4);
  EXPECT_EQ(list.GetSelection(&first, &last, false), (std::vector<int>{0, 0, 1, 0, 0}));
  EXPECT_EQ(first, 2);
  EXPECT_EQ(last, 2);

  list.SelectRange(1, 2, true);
  // Row 4 with a count of 5 would reach row 8; only row 4 exists.
  list.SelectRange(4, 5, false);  // extends; rows past the end are left out
  EXPECT_EQ(list.GetSelection(&first, &last, true), (std::vector<int>{0, 1, 1, 0, 1}));
  EXPECT_EQ(first, 1);
  EXPECT_EQ(last, 4);
  EXPECT_FALSE(list.IsRowSelected(0));
  // Asking for 3 flags covers rows 0 to 2, so the selected row 4 drops out.
  EXPECT_EQ(list.GetSelectionForStack(3, &first, &last, false), (std::vector<int>{0, 1, 1}));
}

TEST_F(ImageManagerDlgTest, GotoMaxTimeGapTakesTheFirstOfEqualGaps) {
  // The gaps are 10, 60, 10 and 60 s. The row selected is the later end of the first 60 s gap, the
  // image at 70 s.
  AddEntries({0, 10, 70, 80, 140});
  list.GotoMaxTimeGap();
  EXPECT_EQ(list.GetSelectedRows(), (std::vector<int>{2}));
  list.GotoLast();
  EXPECT_EQ(list.GetSelectedRows(), (std::vector<int>{4}));
  list.SelectAndShow(9);
  EXPECT_EQ(list.GetSelectedRows(), (std::vector<int>{4})) << "a row outside the list is ignored";
}

TEST_F(ImageManagerDlgTest, FlaggedRowsAreRemovedAndOnlyThey) {
  AddEvenlySpaced(5, 10);
  list.SelectRange(1, 3, true);
  // With false first, the second argument is the flag value to set, so rows 1 to 3 become 1.
  list.ChangeFlagsOfSelected(false, true);
  // Narrows the selection to row 2, otherwise the next call would change rows 1 and 3 as well.
  list.SelectAndShow(2);
  list.ChangeFlagsOfSelected(true, false);  // toggles row 2 back
  std::vector<int> flags;
  for (const auto& e : list.GetEntries()) flags.push_back(e->flags);
  EXPECT_EQ(flags, (std::vector<int>{0, 1, 0, 1, 0}));
  // Removal goes by flag and not by selection: row 2 is still selected here and stays.
  list.RemoveFlagged();
  EXPECT_EQ(Paths(), (std::vector<std::string>{"e0", "e2", "e4"}));
}

TEST_F(ImageManagerDlgTest, RemoveSelectedRowsWithoutSelectionRemovesNothing) {
  AddEvenlySpaced(3, 10);
  // IsRowSelected answers true for every row when none is selected; removal must not follow that
  // rule, or this call would empty the list.
  list.RemoveSelectedRows(true);
  EXPECT_EQ(list.GetCount(), 3);
  list.SelectRange(0, 2, true);
  list.RemoveSelectedRows(true);
  EXPECT_EQ(Paths(), (std::vector<std::string>{"e2"}));
}

TEST_F(ImageManagerDlgTest, AnimationStepsThroughTheRowsAndWraps) {
  AddEvenlySpaced(3, 10);
  std::vector<int> shown;
  for (int tick = 0; tick < 4; ++tick) {
    // Calling the handler directly steps the animation without a running timer. The first tick
    // shows row 0, and the fourth wraps back to it.
    list.OnAnimationTimer();
    shown.push_back(list.GetSelectedRows().at(0));
  }
  EXPECT_EQ(shown, (std::vector<int>{0, 1, 2, 0}));
  list.StartAnimation(50);
  EXPECT_TRUE(list.IsAnimating());
  list.StopAnimation();
  EXPECT_FALSE(list.IsAnimating());
  // Stopping leaves the frame number at 0, whatever the ticks before had made of it.
  EXPECT_EQ(list.GetAnimationFrame(), 0);
}

TEST_F(ImageManagerDlgTest, SettingsFileHoldsTheFollowFlagAtByte72) {
  testsupport::ScopedAppData appData;
  std::string bytes = {'\xFF', '\xFF', '\x01', '\x00'};
  // The file is a 4-byte version word and a 112-byte body, 116 bytes in all; the zero body loads
  // with follow off.
  bytes += std::string(112, '\0');
  testsupport::WriteBinaryFile(appData.File("settings_img_mgr.dat"), bytes);
  EXPECT_TRUE(list.LoadSettings());
  EXPECT_EQ(list.GetSettings().followObject, 0);
  // The toggle alone must write the file, as no save is called before it is read back.
  list.ToggleFollowObject();
  // Byte 72 is counted within the body, so it sits at file offset 76. Comparing the whole file
  // also shows that no other byte changed.
  bytes[4 + 72] = 1;
  EXPECT_EQ(testsupport::ReadBinaryFile(appData.File("settings_img_mgr.dat")), bytes);

  // A foreign version word or a short file keeps the defaults (follow on).
  for (const std::string& foreign : {std::string("\x00\x00\x02\x00", 4) + std::string(112, '\0'),
                                     std::string("\xFF\xFF\x01\x00", 4) + std::string(50, '\0')}) {
    testsupport::WriteBinaryFile(appData.File("settings_img_mgr.dat"), foreign);
    // Set to 0 first, so that the 1 expected below proves that a failed load restores the default
    // and does not merely leave the old value.
    list.GetSettings().followObject = 0;
    EXPECT_FALSE(list.LoadSettings());
    EXPECT_EQ(list.GetSettings().followObject, 1);
  }
}

}  // namespace
