// The viewer draws the known objects of its field: a plate-solved frame near the place of (1) Ceres
// that skyfield computes from its real element line, File > "Load Known Objects", and the red
// box of Ceres in the view's picture lies within a pixel of astropy's pixel of that place.
#include <gtest/gtest.h>

#include <QTableWidget>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "controller/app_core.h"
#include "controller/windows/norvex_fixture.h"
#include "core/app_data_paths.h"
#include "orbits/settings_orbital_elements.h"
#include "orbits/windows/wnd_known_objects.h"
#include "support/image_harness.h"
#include "support/python_reference.h"
#include "support/solved_frame.h"
#include "support/test_paths.h"
#include "ui/image_surface.h"
#include "viewer/img_viewer_dlg.h"
#include "viewer/windows/view_img_viewer.h"
#include "viewer/windows/wnd_img_viewer.h"

namespace windowtest {
namespace {

constexpr double kFrameStart = 1592190000;  // 2020-06-15 03:00:00 UTC, two weeks after the elements' epoch
constexpr double kExposure = 30;

std::string ReferenceScript() { return (testsupport::FixtureDir() / "orbits" / "known_object_place.py").string(); }

class KnownObjectMarkTest : public NorvexTest {
 protected:
  void TearDown() override {
    core().ShowCatalogWindow("WndKnownObjects", false);
    core().ShowCatalogWindow("WndImgViewer", false);
    Flush();
    core().SetImages({});
    NorvexTest::TearDown();
  }

  testsupport::TempDir dir_;
  testsupport::ImageHarness harness_{200, 150};
};

TEST_F(KnownObjectMarkTest, CeresBoxLiesAtTheIndependentPlace) {
  NORVEX_REQUIRE_SHARED_DATA();
  const std::filesystem::path elements = testsupport::SharedDataDir() / "elements" / "skyfield_MPCORB.excerpt.DAT";
  std::filesystem::copy_file(elements, GetAppDataDir() + "/MPCORB.DAT");
  SETTINGS_ORBITAL_ELEMENTS settings;
  ResetOrbitalElementsSettings(settings);
  settings.computePrecise = 0;  // the store's own two-body places
  ASSERT_TRUE(SaveOrbitalElementsSettings(settings));

  const platform::ChildResult place = testsupport::RunPythonScript(
      ReferenceScript(), {"place", elements.string(), "0", testsupport::IsoUtcText(kFrameStart + kExposure / 2)});
  ASSERT_TRUE(place.Succeeded()) << place.err;
  const std::vector<double> radec = testsupport::NumbersOf(place.out);
  ASSERT_EQ(radec.size(), 2u);
  const std::string path = (dir_.path() / "frame.fits").string();
  testsupport::WriteSolvedFrameAround(path, radec[0], radec[1], kFrameStart, kExposure);
  const platform::ChildResult pixel =
      testsupport::RunPythonScript(ReferenceScript(), {"pixel", path, std::to_string(radec[0]), std::to_string(radec[1])});
  ASSERT_TRUE(pixel.Succeeded()) << pixel.err;
  const std::vector<double> xy = testsupport::NumbersOf(pixel.out);
  ASSERT_EQ(xy.size(), 2u);
  ASSERT_EQ(harness_.Load(path), IMG_LOAD_OK);
  core().SetImages({&harness_.image()});

  core().ShowDlgImgViewer();
  Flush();
  auto* viewer = dynamic_cast<WndImgViewer*>(core().FindWindow("WndImgViewer"));
  ASSERT_NE(viewer, nullptr);
  viewer->performMenuAction("onFileLoadKnownObjects");
  ASSERT_TRUE(PumpUntil(
      [&] {
        auto* known = dynamic_cast<WndKnownObjects*>(core().FindWindow("WndKnownObjects"));
        return known != nullptr && known->tableObjects()->rowCount() > 0;
      },
      60));

  // The view's picture: the frame is a flat grey, so the only pure red is the object's marks.
  const ImageSurface* picture = viewer->getViewImgViewer()->captureFrameRep();
  ASSERT_NE(picture, nullptr);
  double sumX = 0, sumY = 0, weight = 0;
  for (int y = 0; y < picture->Height(); ++y) {
    for (int x = 0; x < picture->Width(); ++x) {
      const SurfacePixel p = picture->PixelAt(x, y);
      const double red = p.red - std::max(p.green, p.blue);
      if (red < 60) continue;
      sumX += red * x;
      sumY += red * y;
      weight += red;
    }
  }
  ASSERT_GT(weight, 0) << "no known-object mark in the view";
  // Where the independent pixel lands: the bitmap point (384 / s + (x - cx)) * s + 0.5 at zoom
  // s, the bitmap stretched over the view.
  int cx = 0, cy = 0;
  CImgViewerDlg* dlg = core().GetImgViewerDlg();
  ASSERT_NE(dlg, nullptr);
  dlg->GetCenter(&cx, &cy);
  const double s = dlg->GetZoom() / 32.0;
  const double kx = picture->Width() / 768.0, ky = picture->Height() / 768.0;
  const double expectedX = ((384 / s + (xy[0] - cx)) * s + 0.5) * kx;
  const double expectedY = ((384 / s + (xy[1] - cy)) * s + 0.5) * ky;
  // The 7 x 7 box runs from 3 points before the point to 4 after it, so its outline's centre lies
  // half a point past it; pixel x covers x .. x + 1.
  EXPECT_NEAR(sumX / weight + 0.5, expectedX + 0.5, std::max(1.0, kx)) << "x " << xy[0];
  EXPECT_NEAR(sumY / weight + 0.5, expectedY + 0.5, std::max(1.0, ky)) << "y " << xy[1];
}

}  // namespace
}  // namespace windowtest
