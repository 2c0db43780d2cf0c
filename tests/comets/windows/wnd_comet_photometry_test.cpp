// The comet photometry window in the program, offscreen: opened from the viewer's Photometry menu
// on the sample field with its catalogue, a synthetic coma added to the shown frame, both images
// and the origin taken from the viewer, and Generate Measurements: every growth-curve magnitude
// against photutils' exact circles.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QColor>
#include <QImage>
#include <QComboBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSlider>
#include <cmath>
#include <map>
#include <utility>
#include <optional>
#include <string>
#include <vector>

#include "comets/comet_photometry_dlg.h"
#include "comets/focas_report.h"
#include "comets/synthetic_coma.h"
#include "comets/windows/wnd_comet_photometry.h"
#include "comets/windows/wnd_comet_results_focas.h"
#include "comets/windows/wnd_comet_results_kopr.h"
#include "controller/plugin/plugin_manager_host.h"
#include "core/windows/file_chooser.h"
#include "image/img_data.h"
#include "support/file_bytes.h"
#include "support/python_reference.h"
#include "support/sanitized_build.h"
#include "ui/my_menu_item.h"
#include "ui/windows/my_menu_bar_view.h"
#include "viewer/windows/demofield_viewer_fixture.h"
#include "viewer/windows/view_img_viewer.h"

