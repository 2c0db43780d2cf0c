// The Z.A.Z.O. detection and linking on the fixture generator's frames, with streaking test
// targets injected by the test-target code; the truth of the sky positions from wcslib over the
// frames' own headers. And the re-centring of compact objects on a hand-drawn star.
#include "tracking/fast_track_builder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/observatory_info.h"
#include "image/img_data.h"
#include "support/loaded_fast_search_host.h"
#include "support/star_field.h"
#include "support/test_target_motion.h"
#include "support/tracker_search_set.h"
#include "support/wcslib_header.h"
#include "tracking/fast_object_detection.h"
#include "tracking/fast_search_host.h"
#include "tracking/fast_tracker_run.h"
#include "tracking/test_target.h"

namespace {

using testsupport::SearchSetOptions;
using testsupport::SearchTestSet;

constexpr int kFastSetSize = 1024;
constexpr int kFastSetFrames = 6;
constexpr double kFastSetSpacing = 60.0;
constexpr double kFastSetExposure = 10.0;

// The loaded frames of a set as a run leaves them.
class FastSetHost : public testsupport::LoadedFastSearchHost {
 public:
  explicit FastSetHost(SearchTestSet& set) : LoadedFastSearchHost(set.Images()) {}
};

SearchSetOptions FastSetOptions() {
  SearchSetOptions o;
  o.width = o.height = kFastSetSize;
  o.frames = kFastSetFrames;
  o.spacing = kFastSetSpacing;
  o.exposure = kFastSetExposure;
  o.noise = 10;
  o.stars = 30;
  o.startTime = 1.7e9;
  o.loadFrames = true;
  return o;
}

// Two targets 150 pixels apart in y moving (px, py) pixels over the span of the set's start times.
TEST_TARGET_SETTINGS StreakTargets(int px, int py) {
  TEST_TARGET_SETTINGS s = testsupport::PixelMotionTargets(px, py);
  s.Target_FWHM = 3.0;
  s.Target_SNR = 5.0;
  s.Num_Tgts_X = 1;
  s.Num_Tgts_Y = 2;
  s.Spacing_Y = 150;
  s.Simulate_Streak = 1;
  return s;
}

// Pixel-index midpoint of target j's streak in frame k. The targets sit at their grid points at
// the middle of the start times; each streak is one stamp per pixel of its length d, from the
// position at the frame's start along the motion during the exposure, so its last stamp lies
// (round(d) - 1) / d of the way.
void StreakMidpoint(const TEST_TARGET_SETTINGS& s, int j, int k, double* x, double* y) {
  const double span = (kFastSetFrames - 1) * kFastSetSpacing;
  const double ex = s.Pixels_X * kFastSetExposure / span, ey = s.Pixels_Y * kFastSetExposure / span;
  const double d = std::hypot(ex, ey);
  const double f = (std::max(1, int(d + 0.5)) - 1) / d / 2;
  const double dt = k * kFastSetSpacing - span / 2;
  *x = kFastSetSize / 2.0 + s.Pixels_X * dt / span + f * ex;
  *y = kFastSetSize / 2.0 - (s.Num_Tgts_Y - 1) * s.Spacing_Y / 2.0 + j * s.Spacing_Y + s.Pixels_Y * dt / span + f * ey;
}

double ArcsecBetween(double ra1, double dec1, double ra2, double dec2) {
  const double d2r = M_PI / 180;
  return std::hypot(std::remainder(ra1 - ra2, 360.0) * std::cos(dec2 * d2r), dec1 - dec2) * 3600;
}

// Along-track and across-track distance of (x, y) from (tx, ty) for motion (px, py).
void AlongAcross(double x, double y, double tx, double ty, int px, int py, double* along, double* across) {
  const double n = std::hypot(px, py), dx = x - tx, dy = y - ty;
  *along = std::fabs(dx * px + dy * py) / n;
  *across = std::fabs(dy * px - dx * py) / n;
}

// The centre of an object is the midpoint of its extreme pixels, which across the track may lie
// anywhere on the ends of the streak image (a streak widened by its 7 x 7 window sums): along the
// track it is held to 2 pixels, across it to 4.
constexpr double kFastAlongTolerance = 2.0;
constexpr double kFastAcrossTolerance = 4.0;

TEST(FastSearchSet, EachStreakingTargetBecomesOneAcceptedTrack) {
  // Trails of 16.7, 33.3, 15 and 10 pixels per exposure (the exposures are a thirtieth of the
  // span), steps of six trails between images. The movers a degree off the image rows end in
  // edges as tall as the streak is wide: their centres must not jump across the streak.
  const struct {
    int px, py;
  } motions[] = {{400, 300}, {800, -600}, {-450, 0}, {450, 5}, {450, -5}, {-450, -5}, {300, 5}};
  for (const auto& m : motions) {
    SCOPED_TRACE(std::to_string(m.px) + " " + std::to_string(m.py));
    SearchTestSet set(FastSetOptions());
    const TEST_TARGET_SETTINGS targets = StreakTargets(m.px, m.py);
    ASSERT_TRUE(TestTarget(set.Images(), nullptr, targets, TARGET_SKY_OPTIONS{}, [](const std::string&) {}));
    FastSetHost host(set);
    FAST_SEARCH_PARAMS params;
    FastTrackList tracks;
    BuildFastTracks(params, tracks, host);

    testsupport::WcslibHeader wcs(set.FramePath(0));
    ASSERT_TRUE(wcs.ok());
    std::vector<int> found(size_t(targets.Num_Tgts_Y), 0);
    for (const auto& t : tracks) {
      if (!t->accepted) continue;
      EXPECT_GE(t->hitCount, 3);
      EXPECT_LE(t->hitCount, 5);
      EXPECT_EQ(t->hitObject[0], nullptr);  // the objects went with the run
      int target = -1;
      for (int j = 0; j < targets.Num_Tgts_Y; ++j) {
        double x = 0, y = 0;
        StreakMidpoint(targets, j, t->hitImage[0], &x, &y);
        if (std::hypot(t->hitX[0] - x, t->hitY[0] - y) <= kFastAcrossTolerance + 1) target = j;
      }
      ASSERT_GE(target, 0) << "track at " << t->hitX[0] << ", " << t->hitY[0] << " in image " << t->hitImage[0];
      ++found[size_t(target)];
      for (int k = 0; k < t->hitCount; ++k) {
        double x = 0, y = 0, ra = 0, dec = 0;
        StreakMidpoint(targets, target, t->hitImage[k], &x, &y);
        double along = 0, across = 0;
        AlongAcross(t->hitX[k], t->hitY[k], x, y, m.px, m.py, &along, &across);
        EXPECT_LE(along, kFastAlongTolerance) << "hit " << k;
        EXPECT_LE(across, kFastAcrossTolerance) << "hit " << k;
        // The sky position is that of the unrounded centre: half a pixel more on each axis.
        wcs.PixelToSky(x + 1, y + 1, &ra, &dec);
        EXPECT_LE(ArcsecBetween(t->hitRA[k], t->hitDec[k], ra, dec),
                  (std::hypot(kFastAlongTolerance, kFastAcrossTolerance) + 0.71) * 1.5)
            << "hit " << k;
      }
    }
    EXPECT_EQ(found, std::vector<int>(size_t(targets.Num_Tgts_Y), 1));
  }
}

TEST(FastSearchSet, TheWholeRunFinishesTheTracksAlsoAfterAnAbortDuringLinking) {
  for (const bool abort : {false, true}) {
    SCOPED_TRACE(abort ? "aborted while linking" : "whole run");
    SearchTestSet set(FastSetOptions());
    ASSERT_TRUE(TestTarget(set.Images(), nullptr, StreakTargets(400, 300), TARGET_SKY_OPTIONS{},
                           [](const std::string&) {}));
    FastSetHost host(set);
    if (abort) host.abortAt = "Creating tracks...";
    FastTrackList tracks;
    RunFastTracker(tracks, host);
    // The finishing steps follow linking in their order, whatever linking left.
    const std::vector<std::string> tail = {"Sorting tracks...", "Merging tracks...", "Merging tracks...",
                                           "Computing initial position..."};
    std::vector<std::string> shown;
    for (const std::string& text : host.texts)
      if (std::find(tail.begin(), tail.end(), text) != tail.end()) shown.push_back(text);
    EXPECT_EQ(shown, tail);
    int accepted = 0;
    for (const auto& t : tracks) accepted += t->accepted ? 1 : 0;
    if (abort) {
      // Linking stopped after its first image: only tracks that start there were made.
      for (const auto& t : tracks) EXPECT_EQ(t->hitImage[0], 0);
    } else {
      EXPECT_EQ(accepted, 2);
      for (size_t i = 1; i < tracks.size(); ++i) EXPECT_GE(tracks[i - 1]->score, tracks[i]->score);
    }
  }
}

TEST(FastSearchSet, FramesWithoutMoversGiveNoAcceptedTrack) {
  SearchTestSet set(FastSetOptions());
  FastSetHost host(set);
  FAST_SEARCH_PARAMS params;
  FastTrackList tracks;
  BuildFastTracks(params, tracks, host);
  for (const auto& t : tracks) EXPECT_FALSE(t->accepted);
  EXPECT_EQ(host.texts.front(), "Identifying detections...");
  EXPECT_EQ(host.texts.back(), "Creating tracks...");
}

TEST(FastSearchSet, ObjectsOnStaticStarsAreRemoved) {
  // With the detection threshold at 0 every median-stack pixel counts as a static star's, so
  // every object sits on one and none is left to link.
  SearchTestSet set(FastSetOptions());
  ASSERT_TRUE(TestTarget(set.Images(), nullptr, StreakTargets(400, 300), TARGET_SKY_OPTIONS{},
                         [](const std::string&) {}));
  FastSetHost host(set);
  set.Images().front()->SetThreshold(0);
  FAST_SEARCH_PARAMS params;
  FastTrackList tracks;
  BuildFastTracks(params, tracks, host);
  EXPECT_TRUE(tracks.empty());
}

TEST(FastSearchSet, CompactObjectsAreCentredOnTheStar) {
  // A star at (40.3, 30.6) (pixel-index coordinates); the object's first centre is two pixels off.
  std::vector<testsupport::SyntheticStar> stars = {{40.3 + 0.5, 30.6 + 0.5, 20000, 1.2}};
  testsupport::StarFieldOptions field;
  field.width = 80;
  field.height = 60;
  field.sky = 1000;
  field.noise = 0;
  const std::vector<uint16_t> pixels = testsupport::RenderStarField(field, stars);
  FAST_OBJECT o{};
  o.x = 42.0;
  o.y = 29.0;
  RefineFastObjectCentre(o, pixels.data(), field.width, field.height);
  EXPECT_NEAR(o.x, 40.3, 0.1);
  EXPECT_NEAR(o.y, 30.6, 0.1);
}

}  // namespace
