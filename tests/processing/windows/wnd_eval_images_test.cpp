// The image-evaluation windows as the program opens them: the settings window from Action >
// "Evaluate Images" with a foreign file, the abort boxes and OK on an empty list; then OK over the
// twelve sample frames, the report and graph it opens, a graph menu choice, the CSV export read
// back by python's csv module, and the report's flags and selection in the image list.
#include "processing/windows/wnd_eval_images.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTextBrowser>
#include <algorithm>
#include <cstring>
#include <fstream>
#include <vector>

#include "astrometry/settings_starcatalog.h"
#include "core/app_data_paths.h"
#include "core/windows/file_chooser.h"
#include "core/windows/my_text_view.h"
#include "image/img_mgr_entry.h"
#include "processing/eval_images_engine.h"
#include "processing/eval_images_graph.h"
#include "processing/eval_images_report_dlg.h"
#include "processing/windows/demofield_frames_test.h"
#include "processing/windows/view_graph_eval_img.h"
#include "processing/windows/wnd_eval_images_graph.h"
#include "processing/windows/wnd_eval_images_report.h"
#include "support/catalog_field.h"
#include "support/file_bytes.h"
#include "support/python_reference.h"
#include "ui/windows/my_menu_bar_view.h"
#include "ui/windows/my_table_view.h"

