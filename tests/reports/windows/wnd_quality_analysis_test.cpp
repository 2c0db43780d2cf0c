// The quality analysis window offscreen: opened by the observation list's "Quality Analysis" at the
// end of its run (stand-in orbit program, loopback download), its table, statistics and grading,
// the station filter, a deletion reaching the list, Copy to CSV and the header sort.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidgetItem>
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "controller/app_core.h"
#include "controller/windows/norvex_fixture.h"
#include "core/message_codes.h"
#include "core/windows/file_chooser.h"
#include "orbits/settings_find_orb.h"
#include "published_observations_fixture.h"
#include "reports/obs_list_ades_dlg.h"
#include "reports/quality_analysis_dlg.h"
#include "reports/report_fixtures.h"
#include "reports/windows/wnd_obs_list_ades.h"
#include "reports/windows/wnd_quality_analysis.h"
#include "support/active_observatory.h"
#include "support/file_bytes.h"
#include "support/findorb_stand_in.h"
#include "support/recording_message_box.h"
#include "support/scoped_report_catalog.h"
#include "support/test_paths.h"

namespace windowtest {
namespace {

class QualityAnalysisWindowTest : public NorvexTest {
 protected:
  void TearDown() override {
    // The runner set in the test captures locals by reference, so it must not outlive them.
    // Clearing it here also covers a test that stops early at an ASSERT.
    FileChooser::setPanelRunner(nullptr);
    NorvexTest::TearDown();
  }
  static std::string Cell(WndQualityAnalysis& wnd, int row, int column) {
    QTableWidgetItem* item = wnd.tableResiduals()->item(row, column);
    return item ? item->text().toStdString() : "<none>";
  }
  // Reads the cells from top to bottom as shown, so comparing the result checks the sort order and
  // the filter together with the contents.
  static std::vector<std::string> ColumnCells(WndQualityAnalysis& wnd, int column) {
    std::vector<std::string> cells;
    for (int row = 0; row < wnd.tableResiduals()->rowCount(); ++row) cells.push_back(Cell(wnd, row, column));
    return cells;
  }
  testsupport::RecordingMessageBox boxes_;
};

// One long run in which each stage starts from the state before it: five rows after the analysis,
// four after one deletion, none after the track is deleted.
TEST_F(QualityAnalysisWindowTest, TheListsQualityAnalysisOpensTheWindowWhichGradesFiltersDeletesAndCopies) {
  PublishedObservationsHost hosts(PublishedReplies{
      {"/db/obs?o=2016%20SK99",
       "     K16S99K 1C2024 03 01.38496510 20 30.12 +05 06 07.8          19.50GV     703\r\n"}});
  // Two own rows of the track (G96, 01:00 and 01:20 on March 5) and three of other stations.
  testsupport::FindOrbStandIn program;
  // The two numbers before the trailing x and y are the residuals of a row. The days of the G96
  // rows match the list's entries: 01:00 is 1/24 = 0.041667 of a day and 01:20 is 80/1440 =
  // 0.055556.
  program.SetResiduals(
      "own\t2024\t03\t05.041667\t1\tG96\t10 20 30.12\t+05 06 07.8\t0.25\t-0.40\tx\ty\n"
      "own\t2024\t03\t05.055556\t1\tG96\t10 20 30.15\t+05 06 07.8\t1.20\t0.30\tx\ty\n"
      "pub\t2024\t03\t01.384960\t1\t703\t10 20 10.00\t+05 06 07.8\t1.50\t0.75\tx\ty\n"
      "pub\t2024\t03\t02.100000\t1\t691\t10 20 15.00\t+05 06 07.8\t0.30\t0.20\tx\ty\n"
      "pub\t2024\t03\t03.200000\t1\t703\t10 20 20.00\t+05 06 07.8\t-0.60\t0.10\tx\ty\n");
  ASSERT_TRUE(testsupport::StoreFindOrbSettings(kFindOrbModeLocal, program.ProgramPath()));
  ASSERT_TRUE(testsupport::StoreActiveObservatoryG96());
  core().ReloadObservatory();
  testsupport::ScopedReportCatalog catalog(103);
  core().ShowObsListADES();
  auto* listWnd = dynamic_cast<WndObsListADES*>(norvex().getWindow("WndObsListADES"));
  ASSERT_NE(listWnd, nullptr);
  CObsListADESDlg* list = listWnd->getDlgObsListADES();
  for (const int minute : {0, 20}) {
    OBSERVATION_ENTRY e = reporttest::Entry("TA", reporttest::March5(1, minute, 0), 18);
    std::strcpy(e.provID, "2016 SK99");
    // The entry is passed by address, so it has to live until the call returns.
    list->SendMessage(MSG_OBS_ADD_ENTRY, reporttest::Param(e), 0);
  }
  MyMenuItem* item = listWnd->viewMenuBar()->getMenuItemWithSelector("onQualityAnalysis");
  ASSERT_NE(item, nullptr);
  ASSERT_TRUE(item->invokeIfEnabled());
  // The download and the fit run on after the menu call returns, so the window is awaited; on a
  // timeout the last status line tells how far the run came.
  ASSERT_TRUE(PumpUntil([&] { return norvex().getWindow("WndQualityAnalysis") != nullptr; }, 60))
      << GetLastStatusLine();
  Flush();

  auto* wnd = dynamic_cast<WndQualityAnalysis*>(norvex().getWindow("WndQualityAnalysis"));
  ASSERT_NE(wnd, nullptr) << "the window's own class, not a placeholder";
  EXPECT_EQ(wnd->window()->frameAutosaveName(), "autosave_wnd_quality_analysis");
  // The window must work on the same dialog object that the core hands out under this name, not on
  // one of its own.
  ASSERT_EQ(wnd->getDlgQualityAnalysis(), core().WindowLogic<CQualityAnalysisDlg>("WndQualityAnalysis"));
  ASSERT_EQ(wnd->tableResiduals()->columnCount(), 9);
  EXPECT_EQ(wnd->tableResiduals()->horizontalHeaderItem(7)->text().toStdString(), "MaxResidual");
  ASSERT_EQ(wnd->tableResiduals()->rowCount(), 5);
  // The value is the larger of the two residuals without its sign: 0.25 and -0.40 give 0.400,
  // -0.60 and 0.10 give 0.600. The rows start out with the largest on top.
  EXPECT_EQ(ColumnCells(*wnd, 7), (std::vector<std::string>{"  1.500", "  1.200", "  0.600", "  0.400", "  0.300"}));
  EXPECT_EQ(ColumnCells(*wnd, 8), (std::vector<std::string>{"703", "G96", "703", "G96", "691"}));
  // The first column is 1 for the observer's own rows (G96) and 0 for those of other stations.
  EXPECT_EQ(ColumnCells(*wnd, 0), (std::vector<std::string>{"0", "1", "0", "1", "0"}));
  EXPECT_EQ(Cell(*wnd, 1, 1), "TA");
  EXPECT_EQ(Cell(*wnd, 1, 3), "10 20 30.15");
  EXPECT_EQ(wnd->txtMin()->text().toStdString(), "0.300000");
  EXPECT_EQ(wnd->txtMax()->text().toStdString(), "1.500000");
  // (1.5 + 1.2 + 0.6 + 0.4 + 0.3) / 5 = 0.8, and the median is the third of the five values, 0.6.
  EXPECT_EQ(wnd->txtAvg()->text().toStdString(), "0.800000");
  EXPECT_EQ(wnd->txtMedian()->text().toStdString(), "0.600000");
  // There is no CSV file to view yet; the button is enabled after the copy further down.
  EXPECT_FALSE(wnd->btnViewCSV()->isEnabled());
  // Own largest 1.2 with three other rows: both observations are graded medium.
  ASSERT_EQ(list->GetEntries().size(), 2u);
  // The mask keeps the four quality bits, so other flags of an entry do not matter here.
  for (const auto& e : list->GetEntries()) EXPECT_EQ(e->flags & 0xF0, OBS_FLAG_QUALITY_MEDIUM);

  // Only station "g96" (typed in lower case).
  wnd->txtStation()->setText("g96");
  wnd->chkStation()->click();
  EXPECT_TRUE(wnd->chkStation()->isChecked());
  EXPECT_EQ(ColumnCells(*wnd, 8), (std::vector<std::string>{"G96", "G96"}));
  // (1.2 + 0.4) / 2 = 0.8, which happens to equal the average of all five rows.
  EXPECT_EQ(wnd->txtAvg()->text().toStdString(), "0.800000");
  testsupport::TempDir dir;
  EXPECT_GT(GrabWindowToPng(*wnd, (dir / "quality_analysis.png").string()).width(), 100);

  // The 1.2" row goes, and with it the list's first observation within 1" of 10 20 30.15.
  const std::string before = testsupport::ReadBinaryFile(appData_.File("qa_resids.txt"));
  // Row 0 counts within the filtered table, where the 1.2 row is now on top; without the filter it
  // would be the 703 row with 1.5.
  wnd->tableResiduals()->selectRow(0);
  ASSERT_NE(wnd->menuAction("Delete these observations"), nullptr);
  wnd->menuAction("Delete these observations")->trigger();
  EXPECT_EQ(list->GetEntries().size(), 1u);
  EXPECT_EQ(listWnd->tableObsADES()->rowCount(), 1) << "the list's table was refreshed";
  EXPECT_EQ(ColumnCells(*wnd, 3), std::vector<std::string>{"10 20 30.12"});
  const std::string after = testsupport::ReadBinaryFile(appData_.File("qa_resids.txt"));
  EXPECT_NE(before.find("10 20 30.15"), std::string::npos);
  EXPECT_EQ(after.find("10 20 30.15"), std::string::npos);
  // Four of the five lines remain although the filtered table shows one row: the deletion rewrites
  // the file with the hidden rows still in it.
  EXPECT_EQ(std::count(after.begin(), after.end(), '\n'), 4);

  // Copy to CSV through the save panel: the name's ".txt" becomes ".csv".
  std::optional<FileChooserPanel> asked;
  // Takes the place of the save panel: it keeps what was asked for and answers with a path ending
  // in ".txt".
  FileChooser::setPanelRunner([&](const FileChooserPanel& panel) -> std::optional<std::vector<std::string>> {
    asked = panel;
    return std::vector<std::string>{(dir / "residuals.txt").string()};
  });
  wnd->btnCopyCSV()->click();
  ASSERT_TRUE(asked.has_value());
  EXPECT_EQ(asked->kind, FileChooserPanel::Kind::kSave);
  EXPECT_EQ(asked->title, "CSV files");
  // The copy equals the residuals file byte for byte, so it holds all four rows and not just the
  // one that the station filter shows.
  EXPECT_EQ(testsupport::ReadBinaryFile(dir / "residuals.csv"), after);
  EXPECT_TRUE(wnd->btnViewCSV()->isEnabled());

  // A click on the TrkID header sorts by it; the filters off show the rest.
  wnd->chkStation()->click();
  EXPECT_EQ(wnd->tableResiduals()->rowCount(), 4);
  // Emitting the header's signal stands in for a mouse click. Section 3 holds the position texts,
  // which come out ascending, and the remaining G96 row ends up last.
  emit wnd->tableResiduals()->horizontalHeader()->sectionClicked(3);
  EXPECT_EQ(ColumnCells(*wnd, 3),
            (std::vector<std::string>{"10 20 10.00", "10 20 15.00", "10 20 20.00", "10 20 30.12"}));
  EXPECT_EQ(wnd->tableResiduals()->horizontalHeader()->sortIndicatorSection(), 3);

  // The whole track goes from the table and the list.
  wnd->tableResiduals()->selectRow(2);
  wnd->menuAction("Delete all observations from selected track")->trigger();
  EXPECT_EQ(wnd->tableResiduals()->rowCount(), 0);
  EXPECT_TRUE(list->GetEntries().empty());
  EXPECT_EQ(testsupport::ReadBinaryFile(appData_.File("qa_resids.txt")), "");
  EXPECT_EQ(boxes_.Count(), 1u) << "only the analysis's own question";
}

}  // namespace
}  // namespace windowtest
