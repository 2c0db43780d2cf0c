// The initial-TLE range search window and the multi-range graph in the program, offscreen: both
// windows as the registry makes them, a search over a stand-in trial run to its end with its log
// and its points at their mapped pixels, the graph's context menu and Copy into the TLE store,
// closing the search window mid-search, and both grabbed to PNG.
#include <gtest/gtest.h>

#include <QImage>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <atomic>
#include <cmath>
#include <memory>
#include <mutex>
#include <string>

#include "controller/app_core.h"
#include "controller/satellites/initial_tle_host.h"
#include "controller/windows/norvex_fixture.h"
#include "satellites/report_iod_dlg.h"
#include "satellites/tle_propagator_dlg.h"
#include "satellites/windows/wnd_graph_multi_range.h"
#include "satellites/windows/wnd_initial_tle.h"
#include "support/recording_message_box.h"

namespace windowtest {
namespace {

// Three observations by station 4171 at 19:22:05.771, 19:22:14.555 and 19:22:24.550, all with the
// same direction, so the object appears not to move. The tests rely on this: the real trial finds
// no orbit for it, and the choice of pair depends on the time gaps alone.
const char* kReportText =
    "------ Station ------\r\n# No ID  Latitude    Longitude  Elev  Observer\r\n"
    "4171 XX   52.834400    6.378500   10  Observer\r\n------ IOD Lines ------\r\n"
    "23908 96 029C   4171 E 20200316192205771 17 25 1216076+260652 37 S\r\n"
    "23908 96 029C   4171 E 20200316192214555 17 25 1216076+260652 37 S\r\n"
    "23908 96 029C   4171 E 20200316192224550 17 25 1216076+260652 37 S\r\n";

const char* kIss1 = "1 25544U 98067A   08264.51782528 -.00002182  00000-0 -11606-4 0  2927";
const char* kIss2 = "2 25544  51.6416 247.4627 0006703 130.5360 325.0288 15.72125391563537";
// The catalogue number here differs from the one in the ISS lines (23908 against 25544), so a test
// can tell from a stored TLE whether it came from the best range or from some other one.
const char* kOther1 = "1 23908U 96029C   20076.50000000  .00000100  00000-0  10000-3 0  9991";
const char* kOther2 = "2 23908  63.4000  10.0000 6800000 270.0000  20.0000  2.00600000 1234";

// The program's host with a stand-in trial: a parabola of RMSE over range with its minimum at 4
// Earth radii, the ISS TLE at 4 and another TLE elsewhere. Each trial takes a few milliseconds.
class StandInTrialHost : public AppCoreInitialTLEHost {
 public:
  // The returned lambda captures nothing and reads only file-level constants, so it stays valid
  // whatever happens to the host that handed it out.
  RangeTrialEvaluator RangeEvaluator() override {
    return [](const RangeSearchPair&, double range, const TLE_FIT_OBS_SET& set, RangeTrialResult* result) {
      // Fails every trial unless all three observation lines of the report reached the fit set, so
      // a search that lost one would give no points at all.
      if (set.count != 3) return false;
      // Compares with a tolerance because the range is built from a start and a step, which need
      // not land on 4 exactly in floating point.
      const bool best = std::fabs(range - 4) < 1e-9;
      result->rmse = 0.02 + 0.05 * (range - 4) * (range - 4);
      result->eccentricity = 0.001 * range;
      result->revsPerDay = 17 - range;
      result->line1 = best ? kIss1 : kOther1;
      result->line2 = best ? kIss2 : kOther2;
      return true;
    };
  }
};

class WndInitialTLETest : public NorvexTest {
 protected:
  void SetUp() override {
    NorvexTest::SetUp();
    // The base set-up has to come first, since this registration goes through norvex(). The name
    // is the one OpenReport shows and looks up, and the logic type must match the one it asks
    // WindowLogic for.
    norvex().windowClasses().Register("WndReportIOD", Factory<LogicProbeController<CReportIODDlg>>());
  }
  CReportIODDlg* OpenReport() {
    core().ShowCatalogWindow("WndReportIOD", true);
    Flush();
    CReportIODDlg* report = core().WindowLogic<CReportIODDlg>("WndReportIOD");
    // The text can be set only once the window's logic exists, hence the Flush before the lookup.
    // A null report is passed on for the caller to assert.
    if (report) report->SetReportText(kReportText);
    return report;
  }
  WndInitialTLE* OpenSearch() {
    core().ShowCatalogWindow("WndInitialTLE", true);
    Flush();
    // Gives null both when no window is open and when the registry made one of another type, so a
    // single assertion in the test covers both.
    return dynamic_cast<WndInitialTLE*>(norvex().getWindow("WndInitialTLE"));
  }
  static void SetFields(WndInitialTLE& wnd, const char* a, const char* b, const char* c) {
    wnd.txtMaxMin()->setText(a);
    wnd.txtMaxMax()->setText(b);
    wnd.txtMaxStep()->setText(c);
  }
  std::string LogText(WndInitialTLE& wnd) {
    // Flushing here means callers read a log that includes output still waiting in the event
    // queue.
    Flush();
    return wnd.txtOutput()->text();
  }

