// The pieces of the unattended run's start that need no loaded images: the folder argument's
// filtering and the image selection codes.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "automation/auto_run_dlg.h"

namespace {

TEST(AutoRunPipeline, FolderArgumentLosesQuotesAndTrailingSeparators) {
  struct Case {
    const char* given;
    const char* filtered;
  };
  const Case cases[] = {
      {"\"/data/night1/\"", "/data/night1"},
      {"/data/night1\\/", "/data/night1"},
      {"night1", "night1"},
      {"/data/ni\"ght1", "/data/night1"},
      {"///", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(CAutoRunDlg::FilterPath(c.given), c.filtered) << c.given;
}

TEST(AutoRunPipeline, ImageSelectionKeepsTheEntriesItsCodeNames) {
  struct Case {
    int code, count;
    std::optional<std::vector<int>> kept;
  };
  const Case cases[] = {
      {0, 4, std::vector<int>{0, 1, 2, 3}},
      {3, 10, std::vector<int>{0, 4, 8}},  // images 1, 5 and 9 counted from 1
      {1, 5, std::vector<int>{0, 2, 4}},
      {9, 25, std::vector<int>{0, 10, 20}},
      {10, 14, std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
      {12, 10, std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},  // fewer than 20: all stay
      {5, 1, std::vector<int>{0}},                               // a one-entry list stays as it is
      {15, 10, std::nullopt},
      {-1, 10, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(CAutoRunDlg::SelectedEntries(c.code, c.count), c.kept);
  }
  const auto thirty = CAutoRunDlg::SelectedEntries(14, 40);
  ASSERT_TRUE(thirty);
  EXPECT_EQ(thirty->size(), 30u);
}

}  // namespace
