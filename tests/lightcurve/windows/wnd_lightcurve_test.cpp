// The light-curve window in the program, offscreen: opened from the photometry window's Graph menu
// with Eros imported, the raw plot's CSV against the file's triples (python reads the file), its
// ranges and captions, a phased plot refused without a period, the Style and Time Unit items, the
// PNG of the plot and a grab of the window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QTableWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "controller/app_core.h"
#include "controller/orbits/session_planner_host.h"
#include "core/windows/list_table.h"
#include "controller/windows/main_menu.h"
#include "controller/windows/menu_bar_items.h"
#include "controller/windows/norvex_fixture.h"
#include "core/windows/file_chooser.h"
#include "lightcurve/lightcurve_ctrl.h"
#include "lightcurve/lightcurve_dlg.h"
#include "lightcurve/lightcurve_legend.h"
#include "lightcurve/compute_phase.h"
#include "lightcurve/fourier_series.h"
#include "lightcurve/phased_fourier_fit.h"
#include "lightcurve/photometry_dlg.h"
#include "lightcurve/windows/wnd_circumstances.h"
#include "lightcurve/windows/wnd_lc_data_settings.h"
#include "lightcurve/windows/wnd_lc_graph_settings.h"
#include "lightcurve/windows/wnd_lightcurve.h"
#include "lightcurve/windows/wnd_lightcurve_legend_options.h"
#include "lightcurve/windows/wnd_modify_g_value.h"
#include "lightcurve/windows/wnd_photo_measurements.h"
#include "lightcurve/windows/wnd_photometry.h"
#include "lightcurve/windows/view_lightcurve.h"
#include "orbits/windows/wnd_session_planner.h"
#include "support/file_bytes.h"
#include "support/lightcurve_plot_host.h"
#include "support/python_reference.h"
#include "support/recording_message_box.h"
#include "support/test_paths.h"
#include "ui/my_menu_item.h"
#include "../../ui/surface_probe.h"
#include "ui/windows/my_menu_bar_view.h"

namespace windowtest {
namespace {

// A period search window holding one order-2 Fourier fit of the plotted points at a fixed period.
class StandInPeriodSearch : public CWnd, public LightcurvePeriodSearch {
 public:
  // Messages are dropped: the tests read this object through the LightcurvePeriodSearch interface
  // alone and never through the CWnd side.
  void HandleMessage(int, int64_t, int64_t) override {}
  // A solution is reported from the start, so "onDisplayPhased" goes through once a window of this
  // class is open, while the Eros raw-plot test, which opens no period search, gets the "once a
  // period is determined" error.
  bool HasSolution() const override { return true; }
  double GetPeriod() const override { return kPeriod; }
  double GetPhaseShift() const override { return 0; }
  double GetPhaseShiftTime() const override { return 0; }
  // No ready-made curve is offered, so this class gives out model values through
  // ComputeModelValues alone.
  const LcPointList* GetModelCurve() const override { return nullptr; }
  // The points are both input and output: the series is fitted to their own times and magnitudes,
  // then its value at each point's phase goes into aux. If the fit fails the points keep the aux
  // they had. The two helpers take the epoch and the shift in opposite order, FitPhasedSeries with
  // shiftTime first and ComputePhase with epoch first, and swapping them would still compile,
  // since both are doubles.
  void ComputeModelValues(LcPointList* points, double epoch, double shiftTime) override {
    CFourierSeries series;
    if (!FitPhasedSeries(&series, *points, 2, kPeriod, shiftTime, epoch)) return;
    for (LC_POINT& p : *points) p.aux = series.Evaluate(ComputePhase(p.time, epoch, kPeriod, shiftTime));
  }
  // Must equal the order passed to FitPhasedSeries above. The phased test expects the plot to
  // report this 2 as its fit order and hands "2" to the Python reference as well.
  int GetFitOrderUsed() const override { return 2; }
  // This text and the amplitude's come back in the plot's notes, where the phased test expects
  // "Period", nine spaces, then "Amplitude" on the first line.
  std::string FormatPeriodText() const override { return "Period"; }
  std::string FormatAmplitudeText() const override { return "Amplitude"; }
  void SelectTimeUnit(int) override {}
  double GetPeriodUncertainty() const override { return 0; }
  double GetStepSize() const override { return 0; }
  double GetAmplitude() const override { return 0; }
  double GetRmse() const override { return 0; }

  // 0.2196 days is 5.2704 hours. The same constant drives the fit, the phases and the Python
  // reference, so changing it here keeps all three in step.
  static constexpr double kPeriod = 0.2196;  // days
};

// Registered under the name "WndPeriodSearch", this controller is what the program creates when it
// opens the period search. The search object is a member, so it lives exactly as long as its
// window.
class StandInPeriodSearchWindow : public MyWindowController {
 public:
  explicit StandInPeriodSearchWindow(std::string name) : MyWindowController(std::move(name)) {}
  // Gives out the one search object twice, as the window's logic and as the period search
  // interface, with a tag naming that interface.
  WindowLogicRef Logic() const override {
    // Logic() is const but has to hand out mutable pointers, hence the const_cast. The static_cast
    // to LightcurvePeriodSearch is made while the full type is known: that interface is the second
    // base class, so its part of the object need not start at the same address as the CWnd part.
    auto* search = const_cast<StandInPeriodSearch*>(&search_);
    return {search, static_cast<LightcurvePeriodSearch*>(search), WindowLogicTag<LightcurvePeriodSearch>()};
  }

 private:
  StandInPeriodSearch search_;
};

// Each test gets its own program from NorvexTest, with a main menu added, and reaches the
// light-curve window by the route a user takes: main menu, photometry window, ALCDEF import, Graph
// menu. File panels are answered by PanelAnswer and message boxes by alerts_, so no test waits for
// input.
class WndLightcurveTest : public NorvexTest {
 protected:
  // The base class comes first because BuildMainMenu needs the running norvex() to attach its
  // items to.
  void SetUp() override {
    NorvexTest::SetUp();
    menuBar_ = std::make_unique<QMenuBar>();
    norvex().setMainMenu(menuBar_.get(), BuildMainMenu(menuBar_.get(), norvex()));
  }
  // The panel runner is set through a static function and would carry this test's path into the
  // next one, so it is cleared here. The menu bar goes before the base class takes the program
  // down, the reverse of SetUp.
  void TearDown() override {
    FileChooser::setPanelRunner(nullptr);
    menuBar_.reset();
    NorvexTest::TearDown();
  }
  // The photometry window with the ALCDEF file imported through its File menu.
  WndPhotometry* OpenPhotometryWith(const std::filesystem::path& alcdef) {
    QAction* item = FindMenuItem(*menuBar_, "File", "Photometry Analysis");
    if (item == nullptr) return nullptr;
    item->trigger();
    Flush();
    // The cast gives null both when no such window is open and when a window of another class
    // stands under the name; callers turn that null into a test failure.
    auto* wnd = dynamic_cast<WndPhotometry*>(norvex().getWindow("WndPhotometry"));
    if (wnd == nullptr) return nullptr;
    // The answer has to be in place before the import item is invoked, because the item asks for
    // its file while it runs.
    PanelAnswer(alcdef.string());
    wnd->viewMenuBar()->getMenuItemWithSelector("onFileImportALCDEF")->invokeIfEnabled();
    Flush();
    return wnd;
  }
  // The path is captured by value, so the runner outlives the caller's string. It answers every
  // later panel with the same path until it is replaced, which is why tests call this again before
  // each command that asks for a file.
  static void PanelAnswer(const std::string& path) {
    FileChooser::setPanelRunner([path](const FileChooserPanel&) -> std::optional<std::vector<std::string>> {
      return std::vector<std::string>{path};
    });
  }
  // Eros imported and all its sets plotted from the photometry window's Graph menu.
  WndLightcurve* PlotEros() {
    WndPhotometry* photometry = OpenPhotometryWith(testsupport::SharedDataDir() / "alcdef/433_Eros_LCO_2019-01_ALCDEF.txt");
    if (photometry == nullptr) return nullptr;
    photometry->viewMenuBar()->getMenuItemWithSelector("onGraphPlotAll")->invokeIfEnabled();
    Flush();
    return dynamic_cast<WndLightcurve*>(norvex().getWindow("WndLightcurve"));
  }
  // Eros plotted, its window shown and painted twice (the label widths follow the first paint).
  WndLightcurve* ShowEros() {
    WndLightcurve* wnd = PlotEros();
    if (wnd == nullptr) return nullptr;
    wnd->window()->show();
    Flush();
    wnd->viewLightcurve()->renderNow();
    wnd->viewLightcurve()->renderNow();
    return wnd;
  }
  // False means that the item is missing or disabled. True says only that the command ran: a
  // phased plot that ends in an error message also returns true, so tests look at alerts_ or at
  // the resulting state as well.
  static bool Invoke(WndLightcurve& wnd, const char* action) {
    MyMenuItem* item = wnd.viewMenuBar()->getMenuItemWithSelector(action);
    return item != nullptr && item->invokeIfEnabled();
  }
  // A missing item reads as unchecked, the same as an item that is off.
  static bool Checked(WndLightcurve& wnd, const char* action) {
    MyMenuItem* item = wnd.viewMenuBar()->getMenuItemWithSelector(action);
    return item != nullptr && item->isChecked();
  }

