// The Z.A.Z.O. search over a real night's background: the 25 light frames of (2713) Luxembourg,
// dark-subtracted and brought to one background level by the calibration (the sky of this night
// runs from about 5,200 to 15,800 ADU, which the search's per-pixel spread cannot take), aligned
// onto the first by star polygons and given a TAN solution from the header's pointing and
// 1.266"/px. Three streaking targets move at 10"/min (trails of about 24 pixels in the 180 s
// exposures), placed apart irregularly so that no three of them line up like a mover. Each comes
// out as one accepted track with its motion; the other accepted tracks are the regression figure.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "core/sexagesimal.h"
#include "image/fits_header.h"
#include "image/img_data.h"
#include "image/wcs_solution.h"
#include "platform/main_thread.h"
#include "processing/align2.h"
#include "processing/calibrate_images.h"
#include "processing/calibrate_options.h"
#include "support/calibration_test_set.h"
#include "support/catalog_field.h"
#include "support/loaded_fast_search_host.h"
#include "support/recording_status_sink.h"
#include "support/scoped_app_data.h"
#include "support/test_paths.h"
#include "tracking/fast_tracker_run.h"
#include "tracking/test_target.h"

namespace {

constexpr int kLuxFirst = 15, kLuxLast = 39, kLuxDark = 42, kLuxSize = 1024;
constexpr double kLuxScale = 1.266;  // arcseconds per pixel
constexpr double kLuxSpeed = 10.0, kLuxPA = 60.0;
// Target centres at the middle of the night, percent of half the image from its centre.
constexpr std::array<std::array<double, 2>, 3> kLuxTargets = {{{0, -45}, {-20, 10}, {25, 50}}};

std::string LuxFramePath(const char* kind, int n) {
  char name[112];
  std::snprintf(name, sizeof name, "fits/2713_Luxembourg_WAO_20181013/lux-180.000secs.%s.Open.%08d.fit", kind, n);
  return (testsupport::SharedDataDir() / name).string();
}

// North up, east left, centred on the header's pointing.
WCS_SOLUTION LuxSolution(const CImgData& first) {
  std::string raText, decText;
  EXPECT_TRUE(first.GetHeader()->GetText("OBJCTRA", &raText));
  EXPECT_TRUE(first.GetHeader()->GetText("OBJCTDEC", &decText));
  double ra = 0, dec = 0;
  ParseRADecText(&ra, &dec, raText.c_str(), decText.c_str());
  return testsupport::CatalogTanPlate(kLuxSize, kLuxSize, ra, dec, kLuxScale);
}

TEST_TARGET_SETTINGS LuxTarget(int j) {
  TEST_TARGET_SETTINGS s;
  ResetTestTargetSettings(s);
  s.Motion_Type = 0;
  s.Speed = kLuxSpeed;
  s.PA = kLuxPA;
  s.Num_Tgts_X = s.Num_Tgts_Y = 1;
  s.Pct_Offset_X = kLuxTargets[size_t(j)][0];
  s.Pct_Offset_Y = kLuxTargets[size_t(j)][1];
  s.Target_SNR = 3.0;
  s.Unit_Pixels_FWHM = 1;
  s.Target_FWHM = 3.0;
  s.Simulate_Streak = 1;
  return s;
}

struct LuxPoint {
  double x, y;
};

// Centre of target j's trail in an image: the injection starts the trail at the image's time and
// draws it over the exposure.
LuxPoint LuxTargetCentre(const std::vector<CImgData*>& images, int j, const CImgData& image) {
  double rateX = 0, rateY = 0;  // seconds per pixel
  images.front()->MotionToPixelRates(kLuxSpeed, kLuxPA, &rateX, &rateY);
  const double mid = (images.front()->GetObsTime() + images.back()->GetObsTime()) / 2;
  const double dt = image.GetObsTime() - mid + image.GetExposure() / 2;
  const double half = kLuxSize / 2.0;
  return {kLuxTargets[size_t(j)][0] / 100.0 * half + half + (rateX == 0 ? 0 : dt / rateX),
          kLuxTargets[size_t(j)][1] / 100.0 * half + half + (rateY == 0 ? 0 : dt / rateY)};
}

// The target whose trail centre every hit of the track lies on; -1 for none.
int LuxTargetOf(const std::vector<CImgData*>& images, const FAST_TRACK& t) {
  for (int j = 0; j < int(kLuxTargets.size()); ++j) {
    bool all = true;
    for (int k = 0; k < t.hitCount; ++k) {
      const LuxPoint c = LuxTargetCentre(images, j, *images[size_t(t.hitImage[k])]);
      all = all && std::hypot(t.hitX[k] - c.x, t.hitY[k] - c.y) <= 5.0;
    }
    if (all) return j;
  }
  return -1;
}

TEST(FastTrackerRealData, InjectedStreaksOnTheLuxembourgNightAreAccepted) {
  NORVEX_REQUIRE_SHARED_DATA();
  platform::MarkMainThread();
  testsupport::RecordingStatusSink status;
  testsupport::ScopedAppData appData;
  std::vector<std::string> paths;
  for (int n = kLuxFirst; n <= kLuxLast; ++n) paths.push_back(LuxFramePath("Light", n));
  testsupport::CalibrationTestSet set(paths);
  CalibrateOptions calibration;
  calibration.darkMode = kCalibrateApplyFile;
  calibration.darkPath = LuxFramePath("Dark", kLuxDark);
  calibration.normalize = true;
  bool tookOver = false;
  ASSERT_TRUE(CalibrateImages(set, &tookOver, &calibration, nullptr, nullptr, false));

  std::vector<CImgData*> images;
  for (int k = 0; k < set.GetImageCount(); ++k) images.push_back(&set.Image(k));
  Align2 align;
  ASSERT_TRUE(align.Run(images, nullptr, [] { return false; }));
  // The last four frames are clouded over.
  std::cout << "aligned " << align.aligned.load() << ", not aligned " << align.failed.load() << " of "
            << images.size() - 1 << " frames\n";
  EXPECT_GE(align.aligned.load(), 20);
  const WCS_SOLUTION solution = LuxSolution(*images[0]);
  for (CImgData* image : images) {
    image->SetWCSValid(true);
    image->CopyWCS(solution);
  }
  ASSERT_NEAR(images[0]->GetPixelScale(), kLuxScale, 1e-6);
  for (int j = 0; j < int(kLuxTargets.size()); ++j)
    ASSERT_TRUE(TestTarget(images, nullptr, LuxTarget(j), TARGET_SKY_OPTIONS{}, [](const std::string&) {}));

  testsupport::LoadedFastSearchHost host(images);
  FastTrackList tracks;
  RunFastTracker(tracks, host);

  int others = 0;
  std::vector<int> found(kLuxTargets.size(), 0);
  for (const auto& t : tracks) {
    if (!t->accepted) continue;
    const int j = LuxTargetOf(images, *t);
    if (j < 0) {
      ++others;
      continue;
    }
    ++found[size_t(j)];
    EXPECT_NEAR(t->speed, kLuxSpeed, 0.03 * kLuxSpeed) << "target " << j;
    EXPECT_NEAR(t->pa, kLuxPA, 1.5) << "target " << j;
    const LuxPoint start = LuxTargetCentre(images, j, *images[0]);
    EXPECT_NEAR(t->startX, start.x, 3.0) << "target " << j;
    EXPECT_NEAR(t->startY, start.y, 3.0) << "target " << j;
  }
  EXPECT_EQ(found, std::vector<int>(kLuxTargets.size(), 1));
  std::cout << "accepted tracks besides the targets: " << others << " (of " << tracks.size() << " tracks)\n";
  // One other accepted track on this night: a change that floods the list with false tracks
  // shows here.
  EXPECT_LE(others, 5);
}

}  // namespace
