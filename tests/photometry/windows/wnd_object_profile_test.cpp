// The object profile window in the program offscreen over the real image viewer: opened from the
// viewer's context menu "View Object Profile" on a Gaussian star of sigma 1.5 pixels, its table
// (sigma, FWHM from the plate scale or "<no WCS>"), the cut-out at the image edge, the settings
// file, the zoom that draws as 16, and the refresh menu's timer.
#include "photometry/windows/wnd_object_profile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "controller/app_core.h"
#include "controller/windows/norvex_fixture.h"
#include "support/file_bytes.h"
#include "support/fits_bytes.h"
#include "support/image_harness.h"
#include "support/recording_message_box.h"
#include "support/solved_frame.h"
#include "support/test_paths.h"
#include "ui/image_surface.h"
#include "viewer/img_viewer_dlg.h"
#include "viewer/windows/wnd_img_viewer.h"

namespace windowtest {
namespace {

constexpr int kProfileFrame = 80;
constexpr double kProfileSigma = 1.5;

// Sky 1000 and two Gaussian stars of sigma 1.5 sampled at the pixel centres (pixel i spans
// [i, i + 1)): one at (40.5, 40.5), one 10 pixels from the left edge at (10.5, 60.5).
std::vector<uint16_t> ProfileStars() {
  std::vector<uint16_t> pixels(kProfileFrame * kProfileFrame);
  for (int y = 0; y < kProfileFrame; ++y) {
    for (int x = 0; x < kProfileFrame; ++x) {
      double v = 1000;
      for (const auto& [sx, sy] : {std::pair{40.5, 40.5}, std::pair{10.5, 60.5}}) {
        const double dx = x + 0.5 - sx, dy = y + 0.5 - sy;
        v += 20000 * std::exp(-(dx * dx + dy * dy) / (2 * kProfileSigma * kProfileSigma));
      }
      pixels[static_cast<size_t>(y) * kProfileFrame + x] = static_cast<uint16_t>(std::lround(v));
    }
  }
  return pixels;
}

// Every pixel of a drawn surface, row by row.
std::vector<SurfacePixel> SurfacePixels(const ImageSurface* surface) {
  std::vector<SurfacePixel> pixels;
  if (surface == nullptr) return pixels;
  for (int y = 0; y < surface->Height(); ++y)
    for (int x = 0; x < surface->Width(); ++x) pixels.push_back(surface->PixelAt(x, y));
  return pixels;
}

// Version 0x20000 and the 64 bytes of the settings table.
std::string ObjProfileFile(int32_t refresh, uint8_t overlay, int32_t zoom, uint8_t half) {
  std::string bytes(4 + 64, '\0');
  const uint32_t version = 0x20000;
  std::memcpy(&bytes[0], &version, 4);
  std::memcpy(&bytes[4], &refresh, 4);
  bytes[8] = static_cast<char>(overlay);
  std::memcpy(&bytes[44], &zoom, 4);
  bytes[60] = static_cast<char>(half);
  return bytes;
}

class WndObjectProfileTest : public NorvexTest {
 protected:
  void TearDown() override {
    core().ShowCatalogWindow("WndObjectProfile", false);
    core().ShowCatalogWindow("WndImgViewer", false);
    Flush();
    core().SetImages({});
    NorvexTest::TearDown();
  }
  // Loads the frame (plate-solved or not) and opens the viewer centred on (x, y).
  void LoadAndCentre(bool solved, int x, int y) {
    const auto path = dir_ / (solved ? "solved.fits" : "plain.fits");
    if (solved) {
      testsupport::SolvedFrame frame;
      frame.width = frame.height = kProfileFrame;
      frame.scale = 1.5;
      frame.pixels = ProfileStars();
      testsupport::WriteSolvedFrame(path, frame);
    } else {
      testsupport::WriteBinaryFile(path, testsupport::UnsignedInt16FitsBytes(kProfileFrame, kProfileFrame, ProfileStars()));
    }
    ASSERT_EQ(harness_.Load(path.string()), IMG_LOAD_OK);
    ASSERT_EQ(harness_.image().HasWCS(), solved);
    core().SetImages({&harness_.image()});
    core().ShowDlgImgViewer();
    Flush();
    viewer_ = dynamic_cast<WndImgViewer*>(core().FindWindow("WndImgViewer"));
    ASSERT_NE(viewer_, nullptr);
    core().GetImgViewerDlg()->CenterOnXY(x, y);
  }
  WndObjectProfile* OpenFromContextMenu() {
    viewer_->performContextAction("onViewObjectProfile");
    Flush();
    return dynamic_cast<WndObjectProfile*>(norvex().getWindow("WndObjectProfile"));
  }
  static std::string Row(WndObjectProfile& wnd, const char* key) {
    for (int r = 0; r < wnd.tableListPSF()->rowCount(); ++r) {
      if (wnd.tableListPSF()->item(r, 0)->text() == key) return wnd.tableListPSF()->item(r, 1)->text().toStdString();
    }
    return "(none)";
  }
  static MyMenuItem* Item(WndObjectProfile& wnd, const char* action) {
    return wnd.viewMenuBar()->getMenuItemWithSelector(action);
  }