  std::unique_ptr<QMenuBar> menuBar_;
  // Records the text of each message box and answers it from the queue filled by QueueAnswers, so
  // an answer other than the default must be queued before the command that asks.
  testsupport::RecordingMessageBox alerts_;
};

TEST_F(WndLightcurveTest, ErosFromTheGraphMenuPlotsRawWritesCsvAndRefusesPhasedPlot) {
  NORVEX_REQUIRE_SHARED_DATA();
  const std::filesystem::path eros = testsupport::SharedDataDir() / "alcdef/433_Eros_LCO_2019-01_ALCDEF.txt";
  WndPhotometry* photometry = OpenPhotometryWith(eros);
  ASSERT_NE(photometry, nullptr);
  ASSERT_EQ(photometry->tableSets()->rowCount(), 9);

  ASSERT_TRUE(photometry->viewMenuBar()->getMenuItemWithSelector("onGraphPlotAll")->invokeIfEnabled());
  Flush();
  auto* wnd = dynamic_cast<WndLightcurve*>(norvex().getWindow("WndLightcurve"));
  ASSERT_NE(wnd, nullptr) << "the light-curve window, not a placeholder";
  CLightcurveDlg* dlg = wnd->getDlgLightcurve();
  ASSERT_NE(dlg, nullptr);
  // The program core and the window must share one dialog object, since other windows reach the
  // light curve through core().
  EXPECT_EQ(core().GetDlgLightcurve(), dlg);
  EXPECT_EQ(wnd->window()->frameAutosaveName(), "autosave_wnd_lightcurve");
  CLightcurveCtrl* ctrl = wnd->GetLightcurveCtrl();
  ASSERT_NE(ctrl, nullptr);
  ASSERT_EQ(ctrl->GetPoints().size(), 215u);
  EXPECT_EQ(ctrl->LegendEntries().size(), 9u);
  EXPECT_TRUE(Checked(*wnd, "onDisplayRaw"));
  EXPECT_FALSE(Checked(*wnd, "onLtcUse")) << "the file carries no object data";

  // Reference: the file's triples sorted by time, and the magnitudes' mid and span.
  const auto reference = testsupport::RunPythonScript(
      testsupport::FixtureDir() / "lightcurve" / "alcdef_sorted_csv.py", {eros.string()});
  ASSERT_TRUE(reference.Succeeded()) << reference.err;
  // The script's output is cut at each newline; text after the last newline would be dropped. This
  // gives 216 lines: 215 points, then one line with the middle and the span of the magnitudes.
  std::vector<std::string> lines;
  {
    std::string text = reference.out, line;
    for (char c : text) {
      if (c == '\n') {
        lines.push_back(line);
        line.clear();
      } else {
        line += c;
      }
    }
  }
  ASSERT_EQ(lines.size(), 216u);
  const std::vector<double> midSpan = testsupport::NumbersOf(lines.back());
  ASSERT_EQ(midSpan.size(), 2u);
  // With the summary line taken off, lines holds just the points, which the CSV comparison below
  // depends on.
  lines.pop_back();
  // The vertical range is the magnitudes' span widened by a tenth and centred on their middle.
  // With a middle of 12.0 and a span of 0.4, half of 1.1 x 0.4 is 0.22, so the axis runs from
  // 11.78 to 12.22.
  EXPECT_NEAR(ctrl->GetYMin(), midSpan[0] - 1.1 * midSpan[1] / 2, 1e-9);
  EXPECT_NEAR(ctrl->GetYMax(), midSpan[0] + 1.1 * midSpan[1] / 2, 1e-9);
  // The text before the first comma is the time. As the lines are sorted by time, the first and
  // last lines give the ends of the horizontal range.
  const std::vector<double> first = testsupport::NumbersOf(lines.front().substr(0, lines.front().find(',')));
  const std::vector<double> last = testsupport::NumbersOf(lines.back().substr(0, lines.back().find(',')));
  EXPECT_NEAR(ctrl->GetXMin(), first[0], 1e-6) << "a span under a day keeps t0..t1";
  EXPECT_NEAR(ctrl->GetXMax(), last[0], 1e-6);
  EXPECT_NEAR(last[0] - first[0], 0.289, 0.001);
  EXPECT_EQ(ctrl->GetYAxisTitle(), "Magnitude (GG)");
  EXPECT_EQ(ctrl->GetTitleText(), "Raw Plot");
  EXPECT_EQ(ctrl->GetXAxisTitle(), "Hours");

  const std::string csv = appData_.File("eros.csv");
  PanelAnswer(csv);
  alerts_.QueueAnswers({1});  // "No": do not open the file
  ASSERT_TRUE(Invoke(*wnd, "onFileSaveCSV"));
  EXPECT_EQ(alerts_.LastAlert(), "Info: CSV file saved OK.\r\nWould you like to open it?");
  // The file is compared byte for byte, so the CRLF line ends, the order by time and the number of
  // decimals all have to match the script's output, not just the values.
  std::string expected = "JD,Mag,MagErr\r\n";
  for (const std::string& line : lines) expected += line + "\r\n";
  EXPECT_EQ(testsupport::ReadBinaryFile(csv), expected);

  // No period search: the phased and split plots are refused and the raw plot stays.
  const size_t before = alerts_.Count();
  ASSERT_TRUE(Invoke(*wnd, "onDisplayPhased"));
  EXPECT_EQ(alerts_.Count(), before + 1);
  EXPECT_EQ(alerts_.LastAlert(),
            "Error: Phased plot can only be shown once a period is determined.\r\nGo to Period->Find Period");
  ASSERT_TRUE(Invoke(*wnd, "onDisplaySplitHalves"));
  EXPECT_EQ(alerts_.LastAlert(),
            "Error: 'Split Halves' plot can only be shown once a period is determined.\r\nGo to Period->Find Period");
  // Plot type 0 is the raw plot and 1 the phased one. A refused command has to leave both the type
  // and the menu's check marks as they were.
  EXPECT_EQ(dlg->GetPlotType(), 0);
  EXPECT_TRUE(Checked(*wnd, "onDisplayRaw"));
  EXPECT_FALSE(Checked(*wnd, "onDisplayPhased"));

  ASSERT_TRUE(Invoke(*wnd, "onLtcUse"));
  // Searching backwards from position 0 can match only at the very start, so this tests the
  // beginning of the message and leaves the rest of its text free.
  EXPECT_EQ(alerts_.LastAlert().rfind("Error: Lighttime correction requires object data.", 0), 0u);
  EXPECT_FALSE(Checked(*wnd, "onLtcUse"));
  ASSERT_TRUE(Invoke(*wnd, "onMagUseHG"));
  EXPECT_EQ(alerts_.LastAlert().rfind("Error: (H-G) correction requires object data.", 0), 0u);
  EXPECT_FALSE(dlg->GetHG());

  // Style > Plain and Time Unit > Minutes: checks, captions and the stored files.
  ASSERT_TRUE(Invoke(*wnd, "onStylePlain"));
  EXPECT_TRUE(Checked(*wnd, "onStylePlain"));
  EXPECT_FALSE(Checked(*wnd, "onStyleClassic"));
  EXPECT_EQ(ctrl->GetStyle(), 2u);
  // The length is given because the expected bytes contain zeros, at which a string built from a
  // plain literal would end.
  EXPECT_EQ(testsupport::ReadBinaryFile(appData_.File("conf_lightcurve.dat")), std::string("\xFF\xFF\x01\x00\x02\x00\x00\x00", 8));
  ASSERT_TRUE(Invoke(*wnd, "onTimeMinutes"));
  EXPECT_TRUE(Checked(*wnd, "onTimeMinutes"));
  EXPECT_FALSE(Checked(*wnd, "onTimeHours"));
  EXPECT_EQ(ctrl->GetXAxisTitle(), "Minutes");
  // The label scale is units per day: 24 x 60 = 1440 for minutes, so a quarter of a day is
  // labelled as 360.
  EXPECT_DOUBLE_EQ(ctrl->GetXLabelScale(), 1440.0);
  const std::string magnitude = testsupport::ReadBinaryFile(appData_.File("settings_lc_magnitude.dat"));
  // The whole size is checked, but only the first twelve bytes are compared with fixed values.
  ASSERT_EQ(magnitude.size(), 68u);
  EXPECT_EQ(magnitude.substr(0, 12), std::string("\x01\x00\x02\x00\x00\x01\x01\x00\x01\x00\x00\x00", 12));

  // The plot's picture: a PNG of the view's size.
  wnd->window()->show();
  Flush();
  const std::string png = appData_.File("plot.png");
  // This replaces the CSV path answered earlier; without it the picture would be written over
  // eros.csv.
  PanelAnswer(png);
  ASSERT_TRUE(Invoke(*wnd, "onFileSavePlot"));
  const QImage picture(QString::fromStdString(png));
  ASSERT_FALSE(picture.isNull());
  EXPECT_EQ(picture.width(), wnd->viewLightcurve()->width());
  EXPECT_EQ(picture.height(), wnd->viewLightcurve()->height());
  EXPECT_FALSE(GrabWindowToPng(*wnd, appData_.File("wnd_lightcurve.png")).isNull());
  // With the variable set to a path, the picture is also kept there for viewing; without it the
  // test leaves nothing outside its own data folder.
  if (const char* keep = std::getenv("NORVEX_KEEP_GRAB")) picture.save(keep);

  // File > Exit closes the window.
  ASSERT_TRUE(Invoke(*wnd, "onFileExit"));
  Flush();
  // Once the window is closed the core must give null rather than a pointer to the old dialog. The
  // local wnd, dlg and ctrl are not used past this point.
  EXPECT_EQ(core().GetDlgLightcurve(), nullptr);
}

TEST_F(WndLightcurveTest, DataSettingsPreviewEachEditCheckOkInOrderAndCancelRestores) {
  NORVEX_REQUIRE_SHARED_DATA();
  WndLightcurve* wnd = PlotEros();
  ASSERT_NE(wnd, nullptr);
  CLightcurveCtrl* ctrl = wnd->GetLightcurveCtrl();
  ASSERT_EQ(ctrl->GetPoints().size(), 215u);

  ASSERT_TRUE(Invoke(*wnd, "onDataSettings"));
  Flush();
  auto* data = dynamic_cast<WndLCDataSettings*>(norvex().getWindow("WndLCDataSettings"));
  ASSERT_NE(data, nullptr) << "the data settings window, not a placeholder";
  EXPECT_EQ(data->window()->frameAutosaveName(), "autosave_wnd_lc_data_settings");
  // These are the defaults of an unwritten settings file: outlier factor 3, up to 3 samples
  // combined, 8 as the largest time difference, outliers excluded and combining off.
  EXPECT_EQ(data->field(LcDataField::kOutlier)->text(), "3.000");
  EXPECT_EQ(data->field(LcDataField::kCombine)->text(), "3");
  EXPECT_EQ(data->field(LcDataField::kMaxDiff)->text(), "8.000");
  EXPECT_TRUE(data->chkExcludeOutliers()->isChecked());
  EXPECT_FALSE(data->chkCombineSamples()->isChecked());

  // Live preview: combining merges points at once; a sample count of 1 leaves every point alone.
  data->chkCombineSamples()->click();
  EXPECT_TRUE(data->chkCombineSamples()->isChecked());
  const size_t combined = ctrl->GetPoints().size();
  EXPECT_LT(combined, 215u);
  // With at most three samples in a combined point, 215 points cannot shrink below 72. The integer
  // division gives 71, so "more than 71" is exactly that lower bound.
  EXPECT_GT(combined, 215u / 3);
  data->field(LcDataField::kCombine)->setText("1");
  // Getting all 215 points back shows that each preview starts again from the measurements and not
  // from the points the previous preview had merged.
  EXPECT_EQ(ctrl->GetPoints().size(), 215u);

  // OK checks in order and stays open on each error.
  data->field(LcDataField::kOutlier)->setText("0");
  data->btnOK()->click();
  EXPECT_EQ(alerts_.LastAlert(), "Error: Please specify an outlier factor.");
  data->field(LcDataField::kOutlier)->setText("3");
  data->btnOK()->click();
  EXPECT_EQ(alerts_.LastAlert(), "Error: Number of samples to combine must be 2 or more.");
  data->field(LcDataField::kCombine)->setText("3");
  data->field(LcDataField::kMaxDiff)->setText("-1");
  data->btnOK()->click();
  EXPECT_EQ(alerts_.LastAlert(), "Error: Max delta time must be 0 or more.");
  Flush();
  // The same pointer means that the window stayed open through all three errors, rather than being
  // closed and made anew.
  ASSERT_EQ(norvex().getWindow("WndLCDataSettings"), data);
  EXPECT_FALSE(std::filesystem::exists(appData_.File("lc_data_settings.dat")));

  // Cancel restores the points of the opening; the file stays unwritten.
  data->btnCancel()->click();
  Flush();
  EXPECT_EQ(norvex().getWindow("WndLCDataSettings"), nullptr);
  EXPECT_EQ(ctrl->GetPoints().size(), 215u);
  // The setting itself has to go back as well as the points, or the next plot would combine
  // samples after a cancelled edit.
  EXPECT_EQ(wnd->getDlgLightcurve()->GetDataSettings().combineSamples, 0);

  // OK writes the file; closing the light-curve window closes an open data settings window.
  ASSERT_TRUE(Invoke(*wnd, "onDataSettings"));
  Flush();
  // The window from the first opening is gone after Cancel, so the pointer is fetched again before
  // it is used.
  data = dynamic_cast<WndLCDataSettings*>(norvex().getWindow("WndLCDataSettings"));
  ASSERT_NE(data, nullptr);
  data->chkCombineSamples()->click();
  data->btnOK()->click();
  Flush();
  EXPECT_EQ(norvex().getWindow("WndLCDataSettings"), nullptr);
  // Cancel also brought back the sample count and the time difference, so combining with the
  // defaults gives the same number of points as the first preview did.
  EXPECT_EQ(ctrl->GetPoints().size(), combined);
  const std::string file = testsupport::ReadBinaryFile(appData_.File("lc_data_settings.dat"));
  ASSERT_EQ(file.size(), 36u);
  EXPECT_EQ(file.substr(0, 6), std::string("\xFF\xFF\x01\x00\x01\x01", 6));
  ASSERT_TRUE(Invoke(*wnd, "onDataSettings"));
  Flush();
  // The window is opened once more only to show that it goes away with the light-curve window,
  // while the photometry window stays.
  ASSERT_NE(norvex().getWindow("WndLCDataSettings"), nullptr);
  ASSERT_TRUE(Invoke(*wnd, "onFileExit"));
  Flush();
  EXPECT_EQ(norvex().getWindow("WndLCDataSettings"), nullptr);
  EXPECT_NE(norvex().getWindow("WndPhotometry"), nullptr);
}

TEST_F(WndLightcurveTest, GraphSettingsFromTheGraphMenuPreviewInThePlotCancelRestoresOkWrites) {
  NORVEX_REQUIRE_SHARED_DATA();
  WndLightcurve* wnd = PlotEros();
  ASSERT_NE(wnd, nullptr);
  CLightcurveDlg* lightcurve = wnd->getDlgLightcurve();
  CLightcurveCtrl* ctrl = wnd->GetLightcurveCtrl();
  ViewLightcurve* view = wnd->viewLightcurve();
  wnd->window()->show();
  Flush();
  // The top of the plot is worked out during painting, so the view is rendered before the value is
  // read; otherwise it would still belong to the previous settings.
  auto plotTop = [&] {
    view->renderNow();
    return ctrl->Context().plotTop;
  };
  // 40 is the top of a plot without a title. The height with a title depends on the font, so it is
  // measured here and compared later instead of being written down as a number.
  const int topWithTitle = plotTop();
  ASSERT_NE(topWithTitle, 40) << "a shown title sets the top from its height";
  ASSERT_TRUE(Invoke(*wnd, "onTimeHours"));
  // EXPECT is used inside because an ASSERT needs a function returning void and this lambda
  // returns the window. Callers check the pointer, which is null when another class of window
  // opened.
  auto open = [&] {
    EXPECT_TRUE(Invoke(*wnd, "onGraphSettings"));
    Flush();
    return dynamic_cast<WndLCGraphSettings*>(norvex().getWindow("WndLCGraphSettings"));
  };
  WndLCGraphSettings* graph = open();
  ASSERT_NE(graph, nullptr) << "the graph settings window, not a placeholder";
  EXPECT_EQ(graph->window()->frameAutosaveName(), "autosave_wnd_lc_graph_settings");
  EXPECT_EQ(graph->txtTimeUnits()->text(), "hours");
  // The interval is stored in days and shown in the chosen unit: 0.5 day x 24 = 12.000 hours.
  EXPECT_EQ(graph->field(LcGraphText::kHorzFixedInterval)->text(), "12.000");
  EXPECT_EQ(graph->popup(LcGraphPopup::kSizePlots)->currentText(), "5");
  EXPECT_EQ(graph->popup(LcGraphPopup::kSizeTitle)->currentText(), "11");
  EXPECT_FALSE(graph->field(LcGraphText::kTitle)->isEnabled());

  // A time unit chosen in the light-curve window shows in the open window; filling the field is
  // no edit, so the days stay exact.
  ASSERT_TRUE(Invoke(*wnd, "onTimeYears"));
  EXPECT_EQ(graph->txtTimeUnits()->text(), "years");
  // Half a day is about 0.00137 years and shows as 0.001. Read back from that text it would become
  // about 0.365 day, so the stored value must still be exactly 0.5 after the field is refilled.
  EXPECT_EQ(graph->field(LcGraphText::kHorzFixedInterval)->text(), "0.001");
  EXPECT_DOUBLE_EQ(lightcurve->GetGraphSettings().dHorzFixedInterval, 0.5);
  ASSERT_TRUE(Invoke(*wnd, "onTimeHours"));
  // Unlike the refill above, this is an edit and is applied at once: 6 hours / 24 = 0.25 day.
  graph->field(LcGraphText::kHorzFixedInterval)->setText("6");
  EXPECT_DOUBLE_EQ(lightcurve->GetGraphSettings().dHorzFixedInterval, 0.25);

  // A shown element keeps a range the user set; a fixed-range switch sets both up again.
  const double x0 = ctrl->GetXMin();
  // Moves the left edge as a zoom would, so that the two clicks below can be told apart: switching
  // the notes leaves the edge there, switching the fixed range puts it back to x0.
  ctrl->SetXMin(x0 + 0.05);
  graph->check(LcGraphCheck::kNotes)->click();
  EXPECT_EQ(lightcurve->GetGraphSettings().bDisplayNotes, 0);
  EXPECT_DOUBLE_EQ(ctrl->GetXMin(), x0 + 0.05);
  graph->check(LcGraphCheck::kFixed)->click();
  EXPECT_TRUE(graph->field(LcGraphText::kRangeFixed)->isEnabled());
  EXPECT_DOUBLE_EQ(ctrl->GetXMin(), x0);

  // Hiding the title moves the plot up at once; Cancel brings back the opening settings.
  graph->check(LcGraphCheck::kTitle)->click();
  graph->check(LcGraphCheck::kLegend)->click();
  // Both elements are hidden in the preview only; the settings file does not exist yet, as the
  // check after Cancel shows.
  EXPECT_EQ(plotTop(), 40);
  EXPECT_EQ(lightcurve->GetGraphSettings().bDisplayLegend, 0);
  graph->btnCancel()->click();
  Flush();
  EXPECT_EQ(norvex().getWindow("WndLCGraphSettings"), nullptr);
  EXPECT_EQ(lightcurve->GetGraphSettings().bDisplayLegend, 1);
  // The notes were switched off several edits ago, yet they come back too: Cancel returns to the
  // settings held when the window opened, not just to those before the last change.
  EXPECT_EQ(lightcurve->GetGraphSettings().bDisplayNotes, 1);
  EXPECT_EQ(plotTop(), topWithTitle);
  EXPECT_FALSE(std::filesystem::exists(appData_.File("lc_graph_settings.dat")));

  // OK: a custom title too long is refused, then the plot and the file show the choices.
  graph = open();
  ASSERT_NE(graph, nullptr);
  graph->check(LcGraphCheck::kLabelCustom)->click();
  EXPECT_TRUE(graph->field(LcGraphText::kTitle)->isEnabled());
  // 512 characters is one more than allowed, the smallest title that has to be refused.
  graph->field(LcGraphText::kTitle)->setText(QString(512, 'x'));
  graph->btnOK()->click();
  EXPECT_EQ(alerts_.LastAlert(), "Error: Title cannot exceed 511 characters.");
  Flush();
  ASSERT_EQ(norvex().getWindow("WndLCGraphSettings"), graph);
  graph->field(LcGraphText::kTitle)->setText("433 Eros");
  // Indexes start at 0 and sizes at 1, so index 5 means size 6. The new size is in the light
  // curve's settings before OK is pressed.
  graph->popup(LcGraphPopup::kSizePlots)->setCurrentIndex(5);
  EXPECT_EQ(lightcurve->GetGraphSettings().nSizePlots, 6u);
  // Hides the title again, so the top of 40 expected after OK shows that the choice outlives the
  // window.
  graph->check(LcGraphCheck::kTitle)->click();
  EXPECT_FALSE(GrabWindowToPng(*graph, appData_.File("wnd_lc_graph_settings.png")).isNull());
  if (const char* keep = std::getenv("NORVEX_KEEP_GRAB_GRAPH_SETTINGS")) graph->window()->grab().save(keep);
  graph->btnOK()->click();
  Flush();
  EXPECT_EQ(norvex().getWindow("WndLCGraphSettings"), nullptr);
  EXPECT_EQ(plotTop(), 40);
  EXPECT_STREQ(lightcurve->GetGraphSettings().szTitle, "433 Eros");
  const std::string file = testsupport::ReadBinaryFile(appData_.File("lc_graph_settings.dat"));
  ASSERT_EQ(file.size(), 1060u);
  // The literal is split before "433" because a hex escape takes in every hex digit that follows
  // it, and the title's digits would become part of the last byte. The 13 bytes are 4 in front, 8
  // for the title and its closing zero.
  EXPECT_EQ(file.substr(0, 13), std::string("\x13\x00\x02\x00" "433 Eros\0", 13));
  // The settings follow the four leading bytes, so each offset is written as 4 plus the position
  // inside them. Adding a field in front of one of these positions would break the check, and with
  // it the reading of files already saved.
  EXPECT_EQ(file[4 + 946], 0) << "title hidden";
  EXPECT_EQ(file[4 + 956], 1) << "custom title";
  EXPECT_EQ(file[4 + 984], 6) << "largest symbols";
  EXPECT_FALSE(GrabWindowToPng(*wnd, appData_.File("wnd_lightcurve_graph_settings.png")).isNull());
  if (const char* keep = std::getenv("NORVEX_KEEP_GRAB_GRAPH")) view->renderNow()->WritePng(keep);

  // Closing the light-curve window closes an open graph settings window.
  ASSERT_NE(open(), nullptr);
  ASSERT_TRUE(Invoke(*wnd, "onFileExit"));
  Flush();
  EXPECT_EQ(norvex().getWindow("WndLCGraphSettings"), nullptr);
}

TEST_F(WndLightcurveTest, CircumstancesAndGValueFromTheirItemsAndWhatClosesWithTheWindow) {
  NORVEX_REQUIRE_SHARED_DATA();
  WndLightcurve* wnd = PlotEros();
  ASSERT_NE(wnd, nullptr);

  ASSERT_TRUE(Invoke(*wnd, "onFileObsCircumstances"));
  Flush();
  auto* circumstances = dynamic_cast<WndCircumstances*>(norvex().getWindow("WndCircumstances"));
  ASSERT_NE(circumstances, nullptr) << "the circumstances window, not a placeholder";
  EXPECT_EQ(circumstances->window()->frameAutosaveName(), "autosave_wnd_circumstances");
  const std::string table = circumstances->txtCircumstances()->toPlainText().toStdString();
  // The header has to stand at the very start of the text. The table is streamed into the message
  // so that a failure shows the whole layout.
  EXPECT_EQ(table.rfind("        Phase      LPAB     BPAB   Period(h)", 0), 0u) << table;
  // No period search: the period and its error with eight decimals.
  EXPECT_NE(table.find("  0.00000000  0.00000000      0.0000      0.0000"), std::string::npos) << table;

  ASSERT_TRUE(Invoke(*wnd, "onMagSetG"));
  Flush();
  auto* g = dynamic_cast<WndModifyGValue*>(norvex().getWindow("WndModifyGValue"));
  ASSERT_NE(g, nullptr) << "the G value window, not a placeholder";
  EXPECT_EQ(g->window()->frameAutosaveName(), "autosave_wnd_modify_g_value");
  EXPECT_EQ(g->txtGValue()->text(), "0.150");
  // Zero and negative values are refused alike, and the window has to stay open after both.
  for (const char* refused : {"0", "-0.2"}) {
    g->txtGValue()->setText(refused);
    g->btnSave()->click();
    EXPECT_EQ(alerts_.LastAlert(), "Error: Please specify a G value.") << refused;
  }
  Flush();
  ASSERT_EQ(norvex().getWindow("WndModifyGValue"), g);
  const std::string autoSave = appData_.File("photometry_auto_save.pho");
  // An automatic save may already be there, so it is removed first; the file found after the click
  // can then only come from Save. Removing a file that does not exist is no error.
  std::filesystem::remove(autoSave);
  g->txtGValue()->setText("0.00001");
  g->btnSave()->click();
  Flush();
  EXPECT_EQ(norvex().getWindow("WndModifyGValue"), nullptr);
  // The field shows three decimals, but the value is compared exactly: a tiny positive G is
  // accepted and stored as typed, not rounded to 0.000.
  EXPECT_EQ(core().GetDlgPhotometry()->Sets().GetSettings().gSlope, 0.00001);
  EXPECT_TRUE(std::filesystem::exists(autoSave)) << "Save writes the automatic save";

  // The graph settings and period windows open through the registry.
  for (const auto& [action, window] : {std::pair{"onGraphSettings", "WndLCGraphSettings"},
                                       std::pair{"onPeriodFind", "WndPeriodSearch"},
                                       std::pair{"onPeriodManageDual", "WndPeriodManager"}}) {
    ASSERT_TRUE(Invoke(*wnd, action));
    Flush();
    EXPECT_NE(norvex().getWindow(window), nullptr) << window;
  }

  // Closing the light-curve window closes its graph settings and G value windows, not the
  // circumstances or period windows.
  ASSERT_TRUE(Invoke(*wnd, "onMagSetG"));
  Flush();
  ASSERT_NE(norvex().getWindow("WndModifyGValue"), nullptr);
  ASSERT_TRUE(Invoke(*wnd, "onFileExit"));
  Flush();
  EXPECT_EQ(norvex().getWindow("WndModifyGValue"), nullptr);
  EXPECT_EQ(norvex().getWindow("WndLCGraphSettings"), nullptr);
  EXPECT_NE(norvex().getWindow("WndCircumstances"), nullptr);
  EXPECT_NE(norvex().getWindow("WndPeriodSearch"), nullptr);
}

TEST_F(WndLightcurveTest, PlottingUsesLightTimeAndReducedMagnitudesOnlyWhenEverySetHasThem) {
  NORVEX_REQUIRE_SHARED_DATA();
  WndPhotometry* photometry = OpenPhotometryWith(testsupport::SharedDataDir() / "alcdef/433_Eros_LCO_2019-01_ALCDEF.txt");
  ASSERT_NE(photometry, nullptr);
  // A reference to the photometry window's own list, so the flags changed below are what the next
  // plot command sees; a copy would leave the plot unchanged.
  PhotometrySetList& sets = photometry->getDlgPhotometry()->Sets().Sets();
  ASSERT_EQ(sets.size(), 9u);
  // Marking just the first entry of each set is enough for both corrections to be switched on when
  // plotting.
  for (const PhotometrySetPtr& set : sets) set->entries.front()->ltcValid = 1;
  ASSERT_TRUE(photometry->viewMenuBar()->getMenuItemWithSelector("onGraphPlotAll")->invokeIfEnabled());
  Flush();
  auto* wnd = dynamic_cast<WndLightcurve*>(norvex().getWindow("WndLightcurve"));
  ASSERT_NE(wnd, nullptr);
  EXPECT_TRUE(Checked(*wnd, "onLtcUse"));
  EXPECT_TRUE(Checked(*wnd, "onMagUseHG"));

  // One set without light-time data switches both off for the whole plot.
  sets.back()->entries.front()->ltcValid = 0;
  ASSERT_TRUE(photometry->viewMenuBar()->getMenuItemWithSelector("onGraphPlotAll")->invokeIfEnabled());
  Flush();
  wnd = dynamic_cast<WndLightcurve*>(norvex().getWindow("WndLightcurve"));  // showing may make it anew
  ASSERT_NE(wnd, nullptr);
  EXPECT_FALSE(Checked(*wnd, "onLtcUse"));
  EXPECT_FALSE(Checked(*wnd, "onMagUseHG"));
}

TEST_F(WndLightcurveTest, ZachiaWidensToWholeDaysRefusesCorrectionsAndShowsItsCircumstances) {
  NORVEX_REQUIRE_SHARED_DATA();
  const std::filesystem::path zachia = testsupport::SharedDataDir() / "alcdef/ALCDEF_999_Zachia_20170614_142554.txt";
  WndPhotometry* photometry = OpenPhotometryWith(zachia);
  ASSERT_NE(photometry, nullptr);
  ASSERT_TRUE(photometry->viewMenuBar()->getMenuItemWithSelector("onGraphPlotAll")->invokeIfEnabled());
  Flush();
  auto* wnd = dynamic_cast<WndLightcurve*>(norvex().getWindow("WndLightcurve"));
  ASSERT_NE(wnd, nullptr);
  CLightcurveCtrl* ctrl = wnd->GetLightcurveCtrl();
  EXPECT_EQ(ctrl->GetPoints().size(), 126u);
  // 2451425.61 ... 2451429.66 spans more than a day: whole days.
  EXPECT_EQ(ctrl->GetXMin(), 2451425.0);
  EXPECT_EQ(ctrl->GetXMax(), 2451430.0);
  EXPECT_EQ(ctrl->GetYAxisTitle(), "Magnitude (R)");

  // The file carries no object data: both corrections are refused and stay off.
  ASSERT_TRUE(Invoke(*wnd, "onLtcUse"));
  EXPECT_EQ(alerts_.LastAlert().rfind("Error: Lighttime correction requires object data.", 0), 0u);
  ASSERT_TRUE(Invoke(*wnd, "onMagUseHG"));
  EXPECT_EQ(alerts_.LastAlert().rfind("Error: (H-G) correction requires object data.", 0), 0u);
  EXPECT_FALSE(Checked(*wnd, "onLtcUse"));
  EXPECT_FALSE(Checked(*wnd, "onMagUseHG"));

  const auto reference = testsupport::RunPythonScript(
      testsupport::FixtureDir() / "lightcurve" / "alcdef_circumstances.py", {zachia.string()});
  ASSERT_TRUE(reference.Succeeded()) << reference.err;
  const std::vector<double> values = testsupport::NumbersOf(reference.out);
  // The script gives the first and last phase angle and then two more angles, which the table
  // shows as whole degrees in its next two columns.
  ASSERT_EQ(values.size(), 4u);
  char phase[32];
  std::snprintf(phase, sizeof phase, "%.1f,%.1f", values[0], values[1]);
  // The expected row is built with the table's own column widths: 14 characters for the phase pair
  // and 9 for each angle, 32 in all. Adding 0.5 before the cast rounds to the nearest whole
  // number, which holds for values that are not negative.
  char row[96];
  std::snprintf(row, sizeof row, "%14s%9d%9d", phase, static_cast<int>(values[2] + 0.5),
                static_cast<int>(values[3] + 0.5));
  // The literal pins the result itself, so a script that changed together with the program would
  // still be noticed. The "324" and "13" below do the same for the other two columns.
  EXPECT_STREQ(phase, "13.5,15.1");
  ASSERT_TRUE(Invoke(*wnd, "onFileObsCircumstances"));
  Flush();
  auto* circumstances = dynamic_cast<WndCircumstances*>(norvex().getWindow("WndCircumstances"));
  ASSERT_NE(circumstances, nullptr);
  const std::string table = circumstances->txtCircumstances()->toPlainText().toStdString();
  EXPECT_NE(table.find(row), std::string::npos) << table << "\n" << row;
  EXPECT_NE(table.find("     324       13"), std::string::npos) << table;
}

TEST_F(WndLightcurveTest, LegendOptionsPreviewInTheWindowCancelReappliesTheFileOkWritesIt) {
  NORVEX_REQUIRE_SHARED_DATA();
  WndLightcurve* wnd = PlotEros();
  ASSERT_NE(wnd, nullptr);
  CLightcurveDlg* dlg = wnd->getDlgLightcurve();
  // The window is opened by name through the core instead of from the plot's menu, so the same
  // lambda also works at the end, when the light-curve window is closed.
  auto open = [&] {
    core().ShowCatalogWindow("WndLightcurveLegendOptions", true);
    Flush();
    return dynamic_cast<WndLightcurveLegendOptions*>(norvex().getWindow("WndLightcurveLegendOptions"));
  };
  WndLightcurveLegendOptions* legend = open();
  ASSERT_NE(legend, nullptr) << "the legend options window, not a placeholder";
  EXPECT_EQ(legend->window()->frameAutosaveName(), "autosave_wnd_lightcurve_legend_options");
  ASSERT_EQ(legend->comboDefaultStyle()->count(), 8);
  EXPECT_EQ(legend->comboDefaultStyle()->currentText(), "Start MM/DD");
  // Index 5 is the longest of the label forms looked at here and the one the preview below
  // chooses. The index in the list is the number stored as labelStyle.
  EXPECT_EQ(legend->comboDefaultStyle()->itemText(5), "Start MM/DD HH:MM - Stop MM/DD HH:MM");
  EXPECT_TRUE(legend->chkIncludeSetNum()->isChecked());
  EXPECT_FALSE(legend->chkIncludeUT()->isChecked());

  legend->comboDefaultStyle()->setCurrentIndex(5);
  legend->chkIncludeUT()->click();
  EXPECT_EQ(dlg->GetLegendSettings().labelStyle, 5) << "applied at once";
  EXPECT_EQ(dlg->GetLegendSettings().appendUt, 1);
  legend->btnCancel()->click();
  Flush();
  EXPECT_EQ(norvex().getWindow("WndLightcurveLegendOptions"), nullptr);
  // Cancel here applies what the settings file says, and with no file that means style 1 without
  // UT. It differs from the graph settings window, which goes back to the settings held at its
  // opening.
  EXPECT_EQ(dlg->GetLegendSettings().labelStyle, 1) << "no file: the defaults again";
  EXPECT_EQ(dlg->GetLegendSettings().appendUt, 0);
  EXPECT_FALSE(std::filesystem::exists(appData_.File("settings_lightcurve_legend_options.dat")));

  legend = open();
  ASSERT_NE(legend, nullptr);
  legend->comboDefaultStyle()->setCurrentIndex(3);
  legend->chkIncludeSetNum()->click();
  legend->btnOK()->click();
  Flush();
  // The expected file starts as 68 zero bytes, 4 in front and 64 of settings, and only the bytes
  // that differ from zero are filled in. Any other byte that is not zero in the real file fails
  // the comparison.
  std::string bytes(4 + 64, '\0');
  bytes[0] = '\xFF';
  bytes[1] = '\xFF';
  bytes[2] = '\x01';
  bytes[8] = '\x03';  // style 3, set number off, no UT
  EXPECT_EQ(testsupport::ReadBinaryFile(appData_.File("settings_lightcurve_legend_options.dat")), bytes);
  EXPECT_EQ(dlg->GetLegendSettings().labelStyle, 3);

  // With the light-curve window closed the dialog still edits and saves; Defaults restores.
  ASSERT_TRUE(Invoke(*wnd, "onFileExit"));
  Flush();
  legend = open();
  ASSERT_NE(legend, nullptr);
  // The values come from the file just written, as no light-curve window is there to supply them.
  EXPECT_EQ(legend->comboDefaultStyle()->currentIndex(), 3);
  EXPECT_FALSE(legend->chkIncludeSetNum()->isChecked());
  legend->btnDefaults()->click();
  EXPECT_EQ(legend->comboDefaultStyle()->currentIndex(), 1);
  EXPECT_TRUE(legend->chkIncludeSetNum()->isChecked());
  // Defaults changes only the controls; the file follows when OK is pressed. The expected bytes
  // then get the set number switched on and style 1.
  legend->btnOK()->click();
  Flush();
  bytes[4] = '\x01';
  bytes[8] = '\x01';
  EXPECT_EQ(testsupport::ReadBinaryFile(appData_.File("settings_lightcurve_legend_options.dat")), bytes);
}

TEST_F(WndLightcurveTest, PhasedErosWritesNumpysPhasesAndAstropysOrderTwoModel) {
  NORVEX_REQUIRE_SHARED_DATA();
  // The registration has to come before the period search is first opened, since the window is
  // created from whatever class stands under the name at that moment.
  norvex().windowClasses().Register("WndPeriodSearch", [](const std::string& name) {
    return std::make_unique<StandInPeriodSearchWindow>(name);
  });
  WndLightcurve* wnd = PlotEros();
  ASSERT_NE(wnd, nullptr);
  // Opened before the phased plot is asked for, because the light curve needs a period search with
  // a solution or it stays raw.
  core().ShowCatalogWindow("WndPeriodSearch", true);
  Flush();
  ASSERT_TRUE(Invoke(*wnd, "onDisplayPhased"));
  CLightcurveCtrl* ctrl = wnd->GetLightcurveCtrl();
  ASSERT_EQ(wnd->getDlgLightcurve()->GetPlotType(), 1);
  EXPECT_EQ(ctrl->GetFitOrder(), 2);
  EXPECT_EQ(ctrl->GetNotesText().rfind("Period         Amplitude\r\nJDo: ", 0), 0u) << ctrl->GetNotesText();

  const std::string csv = appData_.File("phased.csv");
  PanelAnswer(csv);
  alerts_.QueueAnswers({1});
  ASSERT_TRUE(Invoke(*wnd, "onFileSaveCSV"));
  std::istringstream lines(testsupport::ReadBinaryFile(csv));
  std::string line;
  std::getline(lines, line);
  // getline takes off the newline but leaves the carriage return, so the expected header ends in
  // one.
  EXPECT_EQ(line, "Phase,Mag,MagErr,Curve\r");
  std::vector<double> phases, curve;
  const std::string points = appData_.File("points.txt");
  {
    std::ofstream out(points);
    // Seventeen significant digits carry a double through text unchanged, so the script fits
    // exactly the times and magnitudes the program used. The block closes the file before the
    // script reads it.
    out.precision(17);
    for (const LC_POINT& p : ctrl->GetPoints()) out << p.time << " " << p.magnitude << "\n";
  }
  while (std::getline(lines, line)) {
    std::string fields = line;
    // Commas become blanks so that the numbers of a row can be picked out. Each row then has to
    // give four: phase, magnitude, error and curve.
    for (char& c : fields) c = c == ',' ? ' ' : c;
    const std::vector<double> row = testsupport::NumbersOf(fields);
    ASSERT_EQ(row.size(), 4u);
    phases.push_back(row[0]);
    curve.push_back(row[3]);
  }
  ASSERT_EQ(phases.size(), 215u);
  char period[32];
  std::snprintf(period, sizeof period, "%.17g", StandInPeriodSearch::kPeriod);
  const auto reference = testsupport::RunPythonScript(testsupport::FixtureDir() / "lightcurve" / "lombscargle_model.py",
                                                      {points, "2", period});
  ASSERT_TRUE(reference.Succeeded()) << reference.err;
  const std::vector<double> numbers = testsupport::NumbersOf(reference.out);
  ASSERT_EQ(numbers.size(), 430u);
  // The script prints the 215 curve values first and then the 215 phases, so point k is found at k
  // and at 215 + k: the first point at 0 and 215, the last at 214 and 429.
  for (size_t k = 0; k < 215; ++k) {
    EXPECT_NEAR(curve[k], numbers[k], 1e-6) << k;
    EXPECT_NEAR(phases[k], numbers[215 + k], 1e-6) << k;
  }
}

}  // namespace
}  // namespace windowtest

