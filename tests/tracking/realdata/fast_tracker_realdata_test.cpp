// The Z.A.Z.O. search over a real night's background: the 25 light frames of (2713) Luxembourg,
// aligned onto the first by star polygons, given a TAN solution from the header's pointing and
// 1.266"/px, with three streaking targets injected at 10"/min (trails of about 24 pixels in the
// 180 s exposures). Each target comes out as an accepted track; the other accepted tracks are
// printed as the regression figure.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "compute/gpu_context.h"
#include "core/sexagesimal.h"
#include "image/fits_header.h"
#include "image/img_data.h"
#include "image/wcs_solution.h"
#include "platform/main_thread.h"
#include "processing/align2.h"
#include "support/loaded_fast_search_host.h"
#include "support/recording_status_sink.h"
#include "support/scoped_app_data.h"
#include "support/scoped_compute_host.h"
#include "support/test_paths.h"
#include "tracking/fast_tracker_run.h"
#include "tracking/test_target.h"

namespace {

constexpr int kLuxFirst = 15, kLuxLast = 39, kLuxSize = 1024;
constexpr double kLuxScale = 1.266;  // arcseconds per pixel

std::string LuxFramePath(int n) {
  char name[96];
  std::snprintf(name, sizeof name, "fits/2713_Luxembourg_WAO_20181013/lux-180.000secs.Light.Open.%08d.fit", n);
  return (testsupport::SharedDataDir() / name).string();
}

// North up, east left, centred on the header's pointing.
WCS_SOLUTION LuxSolution(const CImgData& first) {
  std::string raText, decText;
  EXPECT_TRUE(first.GetHeader()->GetText("OBJCTRA", &raText));
  EXPECT_TRUE(first.GetHeader()->GetText("OBJCTDEC", &decText));
  double ra = 0, dec = 0;
  ParseRADecText(&ra, &dec, raText.c_str(), decText.c_str());
  WCS_SOLUTION w;
  WcsClear(&w);
  w.kind = WCS_KIND_LINEAR;
  w.CRPIX1 = w.CRPIX2 = kLuxSize / 2 + 0.5;
  w.CRVAL1 = ra;
  w.CRVAL2 = dec;
  w.CD1_1 = -kLuxScale / 3600.0;
  w.CD2_2 = kLuxScale / 3600.0;
  WcsInvertCD(&w);
  return w;
}

TEST(FastTrackerRealData, InjectedStreaksOnTheLuxembourgNightAreAccepted) {
  NORVEX_REQUIRE_SHARED_DATA();
  platform::MarkMainThread();
  testsupport::RecordingStatusSink status;
  testsupport::ScopedAppData appData;
  const int count = kLuxLast - kLuxFirst + 1;
  GpuContext context;
  {
    testsupport::ScopedComputeHost host(GPU_BACKEND_NONE, 0, 2);
    ASSERT_TRUE(context.Init(uint64_t(kLuxSize) * kLuxSize * 2 * count, count, kLuxSize, kLuxSize, false, false));
  }
  std::vector<std::unique_ptr<CImgData>> owned;
  std::vector<CImgData*> images;
  for (int i = 0; i < count; ++i) {
    auto& image = owned.emplace_back(std::make_unique<CImgData>());
    image->AttachBuffer(&context);
    ASSERT_EQ(image->Load(LuxFramePath(kLuxFirst + i), i, false, false), 0) << LuxFramePath(kLuxFirst + i);
    images.push_back(image.get());
  }
  Align2 align;
  ASSERT_TRUE(align.Run(images, nullptr, [] { return false; }));
  std::cout << "aligned " << align.aligned.load() << ", not aligned " << align.failed.load() << " of "
            << count - 1 << " frames\n";
  const WCS_SOLUTION solution = LuxSolution(*images[0]);
  for (CImgData* image : images) {
    image->SetWCSValid(true);
    image->CopyWCS(solution);
  }
  ASSERT_NEAR(images[0]->GetPixelScale(), kLuxScale, 1e-6);

  TEST_TARGET_SETTINGS targets;
  ResetTestTargetSettings(targets);
  targets.Motion_Type = 0;
  targets.Speed = 10.0;
  targets.PA = 60.0;
  targets.Num_Tgts_X = 1;
  targets.Num_Tgts_Y = 3;
  targets.Spacing_Y = 250;
  targets.Target_SNR = 6.0;
  targets.Unit_Pixels_FWHM = 1;
  targets.Target_FWHM = 3.0;
  targets.Simulate_Streak = 1;
  TEST_TARGET_LIST drawn;
  ASSERT_TRUE(TestTarget(images, &drawn, targets, TARGET_SKY_OPTIONS{}, [](const std::string&) {}));

  testsupport::LoadedFastSearchHost host(images);
  FastTrackList tracks;
  RunFastTracker(tracks, host);

  int others = 0;
  std::vector<int> found(3, 0);
  for (const auto& t : tracks) {
    if (!t->accepted) continue;
    int target = -1;
    for (int j = 0; j < 3; ++j) {
      bool all = true;
      for (int k = 0; k < t->hitCount; ++k) {
        // The record holds the streak's last stamp; the hit its middle, half a trail before.
        const TEST_TARGET_RECORD& r = drawn[size_t(t->hitImage[k])][size_t(j)];
        all = all && std::hypot(t->hitX[k] - r.x, t->hitY[k] - r.y) <= 20.0;
      }
      if (all) target = j;
    }
    if (target < 0) {
      ++others;
      continue;
    }
    ++found[size_t(target)];
    EXPECT_NEAR(t->speed, 10.0, 1.0) << "target " << target;
  }
  EXPECT_EQ(found, std::vector<int>(3, 1));
  std::cout << "accepted tracks besides the targets: " << others << " (of " << tracks.size() << " tracks)\n";
}

}  // namespace
