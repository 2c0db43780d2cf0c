// The threshold-evaluation results window as the program makes it: empty without a sweep, a
// loaded result file in its tables, the selected row's run drawn in the grabbed window in the
// colour of its share, the two display boxes, and its menus through their panels.
#include "tracking/windows/wnd_eval_results.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QImage>
#include <QMouseEvent>
#include <QTableWidget>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "controller/windows/norvex_fixture.h"
#include "core/windows/file_chooser.h"
#include "registered_window.h"
#include "support/file_bytes.h"
#include "support/recording_message_box.h"
#include "support/test_paths.h"
#include "tracking/windows/view_eval_result.h"
#include "ui/my_menu_item.h"
#include "ui/windows/my_menu_bar_view.h"

namespace windowtest {
namespace {

// Writes small hand-made sweeps to files, loads them through the window's own menus and checks the
// tables, the drawn cells, the hover text and the exported files. WindowRow builds a row holding a
// single run, so each row has one coloured cell to look for. AnswerPanels queues the paths that
// the file panels will return, and Choose then triggers the menu actions, so both must follow the
// same order. Colours are read from a grab of the whole window and compared with those the graph
// control computes.
EvalTargetSize WindowRow(double snr, int sens, int gran, double pct, double ms) {
  EvalTargetSize row;
  row.FWHM = 3;
  row.SNR = snr;
  row.FWHM_Pixels = 1;
  EVAL_THRESHOLD_RESULT run{};
  run.FWHM = 3;
  run.SNR = snr;
  run.FWHM_Pixels = 1;
  run.Sensitivity = sens;
  run.Granularity = gran;
  run.PctDetected = pct;
  run.TimeMs = ms;
  row.runs.push_back(run);
  return row;
}

// The pixel of the grabbed window at the middle of the graph cell (column, row).
QColor GrabbedCell(WndEvalResults& wnd, const QImage& grab, int column, int row) {
  // Cells are 16 pixels square and start at (60, 40) in the view; the added 8 reaches the middle
  // of a cell. Column 10, row 16 gives (228, 304), which mapTo then converts to window
  // coordinates, because the grab shows the whole window.
  const QPoint at = wnd.viewEvalResult()->mapTo(wnd.window(), QPoint(60 + 16 * column + 8, 40 + 16 * row + 8));
  return grab.pixelColor(at);
}

bool SameColour(const QColor& c, uint32_t packed) {
  // The packed colour holds red in the lowest byte, then green, then blue, so 0x0000ff is pure
  // red. A difference of up to 2 in each channel is accepted.
  const int r = packed & 0xff, g = (packed >> 8) & 0xff, b = (packed >> 16) & 0xff;
  return std::abs(c.red() - r) <= 2 && std::abs(c.green() - g) <= 2 && std::abs(c.blue() - b) <= 2;
}

class EvalResultsWindowTest : public NorvexTest {
 protected:
  void TearDown() override {
    // The runner is set through a static call and captures this fixture, so it has to be removed
    // before the fixture is destroyed.
    FileChooser::setPanelRunner({});
    NorvexTest::TearDown();
  }
  std::unique_ptr<WndEvalResults> MakeWindow() {
    return MakeRegisteredWindow<WndEvalResults>(norvex(), "WndEvalResults");
  }
  // The next panels answer with these paths, one each.
  void AnswerPanels(std::vector<std::string> paths) {
    answers_ = std::move(paths);
    FileChooser::setPanelRunner([this](const FileChooserPanel& panel) -> std::optional<std::vector<std::string>> {
      // The title is recorded before the queue is looked at, so panels_ also lists panels that end
      // up cancelled. An empty queue answers nullopt, which stands for Cancel.
      panels_.push_back(panel.title);
      if (answers_.empty()) return std::nullopt;
      std::string path = answers_.front();
      answers_.erase(answers_.begin());
      return std::vector<std::string>{path};
    });
  }
  static void Choose(WndEvalResults& wnd, const std::string& action) {
    MyMenuItem* item = wnd.viewMenuBar()->getMenuItemWithSelector(action);
    // A failed ASSERT leaves this helper but not the calling test, and it requires the helper to
    // return void.
    ASSERT_NE(item, nullptr) << action;
    wnd.performMenuAction(item->getAction());
  }