namespace windowtest {
namespace {

// Separators carry no text and appear as empty strings, so a comparison also checks where the
// groups of a menu begin. A null menu gives an empty list, which differs from any expected menu.
std::vector<std::string> MenuTexts(QMenu* menu) {
  std::vector<std::string> texts;
  if (menu != nullptr) {
    for (QAction* a : menu->actions()) texts.push_back(a->text().toStdString());
  }
  return texts;
}

// A mouse event at the view as the window system would send it.
void SendMouse(QWidget* view, QEvent::Type type, QPoint at, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  // Qt keeps the button that caused an event apart from those held down. A move is caused by no
  // button but carries the left one as held; a release names the left button while none is held
  // any more.
  const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
  const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
  QMouseEvent event(type, at, view->mapToGlobal(at), button, buttons, modifiers);
  // sendEvent runs the view's handler before it returns, so the result can be checked on the next
  // line and the event may live on the stack.
  QApplication::sendEvent(view, &event);
}

// The menu's item of that text; the test fails at its first use when there is none.
QAction* MenuAction(QMenu* menu, const char* text) {
  for (QAction* a : menu->actions()) {
    if (a->text() == QString::fromUtf8(text)) return a;
  }
  ADD_FAILURE() << "no menu item " << text;
  return nullptr;
}

size_t SelectedCount(const LcPointList& points) {
  return static_cast<size_t>(std::count_if(points.begin(), points.end(), [](const LC_POINT& p) { return p.selected != 0; }));
}

TEST_F(WndLightcurveTest, ErosRubberBandMeasurementsPicksContextMenusAndPlannerMarks) {
  NORVEX_REQUIRE_SHARED_DATA();
  WndLightcurve* wnd = ShowEros();
  ASSERT_NE(wnd, nullptr);
  ViewLightcurve* view = wnd->viewLightcurve();
  CLightcurveCtrl* ctrl = wnd->GetLightcurveCtrl();
  ASSERT_NE(ctrl->GetPoints().size(), 0u);
  // A reference, not a copy: after each paint it gives the current edges of the plot, so positions
  // worked out from it later fit the picture as it then is.
  const LC_PLOT_CONTEXT& c = ctrl->Context();
  // The positions below lie a few pixels inside the edges and in the middle, and a plot that had
  // collapsed would make them meaningless.
  ASSERT_GT(c.plotRight - c.plotLeft, 200);

  // The legend lists the nine sets under the year of their dates.
  ASSERT_EQ(ctrl->LegendEntries().size(), 9u);
  EXPECT_EQ(ctrl->Legend().HeaderText(0), "Year: 2019");

  // A band over the whole plot (from beyond the 5 pixels that grip its edges) selects every point;
  // a click where no point is clears them.
  SendMouse(view, QEvent::MouseButtonPress, QPoint(c.plotLeft + 6, c.plotTop + 6));
  SendMouse(view, QEvent::MouseMove, QPoint(c.plotRight - 6, c.plotBottom - 6));
  EXPECT_TRUE(ctrl->IsSelecting());
  SendMouse(view, QEvent::MouseButtonRelease, QPoint(c.plotRight - 6, c.plotBottom - 6));
  EXPECT_FALSE(ctrl->IsSelecting());
  EXPECT_EQ(SelectedCount(ctrl->GetPoints()), ctrl->GetPoints().size());
  // No point lies in the plot's top-right corner.
  SendMouse(view, QEvent::MouseButtonPress, QPoint(c.plotRight - 8, c.plotTop + 8), Qt::ShiftModifier);
  SendMouse(view, QEvent::MouseButtonRelease, QPoint(c.plotRight - 8, c.plotTop + 8), Qt::ShiftModifier);
  EXPECT_EQ(SelectedCount(ctrl->GetPoints()), 0u) << "an empty click clears even with shift";

  // Rows picked in the measurements table select their points in the plot.
  auto* photometry = dynamic_cast<WndPhotometry*>(norvex().getWindow("WndPhotometry"));
  ASSERT_NE(photometry, nullptr);
  // Choosing the second row makes that set current and shows its 30 measurements, which the next
  // steps pick from.
  SelectListRows(photometry->tableSets(), {1});
  Flush();
  auto* measurements = dynamic_cast<WndPhotoMeasurements*>(norvex().getWindow("WndPhotoMeasurements"));
  ASSERT_NE(measurements, nullptr);
  PHOTOMETRY_SET* second = photometry->getDlgPhotometry()->GetCurrentSet();
  ASSERT_NE(second, nullptr);
  ASSERT_EQ(measurements->tablePhotometry()->rowCount(), 30);
  SelectListRows(measurements->tablePhotometry(), {0, 1, 2});
  Flush();
  EXPECT_EQ(SelectedCount(ctrl->GetPoints()), 3u);
  // The count of three alone would also fit three points of another set, so each selected point's
  // set is compared with the chosen one.
  for (const LC_POINT& p : ctrl->GetPoints()) {
    if (p.selected != 0) EXPECT_EQ(p.set, second);
  }

  // The plot's menu over the plot, the legend's over the legend, none elsewhere.
  int l = 0, t = 0, r = 0, b = 0;
  ctrl->Legend().GetRect(&l, &t, &r, &b);
  // Three pixels from the corner is in the margin, outside both the plot and the legend.
  EXPECT_EQ(view->menuForPosition(QPoint(3, 3)), nullptr);
  QMenu* plotMenu = view->menuForPosition(QPoint((c.plotLeft + c.plotRight) / 2, (c.plotTop + c.plotBottom) / 2));
  EXPECT_EQ(MenuTexts(plotMenu),
            (std::vector<std::string>{"Apply +0.1 offset (UP arrow key)", "Apply -0.1 offset (DOWN arrow key)",
                                      "Apply +0.01 offset (SHIFT+UP)", "Apply -0.01 offset (SHIFT+DOWN)",
                                      "Apply +0.001 offset (OPTION+UP)", "Apply -0.001 offset (OPTION+DOWN)", "",
                                      "Open Session Planner", "", "Reset Selection", "Reset Magnitude Offset",
                                      "Reset Time Offset", "", "Delete"}));
  QMenu* legendMenu = view->menuForPosition(QPoint((l + r) / 2, (t + b) / 2));
  EXPECT_EQ(MenuTexts(legendMenu),
            (std::vector<std::string>{"Legend: Default", "Legend: By Filter", "Legend: By MagBand",
                                      "Legend: By MPC Code", "Legend: By MPC Desig", "", "Symbol Map: 1",
                                      "Symbol Map: 2", "Symbol Map: 3", "", "Show Title", "Long Labels",
                                      "Large Symbols", "", "More Options..."}));
  ASSERT_NE(plotMenu, nullptr);
  MenuAction(plotMenu, "Reset Selection")->trigger();
  EXPECT_EQ(SelectedCount(ctrl->GetPoints()), 0u);
  ASSERT_NE(legendMenu, nullptr);
  // The last item is "More Options...", as the list just compared shows.
  legendMenu->actions().back()->trigger();
  Flush();
  EXPECT_NE(dynamic_cast<WndLightcurveLegendOptions*>(norvex().getWindow("WndLightcurveLegendOptions")), nullptr);

  // The session planner's time list marks the nearest marker.
  const double t0 = ctrl->GetXMin();
  ctrl->SetMarkers({t0 + 0.05, t0 + 0.1, t0 + 0.15});
  AppCoreSessionPlannerHost planner;
  // The planner gives the time in seconds since 1970, and 2440587.5 is the Julian date of that
  // moment. The time asked for, t0 + 0.11, lies 0.06, 0.01 and 0.04 day from the three markers, so
  // only the middle one may be marked.
  planner.HighlightLightcurveTime((t0 + 0.11 - 2440587.5) * 86400.0);
  EXPECT_EQ((std::vector<bool>{ctrl->GetMarkers()[0].selected, ctrl->GetMarkers()[1].selected,
                               ctrl->GetMarkers()[2].selected}),
            (std::vector<bool>{false, true, false}));
  EXPECT_FALSE(GrabWindowToPng(*wnd, appData_.File("wnd_lightcurve_marks.png")).isNull());
  if (const char* keep = std::getenv("NORVEX_KEEP_GRAB_MARKS")) view->renderNow()->WritePng(keep);
}

// The legend's rows as drawn (sort keys dropped).
std::vector<std::string> LegendRows(const CLightcurveCtrl& ctrl, const CLightcurveDlg& dlg) {
  std::vector<std::string> rows;
  for (const LC_LEGEND_ROW& r : ctrl.Legend().BuildRows(dlg.GetGraphSettings(), dlg.GetLegendSettings())) {
    rows.push_back(StripSortKey(r.text));
  }
  return rows;
}

TEST_F(WndLightcurveTest, ErosLegendGroupedFromTheLegendMenuByStationFilterBandAndSet) {
  NORVEX_REQUIRE_SHARED_DATA();
  WndLightcurve* wnd = PlotEros();
  ASSERT_NE(wnd, nullptr);
  CLightcurveDlg* lightcurve = wnd->getDlgLightcurve();
  CLightcurveCtrl* ctrl = wnd->GetLightcurveCtrl();
  ViewLightcurve* view = wnd->viewLightcurve();
  wnd->window()->show();
  Flush();
  // Start and time of each set's first point, by Python's datetime from the file's JDs.
  SETTINGS_LIGHTCURVE_LEGEND options;
  options.labelStyle = 4;
  options.appendUt = 1;
  lightcurve->SetLegendSettings(options);
  // Fixed character widths of 6 make the legend's width a plain sum that does not depend on
  // installed fonts. They have to be set before the render that lays the legend out, or the old
  // widths would stay.
  ctrl->SetTextMeasure(testsupport::LcFixedMetrics);
  view->renderNow();
  int l = 0, t = 0, r = 0, b = 0;
  ctrl->Legend().GetRect(&l, &t, &r, &b);
  QMenu* menu = view->menuForPosition(QPoint((l + r) / 2, (t + b) / 2));
  ASSERT_NE(menu, nullptr);
  // Each choice is followed by a render, because the legend's width and the plot's right edge
  // follow the new rows only after a paint. False means that the menu has no item of that text.
  auto choose = [&](const char* text) {
    for (QAction* a : menu->actions()) {
      if (a->text() == text) {
        a->trigger();
        Flush();
        view->renderNow();
        return true;
      }
    }
    return false;
  };
  // The same menu object is asked again after each choice, so its check marks have to follow the
  // settings while it exists.
  auto checked = [&] {
    std::vector<std::string> marks;
    for (QAction* a : menu->actions()) {
      if (a->isChecked()) marks.push_back(a->text().toStdString());
    }
    return marks;
  };
  EXPECT_EQ(LegendRows(*ctrl, *lightcurve),
            (std::vector<std::string>{"1 01/12 04:38 UT", "2 01/12 05:22 UT", "3 01/12 06:07 UT", "4 01/12 06:52 UT",
                                      "5 01/12 07:40 UT", "6 01/12 08:22 UT", "7 01/12 09:08 UT", "8 01/12 10:37 UT",
                                      "9 01/12 11:22 UT"}));
  EXPECT_EQ(ctrl->Legend().HeaderText(0), "Year: 2019");
  // "Year: 2019" against "0 01/12 00:00 UT"... the all-zero sample "0 00/00 00:00 UT": 16 x 6 + 42.
  EXPECT_EQ(ctrl->Legend().Width(), 96 + 42);
  // The plot gives up the legend's width plus 40 pixels, so a narrower legend widens the plot.
  // With the station legend further down, the 138 taken off here becomes 90.
  EXPECT_EQ(ctrl->Context().plotRight, view->width() - 40 - ctrl->Legend().Width());

  ASSERT_TRUE(choose("Legend: By MPC Code"));
  EXPECT_EQ(lightcurve->GetGraphSettings().nLegendType, 3u);
  EXPECT_EQ(LegendRows(*ctrl, *lightcurve), (std::vector<std::string>{"Stn T03", "Stn V38"}));
  EXPECT_EQ(ctrl->Legend().HeaderText(3), "MPC Code");
  // Both texts have 8 characters, 8 x 6 = 48. The width comes from the sample "Stn W84X", not from
  // the actual rows, whose "Stn T03" is a character shorter.
  EXPECT_EQ(ctrl->Legend().Width(), 48 + 42) << "\"MPC Code\" and \"Stn W84X\"";
  EXPECT_EQ(ctrl->Context().plotRight, view->width() - 40 - 90);
  EXPECT_EQ(checked(), (std::vector<std::string>{"Legend: By MPC Code", "Symbol Map: 1", "Show Title", "Long Labels"}));
  LC_GRAPH_SETTINGS saved;
  // A choice from the legend's menu goes into the settings file at once, without an OK.
  ASSERT_TRUE(LoadGraphSettings(saved));
  EXPECT_EQ(saved.nLegendType, 3u);
  // Each station's row shows its points' sprite: the same picture as a point of that station.
  ctrl->Legend().GetRect(&l, &t, &r, &b);
  const ImageSurface* picture = view->renderNow();
  ASSERT_NE(picture, nullptr);
  // Each symbol is looked for in a small box at the row's left. The second box lies 14 pixels
  // below the first, the height of one row, and each has to hold some drawn pixels.
  EXPECT_FALSE(uitest::FindInk(*picture, l + 12, t + 18, l + 25, t + 31).Empty()) << "Stn T03";
  EXPECT_FALSE(uitest::FindInk(*picture, l + 12, t + 32, l + 25, t + 45).Empty()) << "Stn V38";
  EXPECT_FALSE(GrabWindowToPng(*wnd, appData_.File("wnd_lightcurve_legend_mpc.png")).isNull());
  if (const char* keep = std::getenv("NORVEX_KEEP_GRAB_LEGEND")) view->renderNow()->WritePng(keep);

  ASSERT_TRUE(choose("Legend: By Filter"));
  EXPECT_EQ(LegendRows(*ctrl, *lightcurve), std::vector<std::string>{"SR filter"});
  // Works as a switch: the first choice drops the word after the filter's name, and choosing it
  // again below brings the long form back, which "GG MagBand" then shows.
  ASSERT_TRUE(choose("Long Labels"));
  EXPECT_EQ(LegendRows(*ctrl, *lightcurve), std::vector<std::string>{"SR"});
  EXPECT_EQ(checked(), (std::vector<std::string>{"Legend: By Filter", "Symbol Map: 1", "Show Title"}));
  ASSERT_TRUE(choose("Long Labels"));
  ASSERT_TRUE(choose("Legend: By MagBand"));
  EXPECT_EQ(LegendRows(*ctrl, *lightcurve), std::vector<std::string>{"GG MagBand"});

  // A choice made while the graph settings window is open survives its Cancel.
  ASSERT_TRUE(Invoke(*wnd, "onGraphSettings"));
  Flush();
  auto* graph = dynamic_cast<WndLCGraphSettings*>(norvex().getWindow("WndLCGraphSettings"));
  ASSERT_NE(graph, nullptr);
  ASSERT_TRUE(choose("Legend: Default"));
  ASSERT_TRUE(choose("Symbol Map: 2"));
  // The open window has to take over choices made in the menu. If it kept its older copy, its next
  // edit or its Cancel would undo them.
  EXPECT_EQ(graph->getDlgLCGraphSettings()->GetSettings().nLegendType, 0u);
  EXPECT_EQ(graph->getDlgLCGraphSettings()->GetSettings().nLegendFlags, 1u << 4);
  graph->btnCancel()->click();
  Flush();
  // Cancel would normally go back to the settings held at the opening, which had the legend by
  // magnitude band. The type chosen from the menu in the meantime stays at 0, and the legend lists
  // all nine sets again.
  EXPECT_EQ(lightcurve->GetGraphSettings().nLegendType, 0u);
  EXPECT_EQ(LegendRows(*ctrl, *lightcurve).size(), 9u);
}

}  // namespace
}  // namespace windowtest

