// The satellite viewer in the program, offscreen: opened from the Satellites menu with its plot
// control as child, zoom slider and label with the delayed save on a fake timer, the options, the
// ISS sent from the TLE propagator and plotted, a heat-map query started from its window, grabs to PNG, and the control closing with the viewer.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <filesystem>
#include <memory>
#include <string>

#include "controller/app_core.h"
#include "controller/windows/menu_bar_items.h"
#include "controller/windows/main_menu_fixture.h"
#include "satellites/settings_plot_sat.h"
#include "satellites/settings_plot_sat_heatmap.h"
#include "satellites/view_plot_sat.h"
#include "satellites/windows/view_plot_sat.h"
#include "satellites/windows/wnd_plot_sat.h"
#include "satellites/windows/wnd_plot_sat_control.h"
#include "satellites/windows/wnd_plot_sat_heatmap.h"
#include "satellites/windows/wnd_tle_propagator.h"
#include "support/active_observatory.h"
#include "support/file_bytes.h"
#include "support/manual_timers.h"
#include "support/recording_message_box.h"
#include "ui/my_menu_item.h"
#include "ui/windows/my_menu_bar_view.h"
#include "ui/windows/my_slider.h"

namespace windowtest {
namespace {

// Drives the satellite viewer, its plot control and the heat-map window through their real
// widgets, then checks the logic objects and the settings files behind them. Each test opens a
// window through the menu or the catalogue, lets Flush deliver the queued events, and only then
// looks the window up by name. The two tests about delayed saves put ManualTimers in place before
// any window opens and move time by hand. The test that propagates a TLE leaves time real, because
// it has to wait in PumpUntil for queries to finish.
const char* kIssLine1 = "1 25544U 98067A   20312.93274306  .00001101  00000-0  27781-4 0  9994";
const char* kIssLine2 = "2 25544  51.6471 357.1945 0001957  93.0945 269.7966 15.49392855254302";

class WndPlotSatTest : public MainMenuTest {
 protected:
  // Returns null both when the menu has no such item and when the window registered under the name
  // is of another class, since the dynamic_cast then fails. Callers therefore assert on the result
  // before using it.
  WndPlotSat* OpenViewer() {
    QAction* item = FindMenuItem(*menuBar_, "Satellites", "Satellite Viewer");
    if (item == nullptr) return nullptr;
    item->trigger();
    Flush();
    return dynamic_cast<WndPlotSat*>(norvex().getWindow("WndPlotSat"));
  }
  // Collects the message boxes raised during a test, so a failed expectation can print the last
  // alert and a test can require that there was none.
  testsupport::RecordingMessageBox alerts_;
};

TEST_F(WndPlotSatTest, ViewerZoomOptionsAndTheControlClosingWithIt) {
  // The fake timers have to exist before the viewer is opened, so that the delayed save runs on
  // them and elapses only through Advance.
  testsupport::ManualTimers timers(backend_.get());
  WndPlotSat* wnd = OpenViewer();
  ASSERT_NE(wnd, nullptr) << "the viewer window, not a placeholder";
  CPlotSatDlg* dlg = wnd->getDlgPlotSat();
  ASSERT_NE(dlg, nullptr);
  EXPECT_EQ(core().WindowLogic<CPlotSatDlg>("WndPlotSat"), dlg);
  EXPECT_EQ(wnd->window()->frameAutosaveName(), "autosave_wnd_plot_sat");
  auto* control = dynamic_cast<WndPlotSatControl*>(wnd->getWndPlotSatControl());
  ASSERT_NE(control, nullptr) << "the plot control opens with the viewer";
  ASSERT_NE(control->getDlgPlotSatControl(), nullptr);
  EXPECT_TRUE(dlg->HasPlotControl());
  EXPECT_EQ(dlg->GetStatusText(), "Download failed.") << "no data service is set";
  // The slider holds the exponent of the zoom: position 5 is a zoom of 32 and is labelled 1x,
  // position 10 is 1024 and is labelled 32x. The label is thus the zoom divided by 32.
  EXPECT_EQ(wnd->sliderZoom()->value(), 5);
  EXPECT_EQ(wnd->myTitleZoom()->text(), "Zoom Factor (1x)");
  EXPECT_TRUE(wnd->chkTerminator()->isChecked());
  EXPECT_FALSE(wnd->chkShadow()->isChecked());

  // Five zoom steps within half a second are written once, half a second after the last.
  const std::string settingsPath = appData_.File("settings_plot_sat.dat");
  // Each step restarts the delay. The loop advances 5 x 0.08 = 0.40 s, and the 0.38 s further down
  // brings it to 0.78 s after the first step but only 0.46 s after the last. A delay counted from
  // the first step would have written the file by then.
  for (int i = 0; i < 5; ++i) {
    wnd->getViewPlotSat()->getViewPlotSat()->AdjustZoom(1);
    timers.Advance(0.08);
  }
  EXPECT_EQ(wnd->sliderZoom()->value(), 10);
  EXPECT_EQ(wnd->myTitleZoom()->text(), "Zoom Factor (32x)");
  EXPECT_FALSE(std::filesystem::exists(settingsPath));
  timers.Advance(0.38);  // 0.46 s after the last step
  EXPECT_FALSE(std::filesystem::exists(settingsPath));
  // Now 0.56 s have passed since the last step, which is beyond the half second, so the file must
  // exist and hold the final zoom.
  timers.Advance(0.1);
  SETTINGS_PLOT_SAT stored;
  ASSERT_TRUE(LoadPlotSatSettings(&stored));
  EXPECT_EQ(stored.zoom, 1024);
  EXPECT_FALSE(wnd->isSavePending());
  // The slider already stands at its top position 10, so this step changes nothing and must not
  // schedule a save either.
  wnd->adjustZoom(true);
  EXPECT_FALSE(wnd->isSavePending()) << "no step beyond 32x";

  // A double click returns the slider to 1x.
  QMouseEvent click(QEvent::MouseButtonDblClick, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  // sendEvent delivers the double click before it returns, so the slider and the label can be
  // checked without a Flush.
  QApplication::sendEvent(wnd->sliderZoom(), &click);
  EXPECT_EQ(wnd->sliderZoom()->value(), 5);
  EXPECT_EQ(dlg->GetZoom(), 32);
  EXPECT_EQ(wnd->myTitleZoom()->text(), "Zoom Factor (1x)");

  // An option is saved at once.
  wnd->chkShadow()->click();
  // Time is not advanced between the click and this load, which is what shows that options skip
  // the delay used for zooming.
  ASSERT_TRUE(LoadPlotSatSettings(&stored));
  EXPECT_EQ(stored.shadow, 1);
  EXPECT_TRUE(wnd->chkShadow()->isChecked());

  // The control's plot type turns the plot; its menu opens the heat map.
  control->comboPlotType()->setCurrentIndex(4);
  // setCurrentIndex does not emit activated, which Qt reserves for a choice made by the user, so
  // the signal is emitted by hand to reach the control's handler.
  emit control->comboPlotType()->activated(4);
  EXPECT_EQ(wnd->getViewPlotSat()->getViewPlotSat()->Tilt(), 90);
  ASSERT_TRUE(control->viewMenuBar()->getMenuItemWithSelector("onEphemerisAttachOrbitHeatmap")->invokeIfEnabled());
  Flush();
  EXPECT_NE(dynamic_cast<WndPlotSatHeatmap*>(norvex().getWindow("WndPlotSatHeatmap")), nullptr);

  const QImage viewer = GrabWindowToPng(*wnd, appData_.File("wnd_plot_sat.png"));
  EXPECT_GT(viewer.width(), 100);
  EXPECT_GT(GrabWindowToPng(*control, appData_.File("wnd_plot_sat_control.png")).width(), 100);

  core().ShowCatalogWindow("WndPlotSat", false);
  Flush();
  // The viewer's logic goes away with its window, so dlg, wnd and control must not be used from
  // here on; the state is asked of the core by name instead.
  EXPECT_EQ(core().WindowLogic<CPlotSatDlg>("WndPlotSat"), nullptr);
  EXPECT_EQ(core().WindowLogic<CPlotSatControlDlg>("WndPlotSatControl"), nullptr) << "closed with the viewer";
  timers.Advance(1);  // timers of the closed viewer reach nothing
}

TEST_F(WndPlotSatTest, IssFromThePropagatorAndAHeatMapFromTheService) {
  ASSERT_TRUE(testsupport::StoreActiveObservatoryG96());
  // The observatory is stored first and reloaded second, because the reload is what brings the
  // stored one into the running program.
  core().ReloadObservatory();
  WndPlotSat* wnd = OpenViewer();
  ASSERT_NE(wnd, nullptr);
  auto* control = dynamic_cast<WndPlotSatControl*>(wnd->getWndPlotSatControl());
  ASSERT_NE(control, nullptr);
  control->txtStart()->setText("2020-11-08 00:00:00");
  control->chkOrbitLength(0)->click();  // 90 minutes

  core().ShowCatalogWindow("WndTLEPropagator", true);
  Flush();
  auto* propagator = dynamic_cast<WndTLEPropagator*>(norvex().getWindow("WndTLEPropagator"));
  ASSERT_NE(propagator, nullptr);
  propagator->txtTLE()->setPlainText(QString("ISS (ZARYA)\n") + kIssLine1 + "\n" + kIssLine2 + "\n");
  propagator->btnAdd()->click();
  // Attaching works on the selected rows, so the added TLE is selected before the menu item is
  // invoked.
  propagator->tblTLEs()->selectRow(0);
  ASSERT_TRUE(propagator->viewMenuBar()->getMenuItemWithSelector("onEphemerisAttachSatelliteViewer")->invokeIfEnabled());
  CPlotSatDlg* dlg = wnd->getDlgPlotSat();
  // Both flags have to clear before the plot is read. The limit is 60 seconds of real time, and
  // the assertion stops the test if the query never ends.
  ASSERT_TRUE(PumpUntil([&] { return !dlg->IsQueryInProgress() && !dlg->IsBusy(); }, 60));
  CViewPlotSat* plot = wnd->getViewPlotSat()->getViewPlotSat();
  ASSERT_EQ(plot->Satellites().size(), 1u) << alerts_.LastAlert();
  EXPECT_STREQ(plot->Satellites()[0]->name, "ISS (ZARYA)");
  EXPECT_EQ(plot->Satellites()[0]->points.size(), 151u);
  // The span is in seconds: 91 * 60 = 5460, one minute more than the 90 minutes chosen above.
  EXPECT_EQ(control->getDlgPlotSatControl()->Span(), 91 * 60);
  control->sliderPosition()->setValue(1000);
  EXPECT_EQ(control->txtTimeOffset()->text(), "+31.00 minutes");
  EXPECT_GT(GrabWindowToPng(*wnd, appData_.File("wnd_plot_sat_iss.png")).width(), 100);

  // The heat map window starts the viewer's heat-map query (its answer through the computation
  // service is covered by the logic's tests); the viewer shows its busy text meanwhile.
  core().ShowCatalogWindow("WndPlotSatHeatmap", true);
  Flush();
  auto* heatmap = dynamic_cast<WndPlotSatHeatmap*>(norvex().getWindow("WndPlotSatHeatmap"));
  ASSERT_NE(heatmap, nullptr);
  EXPECT_EQ(heatmap->comboFilterSlot()->count(), 5);
  heatmap->btnGenerateHeatmap()->click();
  // There is no Flush between the click and these checks, so the query is seen as running before
  // its end can be processed by the event loop.
  EXPECT_TRUE(dlg->IsQueryInProgress()) << alerts_.LastAlert();
  EXPECT_TRUE(dlg->IsBusy());
  ASSERT_TRUE(PumpUntil([&] { return !dlg->IsQueryInProgress() && !dlg->IsBusy(); }, 120));
  EXPECT_GT(GrabWindowToPng(*heatmap, appData_.File("wnd_plot_sat_heatmap.png")).width(), 100);
  EXPECT_GT(GrabWindowToPng(*wnd, appData_.File("wnd_plot_sat_heat.png")).width(), 100);
}

TEST_F(WndPlotSatTest, HeatmapSlidersSaveHalfASecondAfterTheLastMove) {
  testsupport::ManualTimers timers(backend_.get());
  core().ShowCatalogWindow("WndPlotSatHeatmap", true);
  Flush();
  auto* wnd = dynamic_cast<WndPlotSatHeatmap*>(norvex().getWindow("WndPlotSatHeatmap"));
  ASSERT_NE(wnd, nullptr) << "the heat map window, not a placeholder";
  EXPECT_EQ(wnd->window()->frameAutosaveName(), "autosave_wnd_plot_sat_heatmap");
  EXPECT_EQ(wnd->comboFilterSlot()->currentText(), "Slot 1");
  EXPECT_EQ(wnd->sliderMinCount()->value(), 1);
  EXPECT_EQ(wnd->sliderMaxCount()->value(), 10);
  const std::string path = appData_.File("settings_plot_sat_heatmap.dat");
  // The three moves take 0.6 s in all, longer than the delay, yet only 0.2 s lie after the last
  // one. The file is still absent because each move starts the delay anew; the 0.35 s below make
  // it 0.55 s.
  for (int v : {3, 4, 5}) {
    wnd->sliderMinCount()->setValue(v);
    timers.Advance(0.2);
  }
  EXPECT_FALSE(std::filesystem::exists(path));
  timers.Advance(0.35);
  SETTINGS_PLOT_SAT_HEATMAP stored;
  ASSERT_TRUE(LoadPlotSatHeatmapSettings(&stored));
  EXPECT_EQ(stored.minCount, 5);
  // Moves the slider off its initial 10, so that the double click has a change to undo.
  wnd->sliderMaxCount()->setValue(50);
  QMouseEvent click(QEvent::MouseButtonDblClick, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QApplication::sendEvent(wnd->sliderMaxCount(), &click);
  EXPECT_EQ(wnd->sliderMaxCount()->value(), 10);
  ASSERT_TRUE(LoadPlotSatHeatmapSettings(&stored));
  EXPECT_EQ(stored.maxCount, 10) << "a reset is written at once";
  // Generate without the viewer does nothing.
  wnd->btnGenerateHeatmap()->click();
  EXPECT_EQ(alerts_.Count(), 0u);
  EXPECT_GT(GrabWindowToPng(*wnd, appData_.File("wnd_plot_sat_heatmap_alone.png")).width(), 100);
  core().ShowCatalogWindow("WndPlotSatHeatmap", false);
  Flush();
  // Lets a second pass after the close, so a delayed save still waiting would run now, with its
  // window gone.
  timers.Advance(1);
}

}  // namespace
}  // namespace windowtest
