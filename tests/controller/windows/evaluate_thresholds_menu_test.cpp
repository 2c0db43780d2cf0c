// Action > Evaluate Thresholds with the real main object offscreen, over the first six frames of
// the sample field (copied to a temporary folder): the settings window opens with the default
// speed of the set, Start runs a two-loop sweep to its end while the progress window counts the
// loops, and the sweep leaves a record per loop.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QThread>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "controller/app_core.h"
#include "controller/windows/main_menu.h"
#include "controller/windows/menu_bar_items.h"
#include "controller/windows/norvex_fixture.h"
#include "image/image_file_adder.h"
#include "image/image_manager_dlg.h"
#include "support/recording_message_box.h"
#include "support/scoped_compute_host.h"
#include "support/test_paths.h"
#include "tracking/eval_thresholds.h"
#include "core/windows/file_chooser.h"
#include "tracking/eval_result_file.h"
#include "tracking/my_eval_result_ctrl.h"
#include "tracking/windows/view_eval_result.h"
#include "tracking/windows/wnd_eval_results.h"
#include "tracking/windows/wnd_eval_thresholds.h"
#include "tracking/windows/wnd_progress_eval_thresholds.h"

namespace windowtest {
namespace {

namespace fs = std::filesystem;

fs::path EvalSampleDir() { return testsupport::FixtureDir().parent_path().parent_path() / "samples"; }

class EvaluateThresholdsMenuTest : public NorvexTest {
 protected:
  void SetUp() override {
    NorvexTest::SetUp();
    menuBar_ = std::make_unique<QMenuBar>();
    QAction* cluster = BuildMainMenu(menuBar_.get(), norvex());
    norvex().setMainMenu(menuBar_.get(), cluster);
    std::vector<std::string> frames;
    for (int k = 0; k < 6; ++k) {
      const std::string name = "frame00" + std::to_string(k) + ".fit";
      // Working on copies keeps anything a run might write beside its frames out of the sample
      // folder.
      fs::copy_file(EvalSampleDir() / "demofield" / name, dir_ / name);
      frames.push_back((dir_ / name).string());
    }
    EnterFiles(*core().GetImageManagerDlg(), frames);
    core().GetSettingsTracker().allowFewImages = 1;  // six frames are enough
  }
  void TearDown() override {
    // A test that stopped at a failed assertion can leave a sweep running. It has to end, along
    // with jobs that still read the frames, before the main object and the temporary folder go.
    WaitUntil([&] { return !core().GetEvalThresholds()->IsRunning() && core().GetBusyText().empty(); }, 120);
    Flush();
    // The menu was built on the main object, so it is released while that object still exists.
    menuBar_.reset();
    // The panel runner is shared by the whole process, and the one set by a test refers to that
    // test's local variables, so it must not outlive the test.
    FileChooser::setPanelRunner({});
    NorvexTest::TearDown();
  }
  static bool WaitUntil(const std::function<bool()>& done, double seconds) {
    // One round sleeps 10 ms, so there are 100 rounds to the second. Event handling comes on top:
    // 600 seconds means 60000 rounds and at least ten minutes before the wait gives up.
    const int rounds = static_cast<int>(seconds * 100);
    for (int i = 0; i < rounds && !done(); ++i) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
      // Gives up the processor between rounds, which leaves it to the threads of the sweep.
      QThread::msleep(10);
    }
    return done();
  }

  // SNR 1 and 8 at sensitivity 0 and granularity 20: two loops.
  static void SetTwoLoopFields(WndEvalThresholds& settings) {
    // SNR goes from 1 to 8 in steps of 7, which gives 1 and 8, as the next value, 15, is past the
    // end. The other ranges start and end on the same value, so they add no further loops: 2 x 1 x
    // 1 = 2.
    const std::vector<std::pair<int, const char*>> fields = {{3, "1"}, {4, "8"}, {5, "7"}, {6, "0"},
                                                             {7, "0"}, {9, "20"}, {10, "20"}};
    for (const auto& [index, text] : fields) settings.field(index)->setText(text);
  }
  bool SweepEnded() {
    // Not running is also true before the start, so the run info has to show that a sweep took
    // place.
    return core().GetEvalThresholds()->GetRunInfo().HasInfo != 0 && !core().GetEvalThresholds()->IsRunning();
  }