  testsupport::TempDir dir_;
  // Lives as long as the fixture, so the alert counts run through all the steps of a test.
  testsupport::RecordingMessageBox alerts_;
  std::vector<std::string> answers_;
  std::vector<std::string> panels_;
};

TEST_F(EvalResultsWindowTest, LoadedRowsShowAndTheSelectedRunIsDrawnInItsCell) {
  std::unique_ptr<WndEvalResults> wnd = MakeWindow();
  ASSERT_NE(wnd, nullptr);
  EXPECT_EQ(wnd->tableResults()->rowCount(), 0) << "no sweep has run";
  EXPECT_EQ(wnd->window()->frameAutosaveName(), "autosave_wnd_eval_results");
  EXPECT_TRUE(wnd->chkDetection()->isChecked());
  EXPECT_FALSE(wnd->chkTimeFactor()->isChecked());

  EvalResultSet set;
  // Start 100 and end 160 give the 60 expected in the first metadata row.
  set.metadata.StartTime = 100;
  set.metadata.EndTime = 160;
  set.metadata.HasInfo = 1;
  set.metadata.Iterations = 2;
  set.rows = {WindowRow(1, 50, 20, 12, 400), WindowRow(8, 50, 20, 97, 100)};
  const std::string file = (dir_ / "sweep.dat").string();
  ASSERT_TRUE(WriteEvalResultFile(file, set));
  AnswerPanels({file});
  Choose(*wnd, "onFileLoad");
  EXPECT_EQ(panels_, std::vector<std::string>{"Data Files"});
  ASSERT_EQ(wnd->tableResults()->rowCount(), 2);
  EXPECT_EQ(wnd->tableResults()->item(0, 2)->text().toStdString(), "1.00");
  EXPECT_EQ(wnd->tableResults()->item(1, 2)->text().toStdString(), "8.00");
  // Column 4 shows dashes as long as no second result file has been loaded for comparison.
  EXPECT_EQ(wnd->tableResults()->item(1, 4)->text().toStdString(), "---");
  ASSERT_EQ(wnd->tableMetadata()->rowCount(), 2);
  EXPECT_EQ(wnd->tableMetadata()->item(0, 1)->text().toStdString(), "60");

  wnd->tableResults()->selectRow(1);
  EXPECT_EQ(wnd->viewEvalResult()->graph()->GetTitle(), "Detection of FWHM=3.00, SNR=8.00");
  // Sensitivity 50 and granularity 20: column 10, row 16.
  QImage grab = GrabWindowToPng(*wnd, (dir_ / "eval_results.png").string());
  ASSERT_FALSE(grab.isNull());
  EXPECT_TRUE(SameColour(GrabbedCell(*wnd, grab, 10, 16), CMyEvalResultCtrl::DetectionColor(97)));
  // The cell to the left has no run and must keep the empty colour, so a drawing shifted by one
  // column would be noticed.
  EXPECT_TRUE(SameColour(GrabbedCell(*wnd, grab, 9, 16), CMyEvalResultCtrl::kEmptyCellColor));

  // The pointer over the view hovers the cell under it.
  const struct {
    // The first two points test the left edge: x = 60 is in column 0, while x = 59 is outside the
    // grid and gives -1. The third has x = 222, and (222 - 60) / 16 gives column 10.
    QPointF at;
    int column;
  } moves[] = {{QPointF(60, 40), 0}, {QPointF(59, 40), -1}, {QPointF(60 + 16 * 10 + 2, 40 + 16 * 16 + 2), 10}};
  for (const auto& m : moves) {
    QMouseEvent move(QEvent::MouseMove, m.at, wnd->viewEvalResult()->mapToGlobal(m.at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(wnd->viewEvalResult(), &move);
    EXPECT_EQ(wnd->viewEvalResult()->graph()->HoverColumn(), m.column) << m.at.x();
  }
  // The last move left the pointer on the cell that holds the selected row's run, so the text
  // describes that run.
  EXPECT_EQ(wnd->viewEvalResult()->graph()->HoverText(), "[S=50,G=20,D=97%,T=100ms (1.0X)]");

  // The two display boxes exclude each other: checking one clears the other, in both directions.
  wnd->chkTimeFactor()->click();
  EXPECT_FALSE(wnd->chkDetection()->isChecked());
  EXPECT_TRUE(wnd->chkTimeFactor()->isChecked());
  wnd->tableResults()->selectRow(0);
  grab = GrabWindowToPng(*wnd, (dir_ / "eval_results_time.png").string());
  // This row's run takes 400 ms and the other row's 100 ms, yet the factor expected is 1.0: times
  // are compared within the selected row, where a single run is its own reference.
  EXPECT_TRUE(SameColour(GrabbedCell(*wnd, grab, 10, 16), CMyEvalResultCtrl::TimeFactorColor(1.0)));
  wnd->chkDetection()->click();
  EXPECT_TRUE(wnd->chkDetection()->isChecked());
  EXPECT_FALSE(wnd->chkTimeFactor()->isChecked());
  EXPECT_EQ(alerts_.Count(), 0u);
  wnd->doClose();
}

TEST_F(EvalResultsWindowTest, MenusCompareExportAndSaveThroughTheirPanels) {
  std::unique_ptr<WndEvalResults> wnd = MakeWindow();
  ASSERT_NE(wnd, nullptr);
  EvalResultSet mine, other;
  mine.rows = {WindowRow(1, 50, 20, 12, 400), WindowRow(8, 50, 20, 97, 100)};
  // SNR 8.0005 must still be matched with the 8 of the second row, so the comparison allows a
  // small difference. The first row, with SNR 1, finds no partner.
  other.rows = {WindowRow(8.0005, 50, 20, 90, 100)};
  other.rows[0].Mag = 0.5;
  const std::string minePath = (dir_ / "mine.dat").string(), otherPath = (dir_ / "other.dat").string();
  ASSERT_TRUE(WriteEvalResultFile(minePath, mine));
  ASSERT_TRUE(WriteEvalResultFile(otherPath, other));
  const std::string csv = (dir_ / "out.csv").string(), saved = (dir_ / "saved.dat").string();
  // One path for each panel, in the order of the menu choices below: load, compare, export, save.
  AnswerPanels({minePath, otherPath, csv, saved});
  Choose(*wnd, "onFileLoad");
  Choose(*wnd, "onAnalysisCompare");
  EXPECT_EQ(wnd->tableResults()->item(0, 4)->text().toStdString(), "---");
  // The compared file's Mag comes first, then the difference from it in brackets: the loaded row
  // was left at its default, which lies 0.50 below.
  EXPECT_EQ(wnd->tableResults()->item(1, 4)->text().toStdString(), "0.50 (-0.50)");
  Choose(*wnd, "onFileExportCsv");
  EXPECT_EQ(testsupport::ReadBinaryFile(csv), FormatEvalResultsCsv(mine.rows));
  Choose(*wnd, "onFileSave");
  // Saving ends the comparison, so the column returns to dashes.
  EXPECT_EQ(wnd->tableResults()->item(1, 4)->text().toStdString(), "---");
  // The saved file equals the one loaded first, byte for byte, so nothing from the compared file
  // has entered the window's own rows.
  EXPECT_EQ(testsupport::ReadBytes(saved), testsupport::ReadBytes(minePath));
  EXPECT_EQ(panels_, (std::vector<std::string>{"Data Files", "Data Files", "CSV files", "Data Files"}));
  // Export and save each report success; load and compare show no message.
  ASSERT_EQ(alerts_.Count(), 2u);
  EXPECT_EQ(alerts_.Alerts()[0].request.text, "Export OK");
  EXPECT_EQ(alerts_.Alerts()[1].request.text, "Save OK");

  // A cancelled panel does nothing.
  Choose(*wnd, "onFileLoad");
  // The four queued paths are used up, so this panel returned nullopt; the rows and the alert
  // count must stay as they were.
  EXPECT_EQ(wnd->tableResults()->rowCount(), 2);
  EXPECT_EQ(alerts_.Count(), 2u);
  wnd->doClose();
}

}  // namespace
}  // namespace windowtest