  testsupport::TempDir dir_;
  testsupport::ImageHarness harness_{kProfileFrame, kProfileFrame};
  testsupport::RecordingMessageBox alerts_;
  WndImgViewer* viewer_ = nullptr;
};

TEST_F(WndObjectProfileTest, GaussianStarOnAPlateSolvedFrame) {
  LoadAndCentre(true, 40, 40);
  WndObjectProfile* wnd = OpenFromContextMenu();
  ASSERT_NE(wnd, nullptr) << "the profile window, not a placeholder; " << alerts_.LastAlert();
  EXPECT_EQ(wnd->window()->frameAutosaveName(), "autosave_wnd_object_profile");
  ASSERT_EQ(wnd->tableListPSF()->rowCount(), 12);
  const char* keys[] = {"SNR",    "Flux",    "C",         "FWHM",      "Peak_ADU", "Median",
                        "Average", "Std_Dev", "Noise_Max", "Noise_Min", "X",        "Y"};
  for (int r = 0; r < 12; ++r) EXPECT_EQ(wnd->tableListPSF()->item(r, 0)->text().toStdString(), keys[r]);
  const double c = std::stod(Row(*wnd, "C"));
  EXPECT_NEAR(c, 1.5, 0.05);
  char fwhm[32];
  std::snprintf(fwhm, sizeof fwhm, "%.2f\"", 1.5 * c * 2.35482);
  EXPECT_EQ(Row(*wnd, "FWHM"), fwhm);
  EXPECT_NEAR(std::stod(Row(*wnd, "X")), 40.5, 0.05);
  EXPECT_NEAR(std::stod(Row(*wnd, "Y")), 40.5, 0.05);
  EXPECT_EQ(Row(*wnd, "Peak_ADU"), "21000");
  EXPECT_EQ(Row(*wnd, "Median"), "1000");

  // The profile is drawn: points above the bottom line, the red Gaussian over them.
  const ImageSurface* surface = wnd->viewObjectProfile()->renderNow();
  ASSERT_NE(surface, nullptr);
  EXPECT_GT(GrabWindowToPng(*wnd, (dir_ / "object_profile.png").string()).width(), 100);

  // Put away, the open profile window comes back, the same one, on the next "View Object Profile".
  wnd->window()->orderOut();
  ASSERT_FALSE(wnd->window()->isVisible());
  EXPECT_EQ(OpenFromContextMenu(), wnd);
  EXPECT_TRUE(wnd->window()->isVisible());
  EXPECT_EQ(alerts_.Count(), 0u) << alerts_.LastAlert();
}

TEST_F(WndObjectProfileTest, WithoutPlateSolutionAndAtTheImageEdge) {
  LoadAndCentre(false, 10, 60);
  WndObjectProfile* wnd = OpenFromContextMenu();
  ASSERT_NE(wnd, nullptr);
  EXPECT_EQ(Row(*wnd, "FWHM"), "<no WCS>");
  EXPECT_NEAR(std::stod(Row(*wnd, "C")), 1.5, 0.05) << "sigma is shown without a plate solution";
  // The star's pixel is column 10: the cut-out starts 15 columns left of the image.
  CObjectProfileDlg* dlg = wnd->getDlgObjectProfile();
  const std::vector<uint16_t> frame = ProfileStars();
  for (int r = 0; r < kObjProfileCutout; ++r) {
    for (int c = 0; c < 15; ++c) ASSERT_EQ(dlg->CutoutPixel(c, r), 0) << c << "," << r;
    const int y = 60 - 25 + r;
    const uint16_t expected = (y >= 0 && y < kProfileFrame) ? frame[static_cast<size_t>(y) * kProfileFrame] : 0;
    EXPECT_EQ(dlg->CutoutPixel(15, r), expected) << r;
  }
}

TEST_F(WndObjectProfileTest, SettingsFileZoomAndRefreshMenu) {
  // A stored zoom of 0 comes back as 2.
  testsupport::WriteBinaryFile(appData_.File("settings_obj_profile.dat"), ObjProfileFile(0, 0, 0, 0));
  LoadAndCentre(true, 40, 40);
  WndObjectProfile* wnd = OpenFromContextMenu();
  ASSERT_NE(wnd, nullptr);
  EXPECT_EQ(wnd->getDlgObjectProfile()->GetSettings().zoom, 2);
  EXPECT_TRUE(Item(*wnd, "onViewZoom2x")->isChecked());
  EXPECT_TRUE(Item(*wnd, "onRefreshManual")->isChecked());
  EXPECT_FALSE(wnd->getDlgObjectProfile()->IsRefreshTimerActive());

  // Every menu change writes the file.
  wnd->performMenuAction("onOverlayApertures");
  wnd->performMenuAction("onViewHalfGaussian");
  wnd->performMenuAction("onViewZoom4x");
  EXPECT_EQ(testsupport::ReadBinaryFile(appData_.File("settings_obj_profile.dat")), ObjProfileFile(0, 1, 3, 1));
  EXPECT_TRUE(Item(*wnd, "onOverlayApertures")->isChecked());
  EXPECT_TRUE(Item(*wnd, "onViewZoom4x")->isChecked());
  wnd->performMenuAction("onViewHalfGaussian");
  wnd->performMenuAction("onOverlayApertures");
  wnd->performMenuAction("onViewZoom2x");
  const std::vector<SurfacePixel> zoom2 = SurfacePixels(wnd->viewObjectProfile()->renderNow());
  wnd->performMenuAction("onViewZoom1x");
  const std::vector<SurfacePixel> zoom1 = SurfacePixels(wnd->viewObjectProfile()->renderNow());
  EXPECT_FALSE(zoom1 == zoom2);
  ASSERT_EQ(testsupport::ReadBinaryFile(appData_.File("settings_obj_profile.dat")), ObjProfileFile(0, 0, 1, 0));
  wnd->requestClose();
  Flush();

  // A stored zoom of 7 draws as 16 pixels per image pixel and checks no zoom item.
  testsupport::WriteBinaryFile(appData_.File("settings_obj_profile.dat"), ObjProfileFile(0, 0, 7, 0));
  wnd = OpenFromContextMenu();
  ASSERT_NE(wnd, nullptr);
  EXPECT_EQ(wnd->getDlgObjectProfile()->GetSettings().zoom, 7);
  for (const char* zoom : {"onViewZoom1x", "onViewZoom2x", "onViewZoom4x"}) EXPECT_FALSE(Item(*wnd, zoom)->isChecked());
  EXPECT_TRUE(SurfacePixels(wnd->viewObjectProfile()->renderNow()) == zoom2);

  // "Auto: 200ms" starts a 0.2 s timer; "Manual" stops it and measures once at once.
  wnd->performMenuAction("onRefreshAuto200");
  EXPECT_TRUE(wnd->getDlgObjectProfile()->IsRefreshTimerActive());
  EXPECT_DOUBLE_EQ(wnd->getDlgObjectProfile()->RefreshInterval(), 0.2);
  EXPECT_TRUE(Item(*wnd, "onRefreshAuto200")->isChecked());
  core().GetImgViewerDlg()->CenterOnXY(10, 60);
  wnd->performMenuAction("onRefreshManual");
  EXPECT_FALSE(wnd->getDlgObjectProfile()->IsRefreshTimerActive());
  EXPECT_NEAR(std::stod(Row(*wnd, "X")), 10.5, 0.05) << "measured once at the new position";
  EXPECT_TRUE(Item(*wnd, "onRefreshManual")->isChecked());
  EXPECT_FALSE(Item(*wnd, "onRefreshAuto200")->isChecked());
}

}  // namespace
}  // namespace windowtest
