// The comet photometry window in the program, offscreen: opened from the viewer's Photometry menu
// on the sample field with its catalogue, a synthetic coma added to the shown frame, both images
// and the origin taken from the viewer, and Generate Measurements: every growth-curve magnitude
// against photutils' exact circles.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <cmath>
#include <string>
#include <vector>

#include "comets/comet_photometry_dlg.h"
#include "comets/focas_report.h"
#include "comets/synthetic_coma.h"
#include "comets/windows/wnd_comet_photometry.h"
#include "comets/windows/wnd_comet_results_focas.h"
#include "image/img_data.h"
#include "support/file_bytes.h"
#include "support/python_reference.h"
#include "support/sanitized_build.h"
#include "ui/my_menu_item.h"
#include "ui/windows/my_menu_bar_view.h"
#include "viewer/windows/demofield_viewer_fixture.h"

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
}

}  // namespace
}  // namespace windowtest