  // Lives as long as the test, so its count adds up over all searches the test runs.
  testsupport::RecordingMessageBox alerts_;
};

TEST_F(WndInitialTLETest, BothWindowsAreBuiltAndAStationaryReportGivesNoTLE) {
  WndInitialTLE* wnd = OpenSearch();
  ASSERT_NE(wnd, nullptr) << "the search window, not a placeholder";
  CInitialTLEDlg* dlg = wnd->getDlgInitialTLE();
  ASSERT_NE(dlg, nullptr);
  EXPECT_EQ(core().WindowLogic<CInitialTLEDlg>("WndInitialTLE"), dlg);
  EXPECT_EQ(wnd->window()->frameAutosaveName(), "autosave_wnd_initial_tle");
  EXPECT_EQ(wnd->txtMaxMin()->text(), "1.002");
  EXPECT_EQ(wnd->txtMaxMax()->text(), "9.000");
  EXPECT_EQ(wnd->txtMaxStep()->text(), "0.010");
  EXPECT_FALSE(wnd->btnCopy()->isEnabled());
  EXPECT_NE(LogText(*wnd).find("]: Ready."), std::string::npos);

  // Without the IOD report window the button does nothing.
  wnd->btnSearch()->click();
  EXPECT_FALSE(dlg->IsBusy());
  EXPECT_EQ(norvex().getWindow("WndGraphMultiRange"), nullptr);

  // The report is opened only now, because the click above had to happen while there was none.
  ASSERT_NE(OpenReport(), nullptr);
  SetFields(*wnd, "2", "2.05", "0.02");
  wnd->btnSearch()->click();
  auto* graph = dynamic_cast<WndGraphMultiRange*>(norvex().getWindow("WndGraphMultiRange"));
  ASSERT_NE(graph, nullptr) << "the search opens the graph window";
  EXPECT_EQ(graph->window()->frameAutosaveName(), "autosave_wnd_graph_multi_range");
  EXPECT_EQ(core().WindowLogic<CGraphMultiRangeDlg>("WndGraphMultiRange"), graph->getDlgGraphMultiRange());
  ASSERT_TRUE(PumpUntil([&] { return !dlg->IsBusy(); }, 30));
  const std::string log = LogText(*wnd);
  EXPECT_NE(log.find("Best RMSE=[-1.0000000] degrees\n???\n???"), std::string::npos) << log;
  EXPECT_FALSE(wnd->btnCopy()->isEnabled());
  EXPECT_EQ(wnd->btnSearch()->text(), "Begin Search");
  EXPECT_TRUE(graph->viewMultiRange()->getViewMultiRange()->Points().empty());
  EXPECT_EQ(alerts_.Count(), 0u) << alerts_.LastAlert();
}

TEST_F(WndInitialTLETest, SearchToItsEndFillsTheGraphAndCopiesIntoTheStore) {
  // Must be registered before OpenSearch: the factory gives the window its host when the window is
  // made, and the window then owns it.
  norvex().windowClasses().Register("WndInitialTLE", [](const std::string& name) {
    return std::make_unique<WndInitialTLE>(name, std::make_unique<StandInTrialHost>());
  });
  ASSERT_NE(OpenReport(), nullptr);
  WndInitialTLE* wnd = OpenSearch();
  ASSERT_NE(wnd, nullptr);
  CInitialTLEDlg* dlg = wnd->getDlgInitialTLE();
  // Gives 11 ranges, both ends included. The fifth step from 1.5 lands on 4, so the minimum of the
  // parabola is one of the trials.
  SetFields(*wnd, "1.5", "6.5", "0.5");
  wnd->btnSearch()->click();
  EXPECT_EQ(wnd->btnSearch()->text(), "Abort");
  ASSERT_TRUE(PumpUntil([&] { return !dlg->IsBusy(); }, 30));
  EXPECT_EQ(wnd->btnSearch()->text(), "Begin Search");
  EXPECT_TRUE(wnd->btnCopy()->isEnabled());
  const std::string log = LogText(*wnd);
  // First row, traced for range 1.5: RMSE 0.02 + 0.05 * 2.5 * 2.5 = 0.3325, eccentricity 0.001 *
  // 1.5 = 0.0015, revolutions per day 17 - 1.5 = 15.5.
  EXPECT_NE(log.find("RMSE (degrees), Range (Earth radii), Ecc, RevsDay\n0.3325000, 1.500, 0.0015000, 15.5000000\n"), std::string::npos)
      << log;
  // At range 4 the squared term vanishes and leaves 0.02, the only trial that returns the ISS
  // lines.
  EXPECT_NE(log.find(std::string("Best RMSE=[0.0200000] degrees\n") + kIss1 + "\n" + kIss2), std::string::npos) << log;

  auto* graph = dynamic_cast<WndGraphMultiRange*>(norvex().getWindow("WndGraphMultiRange"));
  ASSERT_NE(graph, nullptr);
  ViewMultiRange* view = graph->viewMultiRange();
  CViewMultiRange* model = view->getViewMultiRange();
  // A copy, so the checks below keep to the first search even though the model gains a point
  // later.
  const std::vector<MULTI_RANGE_POINT> points = model->Points();
  ASSERT_EQ(points.size(), 11u);
  EXPECT_DOUBLE_EQ(model->XMax(), 7.0) << "span 5: steps of 1, up to 7";
  EXPECT_DOUBLE_EQ(graph->viewAxisRangeHorz()->getAxisRangeCtrl()->GetHigh(), 7.0);

  // Each point drawn red at its mapped pixel.
  graph->showWindow();
  Flush();
  const ImageSurface* surface = view->renderNow();
  ASSERT_NE(surface, nullptr);
  for (const MULTI_RANGE_POINT& p : points) {
    double x = 0, y = 0;
    model->ValueToView(p.range, p.rmse, &x, &y);
    // ValueToView gives a position within the plot, while the surface has its origin half a label
    // height higher, so that offset is added before reading the pixel.
    const SurfacePixel pixel = surface->PixelAt(static_cast<int>(x), static_cast<int>(y + model->LabelHalfHeight()));
    EXPECT_EQ(pixel, (SurfacePixel{255, 0, 0, 255})) << p.range;
  }
  const QImage graphImage = GrabWindowToPng(*graph, appData_.File("wnd_graph_multi_range.png"));
  EXPECT_GT(graphImage.width(), 300);
  const QImage searchImage = GrabWindowToPng(*wnd, appData_.File("wnd_initial_tle.png"));
  EXPECT_GT(searchImage.width(), 300);

  // A press on the point at 1.5 shows its tooltip until the button is released.
  double x = 0, y = 0;
  model->ValueToView(1.5, 0.3325, &x, &y);
  // Three pixels to the right of the point, so the press also shows that picking accepts a near
  // miss.
  const QPointF at(x + 3, y);
  QMouseEvent press(QEvent::MouseButtonPress, at, view->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QCoreApplication::sendEvent(view, &press);
  EXPECT_TRUE(model->HasTooltip());
  // Index 0 because 1.5 was the first range tried and points keep the order of the trials.
  EXPECT_EQ(model->PickedIndex(), 0);
  QMouseEvent release(QEvent::MouseButtonRelease, at, view->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QCoreApplication::sendEvent(view, &release);
  EXPECT_FALSE(model->HasTooltip());

  // Away from the points there is no menu; on the point at 1.5 its own TLE goes to the store.
  EXPECT_EQ(view->menuForPosition(QPoint(static_cast<int>(x), static_cast<int>(y) - 16)), nullptr);
  QMenu* menu = view->menuForPosition(QPoint(static_cast<int>(x), static_cast<int>(y)));
  ASSERT_NE(menu, nullptr);
  ASSERT_EQ(menu->actions().size(), 1);
  EXPECT_EQ(menu->actions()[0]->text(), "Add to TLE Propagator");
  menu->actions()[0]->trigger();
  Flush();
  CTLEPropagatorDlg* store = core().WindowLogic<CTLEPropagatorDlg>("WndTLEPropagator");
  ASSERT_NE(store, nullptr) << "the store window opens";
  ASSERT_EQ(store->Items().size(), 1u);
  // 23908 shows that the menu sent the TLE of the point under the mouse; the best one would have
  // given 25544.
  EXPECT_STREQ(store->Items()[0].catalogue_number, "23908");
  EXPECT_NE(std::string(store->Items()[0].name).find("ZEZU_TLE"), std::string::npos);

  // Copy sends the best TLE.
  wnd->btnCopy()->click();
  // No Flush is needed after the click: the store window is already open and the TLE is expected
  // there as soon as the click returns.
  ASSERT_EQ(store->Items().size(), 2u);
  EXPECT_STREQ(store->Items()[1].catalogue_number, "25544");
  EXPECT_NE(std::string(store->Items()[1].name).find("ZEZU_TLE"), std::string::npos);

  // A second search adds to the points already shown.
  SetFields(*wnd, "4", "4", "0.5");
  wnd->btnSearch()->click();
  ASSERT_TRUE(PumpUntil([&] { return !dlg->IsBusy(); }, 30));
  // Equal minimum and maximum still give one trial, so 11 + 1 = 12. The range 4 was already
  // plotted, and the repeat is kept as a point of its own.
  EXPECT_EQ(model->Points().size(), 12u);
  EXPECT_EQ(alerts_.Count(), 0u) << alerts_.LastAlert();
}

// A stand-in trial that records the pair it is handed and the number of trials.
struct PairRecord {
  // Guards the pair and the count; the evaluator and the test both take it before touching them.
  std::mutex lock;
  RangeSearchPair pair;
  int trials = 0;
};
class PairRecordingHost : public AppCoreInitialTLEHost {
 public:
  explicit PairRecordingHost(std::shared_ptr<PairRecord> record) : record_(std::move(record)) {}
  RangeTrialEvaluator RangeEvaluator() override {
    // Captures the shared record by value instead of the host, so the record outlives the window
    // and its host if a trial is still running. Returning false makes each trial fail, yet the
    // search goes on to the next range.
    return [record = record_](const RangeSearchPair& pair, double, const TLE_FIT_OBS_SET&, RangeTrialResult*) {
      std::lock_guard<std::mutex> hold(record->lock);
      record->pair = pair;
      ++record->trials;
      return false;
    };
  }

 private:
  std::shared_ptr<PairRecord> record_;
};

TEST_F(WndInitialTLETest, TheReportWindowPicksThePairOrRefusesWithOneError) {
  auto record = std::make_shared<PairRecord>();
  norvex().windowClasses().Register("WndInitialTLE", [record](const std::string& name) {
    return std::make_unique<WndInitialTLE>(name, std::make_unique<PairRecordingHost>(record));
  });
  CReportIODDlg* report = OpenReport();
  ASSERT_NE(report, nullptr);
  WndInitialTLE* wnd = OpenSearch();
  ASSERT_NE(wnd, nullptr);
  CInitialTLEDlg* dlg = wnd->getDlgInitialTLE();
  SetFields(*wnd, "2", "2.05", "0.02");
  wnd->btnSearch()->click();
  ASSERT_TRUE(PumpUntil([&] { return !dlg->IsBusy(); }, 30));
  {
    // The inner scope releases the lock before the next search. Holding it while events are pumped
    // could leave a trial waiting on it and the search busy.
    std::lock_guard<std::mutex> hold(record->lock);
    // The ranges are 2, 2.02 and 2.04; the next, 2.06, is beyond 2.05.
    EXPECT_EQ(record->trials, 3);
    EXPECT_EQ(record->pair.firstLine, "23908 96 029C   4171 E 20200316192205771 17 25 1216076+260652 37 S");
    // A stationary object: the target gap is 1800 s, so the latest observation fits best.
    EXPECT_EQ(record->pair.secondLine, "23908 96 029C   4171 E 20200316192224550 17 25 1216076+260652 37 S");
    EXPECT_EQ(record->pair.siteLine.substr(0, 4), "4171");
    // Reset so that the final check counts only trials of the refused search.
    record->trials = 0;
  }
  EXPECT_EQ(alerts_.Count(), 0u) << alerts_.LastAlert();

  // Observations of two stations: one "Error" box and no trial.
  report->SetReportText(
      "------ IOD Lines ------\r\n"
      "23908 96 029C   4171 E 20200316192205771 17 25 1216076+260652 37 S\r\n"
      "23908 96 029C   4172 E 20200316192214555 17 25 1216076+260652 37 S\r\n");
  wnd->btnSearch()->click();
  ASSERT_TRUE(PumpUntil([&] { return !dlg->IsBusy(); }, 30));
  // Asserted, not just expected, because back() on an empty list is undefined.
  ASSERT_EQ(alerts_.Count(), 1u);
  EXPECT_EQ(alerts_.Alerts().back().request.caption, "Error");
  EXPECT_EQ(alerts_.Alerts().back().request.text, "Initial TLE requires that the observations be from the same site.");
  std::lock_guard<std::mutex> hold(record->lock);
  EXPECT_EQ(record->trials, 0);
}

TEST_F(WndInitialTLETest, ClosingEitherWindowMidSearchIsClean) {
  for (const char* closing : {"WndInitialTLE", "WndReportIOD"}) {
    norvex().windowClasses().Register("WndInitialTLE", [](const std::string& name) {
      return std::make_unique<WndInitialTLE>(name, std::make_unique<StandInTrialHost>());
    });
    ASSERT_NE(OpenReport(), nullptr);
    WndInitialTLE* wnd = OpenSearch();
    ASSERT_NE(wnd, nullptr);
    SetFields(*wnd, "1.002", "1000", "0.01");  // about 100,000 trials: long enough to close mid-way
    wnd->btnSearch()->click();
    // Proves that the search is really under way, without which the close below would test
    // nothing.
    ASSERT_TRUE(wnd->getDlgInitialTLE()->IsBusy());
    // The condition is never true, so this simply runs the event loop for the given time and its
    // result is ignored.
    PumpUntil([&] { return false; }, 0.2);
    core().ShowCatalogWindow(closing, false);
    Flush();
    // Leaves time for anything the search still delivers after the close to arrive, when its
    // window may be gone. From here on wnd must not be used.
    PumpUntil([&] { return false; }, 0.3);
    if (std::string(closing) == "WndReportIOD") {
      // Looked up afresh, and only in this pass: when the search window itself was closed there is
      // no logic left to ask.
      CInitialTLEDlg* dlg = core().WindowLogic<CInitialTLEDlg>("WndInitialTLE");
      ASSERT_NE(dlg, nullptr);
      ASSERT_TRUE(PumpUntil([&] { return !dlg->IsBusy(); }, 30)) << "the search ends with its report window";
    }
    // Closes both, whichever was closed above, so that the next pass builds new windows.
    core().ShowCatalogWindow("WndInitialTLE", false);
    core().ShowCatalogWindow("WndReportIOD", false);
    Flush();
  }
}

}  // namespace
}  // namespace windowtest