namespace windowtest {
namespace {

class WndCometPhotometryTest : public DemofieldViewerTest {
 protected:
  void TearDown() override {
    core().ShowCatalogWindow("WndCometPhotometry", false);
    Flush();
    DemofieldViewerTest::TearDown();
  }
};

TEST_F(WndCometPhotometryTest, MeasuresASyntheticComaFromTheViewersMenu) {
  NORVEX_SKIP_IN_SANITIZED_BUILD("the whole sample field in the program; the logic tests run the measurement there");
  constexpr int cx = 300, cy = 200;
  ASSERT_TRUE(core().LoadStarCatalog(true));
  ASSERT_TRUE(PumpUntil([&] { return !core().IsLoadingStarCatalog(); }, 60));
  viewer_->SetShowStack(false);
  viewer_->ShowFrame(0, 0);

  MyMenuItem* item = wnd_->menuBar()->getMenuItemWithSelector("onPhotometryComet");
  ASSERT_NE(item, nullptr);
  ASSERT_TRUE(item->invokeIfEnabled());
  Flush();
  auto* wnd = dynamic_cast<WndCometPhotometry*>(norvex().getWindow("WndCometPhotometry"));
  ASSERT_NE(wnd, nullptr) << "the comet photometry window, not a placeholder";
  CCometPhotometryDlg* dlg = core().GetDlgCometPhotometry();
  ASSERT_EQ(dlg, wnd->getDlgCometPhotometry());
  EXPECT_EQ(wnd->slider(0)->maximum(), 200);
  EXPECT_EQ(wnd->combo(CometCombo::kScaleFactor)->count(), 8);
  ASSERT_TRUE(PumpUntil([&] { return !wnd->field(CometField::kComaApertureTitle)->text().isEmpty(); }, 5));
  EXPECT_EQ(wnd->field(CometField::kComaApertureTitle)->text().toStdString(), "Coma Aperture (Radius=50 pixels)");
  // The viewer draws the window's circles and label round its aperture cursor.
  VIEWER_COMET_APERTURES apertures;
  ASSERT_TRUE(viewer_->GetHost().GetCometApertures(&apertures));
  EXPECT_EQ(apertures.comaRadius, 50);
  EXPECT_EQ(apertures.deadZoneRadius, 70);
  EXPECT_EQ(apertures.skyRadius, 90);
  EXPECT_EQ(apertures.label, "Coma Radius=50 pixels");

  // The star image as shown; then the same frame with a coma, the comet image, and the nucleus
  // centred for the origin.
  wnd->button("onApplyImgStar")->click();
  EXPECT_EQ(wnd->button("onImgStarShow")->text().toStdString(), "View");
  CImgData* frame = core().GetImage(0);
  const int w = frame->GetWidth(), h = frame->GetHeight();
  testsupport::AddSyntheticComa(frame->GetPixels(), w, h, cx, cy);
  const std::vector<uint16_t> comet(frame->GetPixels(), frame->GetPixels() + static_cast<size_t>(w) * h);
  viewer_->InvalidateLevels();
  wnd->button("onApplyImgComet")->click();
  EXPECT_EQ(wnd->button("onImgCometShow")->text().toStdString(), "View");
  EXPECT_EQ(dlg->GetCometExposure(), 30.0) << "one 30-s frame shown";
  EXPECT_EQ(dlg->GetImageCount(), 1);
  viewer_->CenterOnXY(cx, cy);
  wnd->button("onApplyOrigin")->click();
  EXPECT_EQ(wnd->button("onOriginShow")->text().toStdString(), "Go To") << alerts_.LastAlert();

  // Distances typed, a typed sky of 1000 per pixel, coma 50 px.
  wnd->field(CometField::kCometName)->setText("C/2020 F3");
  wnd->field(CometField::kDistEarth)->setText("0.7");
  wnd->field(CometField::kDistSun)->setText("1.2");
  wnd->check(CometCheck::kDrawnRegion)->click();
  wnd->field(CometField::kRegionSky)->setText("1000");
  wnd->slider(0)->setValue(50);

  wnd->button("onGenerateMeasurements")->click();
  EXPECT_EQ(wnd->button("onGenerateMeasurements")->text().toStdString(), "Please wait...");
  EXPECT_FALSE(wnd->button("onApplyImgStar")->isEnabled());
  ASSERT_TRUE(PumpUntil([&] { return !dlg->IsMeasuring(); }, 300));
  Flush();
  EXPECT_EQ(wnd->button("onGenerateMeasurements")->text().toStdString(), "Generate Measurements");
  EXPECT_TRUE(wnd->button("onApplyImgStar")->isEnabled());
  const std::vector<COMA_RADIUS_RESULT> rows = dlg->GetResults();
  ASSERT_EQ(rows.size(), 48u) << alerts_.LastAlert();  // 3 ... 50 px in 1-px steps

  // photutils' exact circles of the same areas, same centre and sky.
  std::string error;
  const std::vector<double> reference = testsupport::PhotutilsComaMagnitudes(comet, w, h, cx, cy, 1000, rows, &error);
  ASSERT_EQ(reference.size(), rows.size()) << error;
  for (size_t i = 0; i < reference.size(); ++i)
    EXPECT_NEAR(rows[i].magnitude, reference[i], 0.02) << "radius " << rows[i].radiusPx;
  EXPECT_DOUBLE_EQ(dlg->GetMagnitude(), rows.back().magnitude);

  const std::string text = testsupport::ReadBinaryFile(GetFocasResultsPath());
  EXPECT_TRUE(text.starts_with("C/2020 F3\r\nICQ line:\r\n")) << text;
  EXPECT_NE(text.find("\r\n   2020F3  "), std::string::npos) << text;
  // The run opened the results-file window afresh and had it reload the file it wrote.
  auto* results = dynamic_cast<WndCometResultsFocas*>(norvex().getWindow("WndCometResultsFocas"));
  ASSERT_NE(results, nullptr);
  EXPECT_EQ(results->GetOutputText(), text);

  // What the "Send to COBS" plug-in reads after the run: magnitude, date and coma as in the ICQ line.
  const size_t icqAt = text.find("\r\n   2020F3  ");
  ASSERT_NE(icqAt, std::string::npos);
  const std::string icq = text.substr(icqAt + 2, text.find("\r\n", icqAt + 2) - icqAt - 2);
  std::vector<std::pair<std::string, std::string>> fieldList;
  AppCorePluginManagerHost pluginHost(core());
  ASSERT_TRUE(pluginHost.GetCobsDefaults(&fieldList));
  ASSERT_EQ(fieldList.size(), 31u) << "every field but obs_type and submit_mode";
  std::map<std::string, std::string> cobs(fieldList.begin(), fieldList.end());
  EXPECT_EQ(cobs["comet_name"], "C/2020 F3");
  EXPECT_EQ(cobs["obs_magnitude"], icq.substr(28, 4)) << icq;
  EXPECT_EQ(cobs["obs_date"].substr(0, 10), icq.substr(11, 10)) << icq;
  const double icqDay = std::stod(icq.substr(19, 5)) - std::stoi(icq.substr(19, 2));
  const double cobsDay = (std::stoi(cobs["obs_date"].substr(11, 2)) * 3600 + std::stoi(cobs["obs_date"].substr(14, 2)) * 60 +
                          std::stoi(cobs["obs_date"].substr(17, 2))) / 86400.0;
  EXPECT_NEAR(cobsDay, icqDay, 0.01) << cobs["obs_date"] << " / " << icq;
  std::string icqComa = icq.substr(49, 5);
  icqComa.erase(0, icqComa.find_first_not_of(' '));
  icqComa.erase(icqComa.find_last_not_of(' ') + 1);
  EXPECT_EQ(cobs["coma_diameter"], icqComa) << icq;
  EXPECT_EQ(cobs["phot_aper_size"], icqComa);
  EXPECT_EQ(cobs["img_num"], "1");
  EXPECT_EQ(cobs["img_coadd"], "");
  EXPECT_EQ(cobs["software"], "NVX");

  // The run also opened the growth-curve plot afresh, titled from the names, and its worker gave it
  // one point per radius of the results table: radius in px, magnitude and Afrho.
  auto* kopr = dynamic_cast<WndCometResultsKOPR*>(norvex().getWindow("WndCometResultsKOPR"));
  ASSERT_NE(kopr, nullptr) << "the growth-curve plot window, not a placeholder";
  CViewKOPR* plot = kopr->getDlgCometResultsKOPR()->GetViewKOPR();
  EXPECT_EQ(plot->GetTitle(), "C/2020 F3");
  const std::vector<KOPR_POINT> points = plot->GetPoints();
  ASSERT_EQ(points.size(), rows.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    EXPECT_DOUBLE_EQ(points[i].x, rows[i].radiusPx) << i;
    EXPECT_DOUBLE_EQ(points[i].magnitude, rows[i].magnitude) << i;
    EXPECT_DOUBLE_EQ(points[i].afrho, rows[i].afrho) << i;
  }
  EXPECT_EQ(plot->GetXTitle(), "Radius (px)");
  // File > Save to file... writes the plot as PNG; the window grabbed shows the white plot.
  const std::string png = appData_.File("kopr plot.png");
  FileChooser::setPanelRunner([&](const FileChooserPanel&) -> std::optional<std::vector<std::string>> {
    return std::vector<std::string>{png};
  });
  MyMenuItem* save = kopr->viewMenuBar()->getMenuItemWithSelector("onMenuFileSaveToFile");
  ASSERT_NE(save, nullptr);
  EXPECT_TRUE(save->invokeIfEnabled());
  FileChooser::setPanelRunner(nullptr);
  const QImage saved(QString::fromStdString(png));
  ASSERT_FALSE(saved.isNull());
  EXPECT_EQ(saved.pixelColor(saved.width() / 2, saved.height() - 3), QColor(Qt::white));
  const QImage grabbed = GrabWindowToPng(*kopr, appData_.File("wnd_comet_results_kopr.png"));
  EXPECT_GT(grabbed.width(), 50);
  EXPECT_EQ(plot->GetStatusText(), "Ready.") << "the plot was drawn, not the empty view";
  core().ShowCatalogWindow("WndCometResultsKOPR", false);
  Flush();
}

// Clicks on the viewer's picture at view point (x, y).
void ClickView(ViewImgViewer* view, QPointF at) {
  for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
    QMouseEvent event(type, at, view->mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view, &event);
  }
}

TEST_F(WndCometPhotometryTest, ATailMeasurementEndsWhenFollowingEndsInEitherMode) {
  NORVEX_SKIP_IN_SANITIZED_BUILD("the whole sample field in the program; the renderer's logic tests check the ends of following");
  MyMenuItem* item = wnd_->menuBar()->getMenuItemWithSelector("onPhotometryComet");
  ASSERT_NE(item, nullptr);
  ASSERT_TRUE(item->invokeIfEnabled());
  Flush();
  auto* wnd = dynamic_cast<WndCometPhotometry*>(norvex().getWindow("WndCometPhotometry"));
  ASSERT_NE(wnd, nullptr);
  ViewImgViewer* view = wnd_->getViewImgViewer();
  QPushButton* tail = wnd->button("onMeasureTail");
  ASSERT_EQ(tail->text().toStdString(), "Measure Comet Tail...");

  // The ruler: the first click places marker 1, the second marker 2 and ends the measurement.
  tail->click();
  ClickView(view, QPointF(100, 100));
  EXPECT_EQ(tail->text().toStdString(), "Measure Comet Tail...") << "marker 2 still follows";
  ClickView(view, QPointF(160, 120));
  EXPECT_EQ(tail->text().toStdString(), "Reset Tail Measurement");
  tail->click();
  EXPECT_EQ(tail->text().toStdString(), "Measure Comet Tail...");

  // A single marker taken up instead (the marker window's edit) ends it with its one click too.
  tail->click();
  viewer_->FollowMarker2();
  ClickView(view, QPointF(200, 150));
  EXPECT_EQ(tail->text().toStdString(), "Reset Tail Measurement");
  EXPECT_EQ(alerts_.Count(), 0u) << alerts_.LastAlert();
}

// Closing the window takes its circles off the viewer: the viewer asks for no apertures any more
// and redraws at once (a running animation records that redraw as a frame).
TEST_F(WndCometPhotometryTest, ClosingTheWindowRedrawsTheViewerWithoutItsCircles) {
  NORVEX_SKIP_IN_SANITIZED_BUILD("the whole sample field in the program");
  ASSERT_TRUE(wnd_->menuBar()->getMenuItemWithSelector("onPhotometryComet")->invokeIfEnabled());
  Flush();
  VIEWER_COMET_APERTURES apertures;
  ASSERT_TRUE(viewer_->GetHost().GetCometApertures(&apertures));
  GifRecorder& recorder = viewer_->GetGifRecorder();
  double now = 0;
  recorder.SetClock([&] { return now; });
  ASSERT_TRUE(recorder.Start(64, 64));
  viewer_->Refresh();
  const int frames = recorder.GetFrameCount();
  now += 1000;
  core().ShowCatalogWindow("WndCometPhotometry", false);
  Flush();
  EXPECT_FALSE(viewer_->GetHost().GetCometApertures(&apertures));
  EXPECT_EQ(recorder.GetFrameCount(), frames + 1) << "the viewer redrew when the window closed";
  recorder.Cancel();
}

}  // namespace
}  // namespace windowtest
