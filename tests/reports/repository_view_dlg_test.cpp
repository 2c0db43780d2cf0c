// The repository view's logic: which files it lists, each file's count, arc and dates (also from
// lines out of time order), the "---" rows, and "View" on a row.
#include "reports/repository_view_dlg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "support/file_bytes.h"
#include "support/test_paths.h"

namespace fs = std::filesystem;

namespace {

// Only the date varies from line to line, so differences in arc and dates between files come from
// that field alone.
std::string Line(const char* date) {
  return std::string("00433         C") + date + " 20 02 33.69 -25 45 26.1          15.2 Ro~1oexK95\r\n";
}

// Stands in for the real host and keeps each call's path and orbit flag, so the test can see
// exactly what "View" asked for.
class RecordingViewHost : public RepositoryViewHost {
 public:
  void ShowInExistingObservations(const std::string& path, bool fitOrbit) override { shown.push_back({path, fitOrbit}); }
  std::vector<std::pair<std::string, bool>> shown;
};

TEST(RepositoryViewTest, ListsObjectFilesWithCountArcAndDates) {
  testsupport::TempDir dir;
  // x.txt: three observations over 2.5 days, out of time order.
  testsupport::WriteBinaryFile(dir / "x.txt",
                               Line("2016 03 13.25000") + Line("2016 03 14.50000") + Line("2016 03 12.00000"));
  // The extension is matched without regard to case, so y.TXT is listed. notes.md holds a valid
  // observation and is still left out.
  testsupport::WriteBinaryFile(dir / "y.TXT", Line("2016 03 12.00000"));
  testsupport::WriteBinaryFile(dir / "notes.md", Line("2016 03 12.00000"));
  testsupport::WriteBinaryFile(dir / "empty.txt", "");
  testsupport::WriteBinaryFile(dir / "same.txt", Line("2016 03 12.00000") + Line("2016 03 12.00000"));
  // A folder whose name ends in .txt must not become a row.
  fs::create_directories(dir / "sub.txt");
  RecordingViewHost host;
  CRepositoryViewDlg dlg(host);
  int opened = 0;
  dlg.SetOnOpened([&] { ++opened; });
  // The first argument selects the wording: 1 gives "Select File" and "Select", 0 gives "Items in
  // Repository" and "Return".
  dlg.Open(1, dir.path().string());
  EXPECT_EQ(opened, 1);
  EXPECT_STREQ(dlg.WindowTitle(), "Select File");
  EXPECT_STREQ(dlg.SelectTitle(), "Select");

  struct Expected {
    int numObs;
    const char *arc, *first, *last;
  };
  // Keyed by name because the order of the rows is not part of the check. The arc is in days with
  // six decimals: March 14.5 - 12.0 = 2.500000. A file without two different times shows "---" for
  // arc and dates, even same.txt with its two observations.
  const std::map<std::string, Expected> expected = {
      {"x.txt", {3, "2.500000", "2016-03-12", "2016-03-14"}},
      {"y.TXT", {1, "---", "---", "---"}},
      {"empty.txt", {0, "---", "---", "---"}},
      {"same.txt", {2, "---", "---", "---"}},
  };
  const std::vector<MyRepoItem> rows = dlg.BuildRows();
  ASSERT_EQ(rows.size(), expected.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    const MyRepoItem& row = rows[i];
    // The item number is the row's zero-based position, the same index that View takes.
    EXPECT_EQ(row.Item, static_cast<int>(i));
    const std::string name = fs::path(row.Filename).filename().string();
    EXPECT_EQ(row.Filename, dir.path().string() + "/" + name);
    ASSERT_TRUE(expected.count(name)) << name;
    const Expected& e = expected.at(name);
    EXPECT_EQ(row.NumObs, e.numObs) << name;
    EXPECT_EQ(row.Arc, e.arc) << name;
    EXPECT_EQ(row.DateFirst, e.first) << name;
    EXPECT_EQ(row.DateLast, e.last) << name;
  }
  // The items keep the times as numbers, while the rows hold only formatted dates. That makes the
  // time of day visible here: the last observation is at noon on the 14th.
  const auto x = std::find_if(dlg.GetItems().begin(), dlg.GetItems().end(),
                              [](const REPO_VIEW_ITEM& item) { return std::string(item.path).ends_with("/x.txt"); });
  ASSERT_NE(x, dlg.GetItems().end());
  EXPECT_EQ(x->timeFirst, 1457740800);  // 2016-03-12 00:00:00 UTC
  // 2.5 days of 86400 seconds are 216000.
  EXPECT_EQ(x->timeLast, 1457740800 + 216000);

  dlg.View(x->row, true);
  ASSERT_EQ(host.shown.size(), 1u);
  EXPECT_EQ(host.shown[0], (std::pair<std::string, bool>{x->path, true}));
  // One below the first row and one past the last: the two nearest invalid indexes.
  dlg.View(-1, false);
  dlg.View(static_cast<int>(rows.size()), false);
  EXPECT_EQ(host.shown.size(), 1u) << "no row: nothing happens";
}

// A folder that does not exist is no error for the caller: the dialog still opens with its titles
// and has no rows.
TEST(RepositoryViewTest, MissingFolderGivesAnEmptyTable) {
  RecordingViewHost host;
  CRepositoryViewDlg dlg(host);
  dlg.Open(0, "/nonexistent/repo");
  EXPECT_TRUE(dlg.BuildRows().empty());
  EXPECT_STREQ(dlg.WindowTitle(), "Items in Repository");
  EXPECT_STREQ(dlg.SelectTitle(), "Return");
}

}  // namespace
