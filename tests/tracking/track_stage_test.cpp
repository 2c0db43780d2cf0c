// The synthetic tracker from images to a track list, and its recovery of injected targets.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "image/img_data.h"
#include "support/scoped_app_data.h"
#include "support/tracker_search_set.h"
#include "tracking/min_threshold.h"
#include "tracking/test_target.h"
#include "tracking/track_reduction.h"
#include "tracking/tracker_job_table.h"

namespace {

using testsupport::MovingSource;
using testsupport::RecordingSearchHost;
using testsupport::RunTracker;
using testsupport::SearchConfig;
using testsupport::SearchSetOptions;
using testsupport::SearchTestSet;

// Whether a track lies within `radius` pixels of (x, y) at the first image's mid-time.
bool TrackNear(const TrackList& tracks, double x, double y, double radius) {
  for (const auto& t : tracks) {
    if (std::hypot(t->x - x, t->y - y) <= radius) return true;
  }
  return false;
}

TEST(TrackStageTest, TwoMoversBecomeTheBestTracksWithoutDuplicates) {
  testsupport::ScopedAppData appData;
  SearchSetOptions options;
  options.stars = 12;
  options.movers = {MovingSource{90.3, 100.2, 0.03, -0.02, 1200, 1.2},
                    MovingSource{170.6, 160.1, -0.025, 0.0, 1200, 1.2}};
  SearchTestSet set(options);
  set.Reference().SetMinThreshold(MinThresholdFromSensitivity(50, &set.Reference()));
  RecordingSearchHost host(&set.Reference(), SearchConfig());
  const TrackList& tracks = RunTracker(set, host);
  ASSERT_GE(tracks.size(), 2u);
  for (size_t i = 1; i < tracks.size(); ++i) EXPECT_GE(tracks[i - 1]->quality, tracks[i]->quality);
  for (const MovingSource& m : options.movers) {
    double x = 0, y = 0;
    set.MoverPosition(m, 0, &x, &y);
    int near = 0;
    for (const auto& t : tracks) near += std::hypot(t->x - x, t->y - y) <= 15 ? 1 : 0;
    EXPECT_EQ(near, 1) << m.x;  // found once: its neighbours in the motion grid were removed
    EXPECT_TRUE(TrackNear(tracks, x, y, 2.5)) << m.x;
  }
  const auto texts = host.Texts();
  const std::vector<std::string> stage = {"Creating tracks...", "Reducing tracks...", "Track creation finished"};
  ASSERT_GE(texts.size(), 3u);
  EXPECT_EQ(std::vector<std::string>(texts.end() - 3, texts.end()), stage);
}

// A 10 x 10 grid of targets at SNR 3 (FWHM 3 pixels, 20 pixels apart, moving 20 and -13 pixels
// over the set) in 12 noisy frames with stars, searched at the default sensitivity. A target
// counts as recovered when a track lies within 3 pixels of its position at the first image's
// mid-time. The figures pinned below guard the sensitivity of search and track stage together.
TEST(TrackStageTest, RecoversInjectedTargetsAtSnr3) {
  testsupport::ScopedAppData appData;
  SearchSetOptions options;
  options.stars = 10;
  options.loadFrames = true;
  SearchTestSet set(options);
  TEST_TARGET_SETTINGS s;
  ResetTestTargetSettings(s);
  s.Motion_Type = 1;
  s.Pixels_X = 20;
  s.Pixels_Y = -13;
  s.Unit_Pixels_FWHM = 1;
  TEST_TARGET_LIST list;
  ASSERT_TRUE(TestTarget(set.Images(), &list, s, TARGET_SKY_OPTIONS{}, [](const std::string&) {}));
  set.Reference().SetMinThreshold(MinThresholdFromSensitivity(50, &set.Reference()));
  RecordingSearchHost host(&set.Reference(), SearchConfig());
  const TrackList& tracks = RunTracker(set, host);

  const double span = 11 * options.spacing;
  const double firstMid = options.exposure / 2 - span / 2;  // first mid-time from the middle of the starts
  int recovered = 0;
  for (int j = 0; j < 10; ++j) {
    for (int c = 0; c < 10; ++c) {
      const double x = 38 + 20 * c + firstMid * s.Pixels_X / span;
      const double y = 38 + 20 * j + firstMid * s.Pixels_Y / span;
      recovered += TrackNear(tracks, x, y, 3) ? 1 : 0;
    }
  }
  // 99 of 100 found among 100 tracks when this was written.
  EXPECT_GE(recovered, 97);
  EXPECT_LE(tracks.size(), 103u);
}

}  // namespace