namespace windowtest {
namespace {

namespace fs = std::filesystem;

class EvalImagesWindowTest : public DemofieldFramesTest {
 protected:
  // Null stands for a window that did not open or has another class; both tests assert on it
  // before use.
  WndEvalImages* OpenSettings() {
    Choose("Action", "Evaluate Images");
    return dynamic_cast<WndEvalImages*>(norvex().getWindow("WndEvalImages"));
  }
};

TEST_F(EvalImagesWindowTest, SettingsWindowShowsTheDefaultsGreysTheAbortBoxesAndTellsAnEmptyList) {
  // A file under 0x20000 with other thresholds is ignored.
  std::vector<uint8_t> foreign(124, 0);
  const uint32_t old = 0x20000;
  std::memcpy(foreign.data(), &old, 4);
  const double nine = 9;
  // The double starts at offset 4, which is not aligned for its type, so it is copied bytewise
  // instead of written through a pointer. Its value 9 appears among none of the expected texts, so
  // a file wrongly accepted would show.
  std::memcpy(foreign.data() + 4, &nine, 8);
  testsupport::WriteBytes(BuildSettingsFilePath("settings_eval_images.dat", false), foreign);
  ListFrames(0);
  WndEvalImages* wnd = OpenSettings();
  ASSERT_NE(wnd, nullptr) << "a real window, not a placeholder";
  // Follows the order of EvalImagesField. The loop below indexes it up to kEvalImagesFieldCount,
  // so a new field needs an entry here too, or the read runs past the seven texts.
  const std::vector<std::string> shown = {"1.20", "1.80", "60", "25", "0.50", "1.10", "10.00"};
  for (int i = 0; i < kEvalImagesFieldCount; ++i) {
    EXPECT_EQ(wnd->field(static_cast<EvalImagesField>(i))->text().toStdString(), shown[static_cast<size_t>(i)]);
  }
  // One click switches the main box off. The three boxes under it turn grey but keep their ticks,
  // which is why the stored record later has Allow_Abort 0 and Abort_SM still 1.
  wnd->check(EvalImagesCheck::kAbort)->click();
  for (EvalImagesCheck c : {EvalImagesCheck::kAbortPS, EvalImagesCheck::kAbortSM, EvalImagesCheck::kAbortIS}) {
    EXPECT_FALSE(wnd->check(c)->isEnabled());
    EXPECT_TRUE(wnd->check(c)->isChecked());
  }
  EXPECT_FALSE(GrabWindowToPng(*wnd, (dir_ / "eval_settings.png").string()).isNull());
  // Text that is no number is not refused: OK goes through and the field is stored as 0.
  wnd->field(EvalImagesField::kT2_SM)->setText("abc");
  wnd->btnOK()->click();
  Flush();
  EXPECT_EQ(norvex().getWindow("WndEvalImages"), nullptr) << "closed after the notice";
  // The count is fatal because the next check indexes the first alert. Exactly one also shows that
  // the "abc" field raised no notice of its own.
  ASSERT_EQ(alerts_.Count(), 1u);
  EXPECT_EQ(alerts_.Alerts()[0].request.caption, "Info");
  EXPECT_TRUE(core().GetBusyText().empty()) << "no run";
  SETTINGS_EVAL_IMAGES stored;
  ASSERT_TRUE(LoadEvalImagesSettings(&stored));
  EXPECT_EQ(stored.T2_SM, 0);
  EXPECT_EQ(stored.Allow_Abort, 0);
  EXPECT_EQ(stored.Abort_SM, 1);
}

TEST_F(EvalImagesWindowTest, OkEvaluatesTheTwelveSampleFramesIntoReportAndGraph) {
  SETTINGS_STARCATALOG catalog = testsupport::CatalogTestSettings(
      kCatalogKindEDR3, false, (testsupport::SamplesDir() / "catalog" / "gaia_edr3").string());
  // Changed in the record before it is written; the run started below works with the stored
  // settings.
  catalog.invalidatePlateSolutionOff = 1;
  ASSERT_TRUE(WriteStarCatalogSettings(catalog));
  ListFrames(12);
  WndEvalImages* settings = OpenSettings();
  ASSERT_NE(settings, nullptr);
  settings->btnOK()->click();
  Flush();
  EXPECT_FALSE(core().GetBusyText().empty()) << "the run started";

  // The run opens the report once the catalogue is loaded.
  WndEvalImagesReport* report = nullptr;
  // The window does not exist yet when the wait begins, so each poll looks it up again and tests
  // for null before asking for rows. Fourteen rows are twelve frames plus "Stacked" and "Summary",
  // so a half-filled table does not end the wait.
  ASSERT_TRUE(PumpUntil(
      [&] {
        report = dynamic_cast<WndEvalImagesReport*>(norvex().getWindow("WndEvalImagesReport"));
        return report != nullptr && report->tableImages()->rowCount() == 14;
      },
      120))
      << (alerts_.Count() ? alerts_.Alerts()[0].request.text : "");
  // The engine still saves the first image after handing on the summary.
  ASSERT_TRUE(PumpUntil([&] { return !core().GetEvalImagesEngine().IsRunning(); }, 60));
  WaitIdle();
  MyTableView* table = report->tableImages();
  // Rows count from 0 but the frames from 1: row 0 shows "1" and row 11 shows "12". The two extra
  // rows follow at 12 and 13.
  EXPECT_EQ(table->item(0, 0)->text().toStdString(), "1");
  EXPECT_EQ(table->item(11, 0)->text().toStdString(), "12");
  EXPECT_EQ(table->item(12, 0)->text().toStdString(), "Stacked");
  EXPECT_EQ(table->item(13, 0)->text().toStdString(), "Summary");
  EXPECT_EQ(table->item(0, 13)->text().toStdString(), "0.00") << "the first image shows no shift";
  EXPECT_NE(table->item(5, 4)->background().color(), QColor()) << "match cells are coloured";
  EXPECT_NE(report->txtOutput()->text().find("Stack limiting magnitude: "), std::string::npos);

  // The graph: the records' twelve FWHM values, the median line between the sixth and seventh.
  auto* graphWnd = dynamic_cast<WndEvalImagesGraph*>(norvex().getWindow("WndEvalImagesGraph"));
  ASSERT_NE(graphWnd, nullptr);
  EvalImagesGraph* graph = graphWnd->graphEvalImg()->getGraphEvalImgCtrl();
  const auto& records = report->getDlgEvalImagesReport()->Results();
  // Both sizes are fatal checks, since the loop below indexes records and points together. The
  // first twelve records are the frames, in table order.
  ASSERT_EQ(records.size(), 14u);
  ASSERT_EQ(graph->Points().size(), 12u);
  std::vector<double> fwhm;
  for (size_t i = 0; i < 12; ++i) {
    EXPECT_EQ(graph->Points()[i].x, static_cast<double>(i + 1));
    // Compared without a tolerance: the graph has to pass on the record's value unchanged.
    EXPECT_EQ(graph->Points()[i].y, records[i]->total.medianFwhm);
    fwhm.push_back(records[i]->total.medianFwhm);
  }
  std::sort(fwhm.begin(), fwhm.end());
  // With twelve sorted values the median lies between indexes 5 and 6. The bounds are inclusive,
  // so equal middle values pass, and the test does not fix how the graph picks a value between
  // them.
  EXPECT_GE(graph->LineIntercept(), fwhm[5]);
  EXPECT_LE(graph->LineIntercept(), fwhm[6]);
  // Draws at once instead of waiting for a paint event, so DrawnPoints can be read on the next
  // line.
  graphWnd->graphEvalImg()->renderNow();
  EXPECT_EQ(graph->DrawnPoints().size(), 12u);

  // A menu choice: one tick per submenu, the plot follows.
  MyMenuItem* snr = graphWnd->viewMenuBar()->getMenuItemWithSelector("onPropertySNR");
  ASSERT_NE(snr, nullptr);
  // Stops here if the item is disabled, as the label and tick checks would then mean nothing.
  ASSERT_TRUE(snr->invokeIfEnabled());
  EXPECT_EQ(graph->YLabel(), "SNR");
  for (const auto& submenu : graphWnd->viewMenuBar()->submenus()) {
    // The other submenus each hold one current choice, so exactly one tick is expected in each;
    // "File" holds commands and is left out.
    if (submenu->getTitle() == "File") continue;
    int ticks = 0;
    for (const auto& item : submenu->getMenuItems()) ticks += item->isChecked() ? 1 : 0;
    EXPECT_EQ(ticks, 1) << submenu->getTitle();
  }
  EXPECT_TRUE(snr->isChecked());
  EXPECT_FALSE(GrabWindowToPng(*report, (dir_ / "eval_report.png").string()).isNull());
  EXPECT_FALSE(GrabWindowToPng(*graphWnd, (dir_ / "eval_graph.png").string()).isNull());

  // Export to CSV, answered "Yes": the desktop is handed the file's URL.
  const fs::path csv = dir_ / "eval.csv";
  // Answers the save panel with the path in csv, so no dialog waits for a user. The lambda refers
  // to a local of this test and is therefore removed again after the export.
  FileChooser::setPanelRunner([&](const FileChooserPanel&) {
    return std::optional<std::vector<std::string>>(std::vector<std::string>{csv.string()});
  });
  QTextBrowser opened;
  // QDesktopServices calls setSource on the browser for file URLs, so no outside program starts
  // and the URL can be read back from source().
  QDesktopServices::setUrlHandler("file", &opened, "setSource");
  // Queued before the export, because the question is asked while the menu action is still
  // running. Answer 0 is the "Yes" button.
  alerts_.QueueAnswers({0});
  graphWnd->viewMenuBar()->getMenuItemWithSelector("onFileExportCSV")->invokeIfEnabled();
  // The handler points at a local object and must be gone before that object is destroyed.
  QDesktopServices::unsetUrlHandler("file");
  FileChooser::setPanelRunner({});
  ASSERT_GE(alerts_.Count(), 1u);
  EXPECT_EQ(alerts_.Alerts().back().request.caption, "Success");
  EXPECT_EQ(opened.source(), QUrl::fromLocalFile(QString::fromStdString(csv.string())));
  const fs::path script = dir_ / "count_rows.py";
  // The stream is a temporary, closed at the end of the statement, so the script is complete on
  // disk before python runs it. It prints data rows without the header, columns, and the first
  // cell of the first and last data row.
  std::ofstream(script) << "import csv, sys\n"
                           "rows = list(csv.reader(open(sys.argv[1], newline='')))\n"
                           "print(len(rows) - 1, len(rows[0]), rows[1][0], rows[-1][0])\n";
  const platform::ChildResult py = testsupport::RunPythonScript(script, {csv.string()});
  ASSERT_TRUE(py.exited && py.exitStatus == 0) << py.err;
  // Twelve rows of 16 columns, running from image 1 to image 12: the "Stacked" and "Summary" rows
  // of the report are not exported.
  EXPECT_EQ(testsupport::NumbersOf(py.out), (std::vector<double>{12, 16, 1, 12}));

  // Flag for Removal on two rows; the stacked row selects nothing in the image list.
  table->clearSelection();
  table->selectRow(2);
  // Switched only now so that selecting row 4 adds to row 2 instead of replacing it.
  table->setSelectionMode(QAbstractItemView::MultiSelection);
  table->selectRow(4);
  Flush();
  EXPECT_EQ(core().GetImageManagerDlg()->GetSelectedRows(), (std::vector<int>{2, 4}));
  report->onContextMenuFlagForRemoval();
  const auto& entries = core().GetImageManagerDlg()->GetEntries();
  // Checks every entry, so a flag set on an unselected image fails as well as one missing from
  // rows 2 or 4.
  for (size_t i = 0; i < entries.size(); ++i) EXPECT_EQ(entries[i]->flags, (i == 2 || i == 4) ? 1 : 0) << i;
  table->clearSelection();
  // The table is still in multi-selection mode, so this row stands alone only because the
  // selection was cleared first. Row 12 has no counterpart among list entries 0 to 11.
  table->selectRow(12);
  Flush();
  EXPECT_TRUE(core().GetImageManagerDlg()->GetSelectedRows().empty());
  // Called while no image is selected in the list, so the flags on entries 2 and 4 must go without
  // regard to the selection.
  report->onContextMenuResetFlagsForAll();
  for (const auto& entry : entries) EXPECT_EQ(entry->flags, 0);
}

}  // namespace
}  // namespace windowtest