namespace windowtest {
namespace {

// Only the press is sent, without a release, so each call stands for one step of an arrow key.
void SendKey(QWidget* view, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QKeyEvent event(QEvent::KeyPress, key, modifiers);
  QApplication::sendEvent(view, &event);
}

// Counts the measurements in the sets themselves, which shows that "Delete" removes the data and
// not just the points drawn from it.
size_t EntriesInSets(CPhotometryDlg& photometry) {
  size_t n = 0;
  for (const PhotometrySetPtr& set : photometry.Sets().Sets()) n += set->entries.size();
  return n;
}

TEST_F(WndLightcurveTest, ErosLegendDraggedArrowKeyOffsetsResetsDeleteAndPlannerMarkersFromThePlot) {
  NORVEX_REQUIRE_SHARED_DATA();
  WndLightcurve* wnd = ShowEros();
  ASSERT_NE(wnd, nullptr);
  ViewLightcurve* view = wnd->viewLightcurve();
  CLightcurveCtrl* ctrl = wnd->GetLightcurveCtrl();
  ASSERT_EQ(ctrl->GetPoints().size(), 215u);
  const LC_PLOT_CONTEXT& c = ctrl->Context();
  auto legendRect = [&] {
    int l = 0, t = 0, r = 0, b = 0;
    ctrl->Legend().GetRect(&l, &t, &r, &b);
    return std::vector<int>{l, t, r, b};
  };
  // The pointer first moves to the start without a press, as a real one would, then presses, moves
  // in a single step and releases.
  auto drag = [&](QPoint from, QPoint to) {
    SendMouse(view, QEvent::MouseMove, from);
    SendMouse(view, QEvent::MouseButtonPress, from);
    SendMouse(view, QEvent::MouseMove, to);
    SendMouse(view, QEvent::MouseButtonRelease, to);
  };

  // The legend dragged by its box 5 to the right and 15 down, then by handle 4 (its bottom-right
  // corner) 5 right and 20 down; it stays there through the next paints.
  const std::vector<int> placed = legendRect();
  // Before any dragging the legend stands 20 pixels to the right of the plot; the later rectangles
  // are all counted from this one.
  ASSERT_EQ(placed[0], c.plotRight + 20);
  const QPoint middle((placed[0] + placed[2]) / 2, (placed[1] + placed[3]) / 2);
  SendMouse(view, QEvent::MouseMove, middle);
  EXPECT_FALSE(view->cursor().pixmap().isNull()) << "the move cursor's image";
  drag(middle, middle + QPoint(5, 15));
  EXPECT_EQ(legendRect(), (std::vector<int>{placed[0] + 5, placed[1] + 15, placed[2] + 5, placed[3] + 15}));
  // After the first drag the right edge is at +5 and the bottom at +15, and the handle is gripped
  // 3 right of and 2 above that corner. Moving the pointer 5 and 20 puts the edges at +10 and +35,
  // while left and top stay where they were.
  drag(QPoint(placed[2] + 5 + 3, placed[3] + 15 - 2), QPoint(placed[2] + 10 + 3, placed[3] + 35 - 2));
  const std::vector<int> resized = {placed[0] + 5, placed[1] + 15, placed[2] + 10, placed[3] + 35};
  EXPECT_EQ(legendRect(), resized);
  EXPECT_TRUE(ctrl->Legend().IsUserPlaced());
  view->renderNow();
  // A paint normally places the legend itself, so an unchanged rectangle shows that a legend
  // placed by the user is left alone.
  EXPECT_EQ(legendRect(), resized);

  // A rubber band over the whole plot selects every point.
  SendMouse(view, QEvent::MouseButtonPress, QPoint(c.plotLeft + 6, c.plotTop + 6));
  SendMouse(view, QEvent::MouseMove, QPoint(c.plotRight - 6, c.plotBottom - 6));
  SendMouse(view, QEvent::MouseButtonRelease, QPoint(c.plotRight - 6, c.plotBottom - 6));
  ASSERT_EQ(SelectedCount(ctrl->GetPoints()), 215u);
  // Ranges, magnitude, time and the first point's entry are noted before any key is sent; every
  // later value is compared with these.
  const double x0 = ctrl->GetXMin(), x1 = ctrl->GetXMax();
  const double m0 = ctrl->GetPoints()[0].magnitude, t0 = ctrl->GetPoints()[0].time;
  PHOTOMETRY_ENTRY* e0 = ctrl->GetPoints()[0].entries.front();

  // Up, then Shift+Alt+Up: 0.1 and 0.0001 mag on every selected point and its entry; Shift+Right
  // 0.01 day. The points stay, the horizontal range too.
  SendKey(view, Qt::Key_Up);
  SendKey(view, Qt::Key_Up, Qt::ShiftModifier | Qt::AltModifier);
  SendKey(view, Qt::Key_Right, Qt::ShiftModifier);
  ASSERT_EQ(ctrl->GetPoints().size(), 215u);
  // The two steps add up, 0.1 + 0.0001 = 0.1001. The point and its entry are both checked: the
  // drawn value has to move and the offset has to be kept in the measurement, from which the
  // curves are rebuilt.
  EXPECT_NEAR(ctrl->GetPoints()[0].magnitude, m0 + 0.1001, 1e-9);
  EXPECT_NEAR(ctrl->GetPoints()[0].time, t0 + 0.01, 1e-9);
  EXPECT_NEAR(e0->magOffset, 0.1001, 1e-12);
  EXPECT_NEAR(e0->timeOffset, 0.01, 1e-12);
  EXPECT_EQ(ctrl->GetXMin(), x0);
  EXPECT_EQ(ctrl->GetXMax(), x1);

  // "Reset Time Offset" rebuilds the curves (still selected, still 0.1001 brighter) and resets the
  // ranges; "Reset Magnitude Offset" brings the magnitudes back.
  QMenu* menu = view->menuForPosition(QPoint((c.plotLeft + c.plotRight) / 2, (c.plotTop + c.plotBottom) / 2));
  ASSERT_NE(menu, nullptr);
  // Moves the left edge a day away, so that finding it at x0 again proves the ranges were set up
  // anew and had not simply been left alone.
  ctrl->SetXMin(x0 - 1);
  MenuAction(menu, "Reset Time Offset")->trigger();
  EXPECT_EQ(e0->timeOffset, 0.0);
  EXPECT_EQ(ctrl->GetXMin(), x0) << "the horizontal range is set up again";
  ASSERT_EQ(SelectedCount(ctrl->GetPoints()), 215u);
  // Only the time goes back here. The magnitude offset is kept in the entries and is applied again
  // when the curves are rebuilt.
  EXPECT_NEAR(ctrl->GetPoints()[0].magnitude, m0 + 0.1001, 1e-9);
  EXPECT_NEAR(ctrl->GetPoints()[0].time, t0, 1e-9);
  MenuAction(menu, "Reset Magnitude Offset")->trigger();
  EXPECT_NEAR(ctrl->GetPoints()[0].magnitude, m0, 1e-9);

  // Three rows picked in the measurements table, then "Delete": their entries leave the sets.
  auto* photometry = dynamic_cast<WndPhotometry*>(norvex().getWindow("WndPhotometry"));
  ASSERT_NE(photometry, nullptr);
  SelectListRows(photometry->tableSets(), {1});
  Flush();
  PHOTOMETRY_SET* second = photometry->getDlgPhotometry()->GetCurrentSet();
  auto* measurements = dynamic_cast<WndPhotoMeasurements*>(norvex().getWindow("WndPhotoMeasurements"));
  ASSERT_NE(measurements, nullptr);
  SelectListRows(measurements->tablePhotometry(), {0, 1, 2});
  Flush();
  ASSERT_EQ(SelectedCount(ctrl->GetPoints()), 3u);
  // The count before the deletion is the base for the next check: three fewer entries in the sets,
  // 215 - 3 = 212 points in the plot and 30 - 3 = 27 rows in the table.
  const size_t before = EntriesInSets(*photometry->getDlgPhotometry());
  MenuAction(menu, "Delete")->trigger();
  Flush();
  EXPECT_EQ(EntriesInSets(*photometry->getDlgPhotometry()), before - 3);
  EXPECT_EQ(ctrl->GetPoints().size(), 212u);
  EXPECT_EQ(measurements->tablePhotometry()->rowCount(), 27);
  // The table goes back to the row above the deleted ones without selecting a point in the plot.
  EXPECT_TRUE(PumpUntil([&] { return measurements->SelectedRows() == std::vector<int>{0}; }, 2.0));
  EXPECT_EQ(SelectedCount(ctrl->GetPoints()), 0u);

  // A click on the last point makes its set the photometry window's current one and selects its row
  // in the measurements table; the table's answer does not narrow the plot's selection.
  const LC_POINT& last = ctrl->GetPoints().back();
  double column = 0, row = 0;
  ctrl->DataToView(last.time, last.magnitude, &column, &row);
  // A mouse event here takes whole pixels, so the fraction is cut off; the click lands within a
  // pixel of the point.
  const QPoint at(static_cast<int>(column), static_cast<int>(row));
  SendMouse(view, QEvent::MouseMove, at);
  SendMouse(view, QEvent::MouseButtonPress, at);
  SendMouse(view, QEvent::MouseButtonRelease, at);
  // Where points lie close together the click may pick a neighbour, so the test goes on with the
  // point that was really selected instead of assuming the last one.
  const auto shown = std::find_if(ctrl->GetPoints().begin(), ctrl->GetPoints().end(),
                                  [](const LC_POINT& p) { return p.selected != 0; });
  ASSERT_NE(shown, ctrl->GetPoints().end());
  const size_t selectedByClick = SelectedCount(ctrl->GetPoints());
  EXPECT_EQ(photometry->getDlgPhotometry()->GetCurrentSet(), shown->set);
  // Without this the check on the current set would prove nothing, since that set could have been
  // current all along.
  ASSERT_NE(shown->set, second) << "another set than the one shown before";
  const int expectedRow = measurements->getDlgPhotoMeasurements()->FindRow(shown->entries.front());
  ASSERT_GE(expectedRow, 0);
  EXPECT_TRUE(PumpUntil([&] { return measurements->SelectedRows() == std::vector<int>{expectedRow}; }, 2.0));
  // Selecting a row in the table normally selects its points in the plot. Here the row was chosen
  // because of a click in the plot, so that answer must not change what the click selected.
  EXPECT_EQ(SelectedCount(ctrl->GetPoints()), selectedByClick);

  // "Open Session Planner" at a right-click in the middle of the raw plot opens the planner and
  // hands it the nine markers spread between the points on either side.
  const QPoint click((c.plotLeft + c.plotRight) / 2, (c.plotTop + c.plotBottom) / 2);
  SendMouse(view, QEvent::MouseMove, click);
  // Built by hand because SendMouse sends the left button only. The press has to come before the
  // menu item, as it sets the place around which the planner's times are laid.
  QMouseEvent right(QEvent::MouseButtonPress, click, view->mapToGlobal(click), Qt::RightButton, Qt::RightButton,
                    Qt::NoModifier);
  QApplication::sendEvent(view, &right);
  MenuAction(menu, "Open Session Planner")->trigger();
  Flush();
  auto* planner = dynamic_cast<WndSessionPlanner*>(norvex().getWindow("WndSessionPlanner"));
  ASSERT_NE(planner, nullptr);
  // If the markers are missing, the last message box's text is printed, as it may say why the
  // planner was refused.
  EXPECT_EQ(ctrl->GetMarkers().size(), 9u) << (alerts_.Count() > 0 ? alerts_.Alerts().back().request.text : "");
  std::vector<double> jds;
  planner->getDlgSessionPlanner()->GetRowJDs(&jds);
  ASSERT_EQ(jds.size(), 9u);
  // The pixel of the click is turned back into a time, which has to lie between the first and the
  // last of the planner's rows.
  double clicked = 0, ignored = 0;
  ctrl->ViewToData(click.x(), click.y(), &clicked, &ignored);
  EXPECT_LT(jds.front(), clicked);
  EXPECT_GT(jds.back(), clicked);
  // The rows may differ from the markers by 0.00001 day, a little under a second, which leaves
  // room for times kept in whole seconds or rounded on the way.
  for (size_t i = 0; i < 9; ++i) EXPECT_NEAR(jds[i], ctrl->GetMarkers()[i].time, 1e-5) << i;
  view->renderNow();
  EXPECT_FALSE(GrabWindowToPng(*wnd, appData_.File("wnd_lightcurve_elements.png")).isNull());
  if (const char* keep = std::getenv("NORVEX_KEEP_GRAB_ELEMENTS")) wnd->window()->grab().save(keep);
}

}  // namespace
}  // namespace windowtest