  testsupport::TempDir dir_;
  testsupport::ScopedComputeHost compute_{GPU_BACKEND_NONE, -1};
  testsupport::RecordingMessageBox alerts_;
  std::unique_ptr<QMenuBar> menuBar_;
};

TEST_F(EvaluateThresholdsMenuTest, StartRunsATwoLoopSweepWhileTheProgressWindowCountsTheLoops) {
  QAction* item = FindMenuItem(*menuBar_, "Action", "Evaluate Thresholds");
  ASSERT_NE(item, nullptr);
  item->trigger();
  Flush();
  ASSERT_EQ(alerts_.Count(), 0u);
  auto* settings = dynamic_cast<WndEvalThresholds*>(norvex().getWindow("WndEvalThresholds"));
  ASSERT_NE(settings, nullptr) << "the menu item opens the settings window";
  // One pixel per 30 s exposure at 1.5 arcseconds per pixel.
  EXPECT_EQ(settings->field(12)->text().toStdString(), "3.00");
  SetTwoLoopFields(*settings);
  const std::string settingsPng = (dir_ / "eval_thresholds_start.png").string();
  EXPECT_FALSE(GrabWindowToPng(*settings, settingsPng).isNull());

  // The progress window's lines as they show, and one grab of it while the sweep runs.
  std::vector<std::string> lines;
  bool grabbed = false;
  const std::string progressPng = (dir_ / "progress_eval_thresholds.png").string();
  auto watch = [&] {
    // Looked up anew on every round, because the window exists only while the sweep runs and a
    // kept pointer would dangle once it closes.
    auto* progress = dynamic_cast<WndProgressEvalThresholds*>(norvex().getWindow("WndProgressEvalThresholds"));
    if (progress == nullptr || progress->txtProgress() == nullptr) return;
    const std::string text = progress->txtProgress()->text().toStdString();
    // A text is kept only when it differs from the one before, so the number of polls does not
    // affect the list.
    if (!text.empty() && (lines.empty() || lines.back() != text)) lines.push_back(text);
    // A grab that comes back null leaves the flag false, and the next round tries again.
    if (!grabbed && !text.empty()) grabbed = !GrabWindowToPng(*progress, progressPng).isNull();
  };
  settings->btnStart()->click();
  const bool ended = WaitUntil(
      [&] {
        watch();
        return SweepEnded();
      },
      600);
  ASSERT_TRUE(ended) << "the sweep ends";
  Flush();

  EXPECT_EQ(alerts_.Count(), 0u);
  // The percentage is finished loops over all loops: 0/2 is 0.0 and 1/2 is 50.0. No line for 2/2
  // is expected, as the window closes at the end of the sweep.
  const std::vector<std::string> expected = {"Processing [0/2]... 0.0% complete", "Processing [1/2]... 50.0% complete"};
  EXPECT_EQ(lines, expected);
  EXPECT_TRUE(grabbed);
  EXPECT_EQ(norvex().getWindow("WndProgressEvalThresholds"), nullptr) << "closed when the sweep ends";
  EXPECT_NE(norvex().getWindow("WndEvalResults"), nullptr);
  const std::vector<EVAL_THRESHOLD_RESULT>& results = core().GetEvalThresholds()->GetResults();
  ASSERT_EQ(results.size(), 2u);
  EXPECT_EQ(results[0].SNR, 1.0);
  EXPECT_EQ(results[1].SNR, 8.0);
  EXPECT_GT(results[1].PctDetected, 0.0);
  // A brighter object must be found at least as often as a faint one; equal shares are allowed.
  EXPECT_GE(results[1].PctDetected, results[0].PctDetected);
}

TEST_F(EvaluateThresholdsMenuTest, TheSweepEndsInTheResultsWindowWhichSavesAndReopensFromTheMenu) {
  FindMenuItem(*menuBar_, "Action", "Evaluate Thresholds")->trigger();
  Flush();
  auto* settings = dynamic_cast<WndEvalThresholds*>(norvex().getWindow("WndEvalThresholds"));
  ASSERT_NE(settings, nullptr);
  SetTwoLoopFields(*settings);
  settings->btnStart()->click();
  ASSERT_TRUE(WaitUntil([&] { return SweepEnded(); }, 600)) << "the sweep ends";
  Flush();

  auto* results = dynamic_cast<WndEvalResults*>(norvex().getWindow("WndEvalResults"));
  ASSERT_NE(results, nullptr) << "the end of the sweep opens the results window";
  QTableWidget* table = results->tableResults();
  // The rows follow the order of the loops, and column 2 shows the SNR with two decimals.
  ASSERT_EQ(table->rowCount(), 2);
  EXPECT_EQ(table->item(0, 2)->text().toStdString(), "1.00");
  EXPECT_EQ(table->item(1, 2)->text().toStdString(), "8.00");
  EXPECT_EQ(results->tableMetadata()->item(1, 1)->text().toStdString(), "2") << "iterations";

  // The SNR 8 run (sensitivity 0, granularity 20) lies in column 0, row 16, in the colour of its share.
  table->selectRow(1);
  const QImage grab = GrabWindowToPng(*results, (dir_ / "eval_results_sweep.png").string());
  ASSERT_FALSE(grab.isNull());
  const double share = core().GetEvalThresholds()->GetResults()[1].PctDetected;
  const uint32_t packed = CMyEvalResultCtrl::DetectionColor(share);
  // The grid starts at (60, 40) in the view and its cells are 16 pixels wide and high. Column 0,
  // row 16 has its centre at x = 60 + 8 = 68 and y = 40 + 256 + 8 = 304. The point is then mapped
  // to the window, because the grab covers the whole window.
  const QColor cell = grab.pixelColor(results->viewEvalResult()->mapTo(results->window(), QPoint(60 + 8, 40 + 16 * 16 + 8)));
  // Red is in the lowest byte here and blue in the third. The tolerance of 2 absorbs small
  // differences from drawing.
  EXPECT_NEAR(cell.red(), static_cast<int>(packed & 0xff), 2) << share;
  EXPECT_NEAR(cell.green(), static_cast<int>((packed >> 8) & 0xff), 2) << share;
  EXPECT_NEAR(cell.blue(), static_cast<int>((packed >> 16) & 0xff), 2) << share;

  // Saved, then opened again from File > Threshold Analysis and loaded from the saved file.
  const std::string saved = (dir_ / "sweep_results.dat").string();
  // Answers every file panel with the same path, so the save and the later load use one file and
  // no dialog opens.
  FileChooser::setPanelRunner(
      [&](const FileChooserPanel&) { return std::optional<std::vector<std::string>>(std::vector<std::string>{saved}); });
  results->performMenuAction("onFileSave");
  ASSERT_EQ(alerts_.Count(), 1u);
  EXPECT_EQ(alerts_.Alerts()[0].request.text, "Save OK");
  // After this the old results pointer must not be used; it is fetched again below, once the menu
  // item has created a new window.
  norvex().releaseWindowControllerByKey("WndEvalResults", nullptr);
  Flush();
  FindMenuItem(*menuBar_, "File", "Threshold Analysis")->trigger();
  Flush();
  results = dynamic_cast<WndEvalResults*>(norvex().getWindow("WndEvalResults"));
  ASSERT_NE(results, nullptr) << "the menu item opens the results window";
  results->performMenuAction("onFileLoad");
  ASSERT_EQ(results->tableResults()->rowCount(), 2);
  EXPECT_EQ(results->tableResults()->item(1, 2)->text().toStdString(), "8.00");
  EvalResultSet reread;
  ASSERT_EQ(ReadEvalResultFile(saved, reread), EvalResultFileStatus::kOk);
  ASSERT_EQ(reread.rows.size(), 2u);
  // Compared for exact equality with the share taken before saving, so the file must keep the
  // number without rounding.
  EXPECT_EQ(reread.rows[1].runs[0].PctDetected, share);
  EXPECT_EQ(reread.metadata.Iterations, 2);
  // Still the one alert from the save: loading the file raised none.
  EXPECT_EQ(alerts_.Count(), 1u);
}

}  // namespace
}  // namespace windowtest
