// The submitted-reports browser's list over a hand-made archive tree and its selected text.
#include <gtest/gtest.h>

#include <filesystem>

#include "reports/reports_submitted_dlg.h"
#include "reports/submitted_reports.h"
#include "support/file_bytes.h"
#include "support/scoped_app_data.h"
#include "support/test_paths.h"

namespace fs = std::filesystem;

namespace {

// Checks how archived report names turn into dates, and how the browser lists the archive and
// shows a chosen report's text. The recording view stands in for the window: the dialog pushes
// rows and text into it and reads the selected index back. A test therefore loads the list, sets
// the index, then calls ShowSelectedReport.
class RecordingSubmittedView : public ReportsSubmittedView {
 public:
  void SetReportRows(const std::vector<SUBMITTED_REPORT_MPC>& records) override { rows = records; }
  int SelectedReportIndex() const override { return selected; }
  void SetContentsText(const std::string& text) override { contents = text; }

  std::vector<SUBMITTED_REPORT_MPC> rows;
  int selected = -1;
  std::string contents = kNoReportSelectedText;
};

std::string NameOf(const SUBMITTED_REPORT_MPC& r) { return fs::path(r.path).filename().string(); }

}  // namespace

TEST(SubmittedReportName, FixedPositionsGiveTheFields) {
  const struct {
    const char* name;
    int y, mo, d, h, mi, s;
    int64_t time;
  } cases[] = {
      {"2024-03-05_140709.txt", 2024, 3, 5, 14, 7, 9, 1709647629},
      {"2024-11-30_080000_2.txt", 2024, 11, 30, 8, 0, 0, 1732953600},
      {"notes.txt", 0, 0, 0, 0, 0, 0, 0},  // letters give zeros
      {"2024-03", 2024, 3, 0, 0, 0, 0, 1709164800},        // beyond the name: absent
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SUBMITTED_REPORT_MPC r{};
    // A nonzero start value proves that the parser clears the field itself.
    r.unused = 77;
    ParseSubmittedReportName(c.name, r);
    EXPECT_EQ(r.year, c.y);
    EXPECT_EQ(r.month, c.mo);
    EXPECT_EQ(r.day, c.d);
    EXPECT_EQ(r.hour, c.h);
    EXPECT_EQ(r.minute, c.mi);
    EXPECT_EQ(r.second, c.s);
    EXPECT_EQ(r.unused, 0);
    // A name without a year has no expected time, so only its zero fields are checked.
    if (c.y != 0) {
      EXPECT_EQ(r.time, c.time);
    }
  }
}

TEST(SubmittedReports, TreeIsListedNewestFirstAtAnyDepth) {
  testsupport::ScopedAppData appData;
  const fs::path root = appData.dir() / "reports_archived";
  fs::create_directories(root / "2024" / "03");
  fs::create_directories(root / "2024" / "11" / "extra" / "deeper");
  testsupport::WriteBinaryFile(root / "2024" / "03" / "2024-03-05_140709.txt", "march\r\n");
  testsupport::WriteBinaryFile(root / "2024" / "11" / "2024-11-30_080000.txt", "november\r\n");
  // A June name below the November folder: it must sort between the other two, which shows that
  // the order follows the file name and not the folder.
  testsupport::WriteBinaryFile(root / "2024" / "11" / "extra" / "deeper" / "2024-06-01_000000.txt", "june\r\n");
  testsupport::WriteBinaryFile(root / "2024" / "loose.txt", "loose\r\n");

  RecordingSubmittedView view;
  CReportsSubmittedDlg dlg(&view);
  dlg.LoadReportList();
  ASSERT_EQ(view.rows.size(), 4u);
  EXPECT_EQ(NameOf(view.rows[0]), "2024-11-30_080000.txt");
  EXPECT_EQ(NameOf(view.rows[1]), "2024-06-01_000000.txt");
  EXPECT_EQ(NameOf(view.rows[2]), "2024-03-05_140709.txt");
  EXPECT_EQ(NameOf(view.rows[3]), "loose.txt");
  EXPECT_EQ(SubmittedReportDateText(view.rows[0]), "2024-11-30 08:00:00");
  // The year is printed without padding, the other fields with two digits.
  EXPECT_EQ(SubmittedReportDateText(view.rows[3]), "0-00-00 00:00:00");

  EXPECT_EQ(view.contents, kNoReportSelectedText);
  view.selected = 2;
  dlg.ShowSelectedReport();
  EXPECT_EQ(view.contents, "march\r\n");
  // The text is read on selection, so a file deleted after listing gives the cannot-open text
  // while its row stays.
  fs::remove(view.rows[0].path);
  view.selected = 0;
  dlg.ShowSelectedReport();
  EXPECT_EQ(view.contents, kCannotOpenReportText);
  EXPECT_EQ(dlg.Reports().size(), 4u);
}

TEST(SubmittedReports, MissingArchiveGivesAnEmptyList) {
  testsupport::ScopedAppData appData;
  RecordingSubmittedView view;
  // Two stale rows make the final check prove that an empty list was really delivered.
  view.rows.resize(2);
  CReportsSubmittedDlg dlg(&view);
  dlg.LoadReportList();
  EXPECT_TRUE(view.rows.empty());
}
