#include "tracking/motion_grid_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <tuple>
#include <vector>

#include "core/message_codes.h"
#include "image/img_data.h"
#include "support/tracker_search_set.h"
#include "compute/compute_pass.h"
#include "tracking/min_threshold.h"
#include "tracking/motion_group_layers.h"
#include "tracking/motion_rate_grid.h"
#include "tracking/tracker_run.h"

namespace {

using testsupport::MovingSource;
using testsupport::RecordingSearchHost;
using testsupport::SearchConfig;
using testsupport::SearchSetOptions;
using testsupport::SearchTestSet;

// 12 frames of 256 x 256, 60 s apart. The mover crosses 19.8 pixels in x and -13.2 in y over the
// 660 s between the first and last mid-exposure: rates 33.3 and -50 seconds per pixel.
constexpr double kGridVx = 0.03, kGridVy = -0.02;
constexpr double kX = 128.3, kY = 120.2;

SearchSetOptions Options(bool withMover) {
  SearchSetOptions options;
  if (withMover) options.mover = MovingSource{kX, kY, kGridVx, kGridVy, 900, 1.2};
  return options;
}

// The default sensitivity's threshold on the set, as an interactive run would set it.
void SetDefaultThreshold(SearchTestSet& set) {
  set.Reference().SetMinThreshold(MinThresholdFromSensitivity(50, &set.Reference()));
}

// Runs the whole search with `slots` job slots and the merge; returns the merged detections.
std::vector<TRACK_DETECTION> RunSearch(RecordingSearchHost& host, int slots) {
  TrackerRun run(host);
  run.Begin(TrackerJobShape{slots, 1});
  const auto slotPosts = host.WaitForPosts(static_cast<size_t>(slots));
  EXPECT_EQ(slotPosts.size(), static_cast<size_t>(slots));
  EXPECT_FALSE(run.AreJobsRunning());
  EXPECT_EQ(run.OnStackingComplete(true, 1, true, true, nullptr), TrackerStageStep::kMerging);
  // the merge runs once
  EXPECT_EQ(run.OnStackingComplete(true, 1, true, true, nullptr), TrackerStageStep::kIgnored);
  const auto posts = host.WaitForPosts(static_cast<size_t>(slots) + 1);
  EXPECT_EQ(posts.back(), std::make_pair(int64_t{0}, int64_t{2}));
  run.Wait();
  return host.GetTrackerResult().detections;
}

// Index of the grid rate whose total shift over the span is closest to that of `rate`.
int NearestGridIndex(const std::vector<double>& grid, double rate, double span) {
  int best = 0;
  for (size_t i = 0; i < grid.size(); ++i) {
    if (std::fabs(span / grid[i] - span / std::fabs(rate)) < std::fabs(span / grid[best] - span / std::fabs(rate))) {
      best = static_cast<int>(i);
    }
  }
  return best;
}

int GridIndexOf(const std::vector<double>& grid, double rate) {
  for (size_t i = 0; i < grid.size(); ++i) {
    if (grid[i] == std::fabs(rate)) return static_cast<int>(i);
  }
  return -100;
}

TEST(MotionGridSearchTest, FindsTheMoverWithinOneGridStepAndTwoPixels) {
  SearchTestSet set(Options(true));
  SetDefaultThreshold(set);
  const TRACKER_CONFIG config = SearchConfig();
  RecordingSearchHost host(&set.Reference(), config);
  const std::vector<TRACK_DETECTION> found = RunSearch(host, 1);
  ASSERT_FALSE(found.empty());
  const auto byPeak = [](const TRACK_DETECTION& a, const TRACK_DETECTION& b) { return a.peak < b.peak; };
  const auto best = std::max_element(found.begin(), found.end(), byPeak);

  std::vector<MOTION_RATE> list;
  ComputeRateSteps(set.Reference(), list, config.granularityPct, config.rateStart, config.minImageShift,
                   host.GetComputePassOption());
  const std::vector<double> grid = RatesOf(list);
  const double span = 11 * 60.0;
  EXPECT_GT(best->xRateStart, 0);
  EXPECT_LT(best->yRateStart, 0);
  EXPECT_LE(std::abs(GridIndexOf(grid, best->xRateStart) - NearestGridIndex(grid, 1 / kGridVx, span)), 1);
  EXPECT_LE(std::abs(GridIndexOf(grid, best->yRateStart) - NearestGridIndex(grid, 1 / kGridVy, span)), 1);
  EXPECT_EQ(best->xRateEnd, best->xRateStart);
  EXPECT_EQ(best->yRateEnd, best->yRateStart);
  EXPECT_GE(best->score, 1.0);
  EXPECT_EQ(best->reserved, 0);

  // X, Y: the position at the first frame's mid-time.
  const double dt = set.MidTime(0) - set.ReferenceTime();
  EXPECT_NEAR(best->x, kX + kGridVx * dt, 2.0);
  EXPECT_NEAR(best->y, kY + kGridVy * dt, 2.0);

  const std::vector<std::string> texts = host.Texts();
  EXPECT_EQ(texts.front(), "(CPU) Identifying detections... (1/1)");
  EXPECT_TRUE(std::any_of(texts.begin(), texts.end(),
                          [](const std::string& t) { return t.rfind("(CPU) Tracking...", 0) == 0; }));
  EXPECT_EQ(texts.back(), "Waiting...");
}

// At the default sensitivity (50) the threshold lies about a fifth of the 3 x 3 spread (half a
// noise sigma) above the median, and pure noise still gives some twenty isolated detections over
// a grid of some 900 motions; rejecting those is left to the track stage. At the strictest sensitivity pure noise gives none,
// while the mover is still found at the same threshold.
TEST(MotionGridSearchTest, PureNoiseGivesNoDetectionAtTheStrictestSensitivity) {
  SearchTestSet noise(Options(false));
  noise.Reference().SetMinThreshold(MinThresholdFromSensitivity(0, &noise.Reference()));
  RecordingSearchHost noiseHost(&noise.Reference(), SearchConfig());
  EXPECT_TRUE(RunSearch(noiseHost, 1).empty());

  SearchTestSet mover(Options(true));
  mover.Reference().SetMinThreshold(noise.Reference().GetMinThreshold());
  RecordingSearchHost moverHost(&mover.Reference(), SearchConfig());
  EXPECT_FALSE(RunSearch(moverHost, 1).empty());
}

bool SameDetection(const TRACK_DETECTION& a, const TRACK_DETECTION& b) {
  return a.xRateStart == b.xRateStart && a.yRateStart == b.yRateStart && a.score == b.score && a.peak == b.peak &&
         a.x == b.x && a.y == b.y;
}

bool DetectionOrder(const TRACK_DETECTION& a, const TRACK_DETECTION& b) {
  return std::tie(a.xRateStart, a.yRateStart, a.x, a.y, a.peak) <
         std::tie(b.xRateStart, b.yRateStart, b.x, b.y, b.peak);
}

TEST(MotionGridSearchTest, OneAndThreeSlotsFindTheSameDetections) {
  SearchTestSet set(Options(true));
  SetDefaultThreshold(set);
  RecordingSearchHost oneHost(&set.Reference(), SearchConfig());
  std::vector<TRACK_DETECTION> one = RunSearch(oneHost, 1);
  RecordingSearchHost threeHost(&set.Reference(), SearchConfig());
  std::vector<TRACK_DETECTION> three = RunSearch(threeHost, 3);
  ASSERT_FALSE(one.empty());
  // The slots share the grid out: their stacked motions add up to those of one slot.
  EXPECT_GT(oneHost.GetTrackerResult().searchedMotions, 0);
  EXPECT_EQ(threeHost.GetTrackerResult().searchedMotions, oneHost.GetTrackerResult().searchedMotions);
  std::sort(one.begin(), one.end(), DetectionOrder);
  std::sort(three.begin(), three.end(), DetectionOrder);
  ASSERT_EQ(one.size(), three.size());
  for (size_t i = 0; i < one.size(); ++i) EXPECT_TRUE(SameDetection(one[i], three[i])) << i;
}

// The search stacks the x-rates of one y-rate and of two quadrants that share it together on
// processor threads; it finds, in the same order, the detections that the motions give searched one
// after another through the single-motion stack, and stacks as many motions. The grid's x-rates do
// not fill whole groups, so a group ends at each quadrant's end.
TEST(MotionGridSearchTest, MotionsStackedTogetherFindWhatOneAfterAnotherFinds) {
  SearchTestSet set(Options(true));
  SetDefaultThreshold(set);
  const TRACKER_CONFIG config = SearchConfig();
  RecordingSearchHost host(&set.Reference(), config);
  std::vector<TRACK_DETECTION> grouped;
  MotionGridSearch search(set.Reference(), host, grouped);
  search.SearchMotionGrid(-1, 1);
  CImgData& image = set.Reference();
  const int group = MotionGroupLayers::SizeFor(image.GetComputePass(), image.GetGlobalBuffer());
  ASSERT_GT(group, 2);

  std::vector<MOTION_RATE> list;
  ComputeRateSteps(image, list, config.granularityPct, config.rateStart, config.minImageShift,
                   host.GetComputePassOption());
  const std::vector<double> rates = RatesOf(list);
  ASSERT_NE(rates.size() % static_cast<size_t>(group / 2), 0u);
  std::vector<TRACK_DETECTION> single;
  MotionGridSearch one(image, host, single);
  ComputePass& pass = *image.GetComputePass();
  int searched = 0;
  for (int q = 0; q < 4; ++q) {
    for (const double a : rates) {
      for (const double b : rates) {
        const MotionVector v = QuadrantVector(q, a, b);
        if (!IsSearchable(v)) continue;
        pass.SetMotionParameters(v.x, v.y, v.x, v.y);
        pass.SetCustomTrack(nullptr);
        pass.SetReferenceTimeMode(host.GetComputePassOption());
        pass.UpdateMotionOffsets();
        if (config.minMovement > pass.GetMotionOffsets()->host.trackLength) continue;
        one.DetectAlongMotion(image.GetMedianStack(), image.GetSpreadStack(), v.x, v.y);
        ++searched;
      }
    }
  }
  EXPECT_EQ(search.GetSearchedMotions(), searched);
  ASSERT_GT(single.size(), 3u);
  ASSERT_EQ(grouped.size(), single.size());
  for (size_t i = 0; i < single.size(); ++i) EXPECT_TRUE(SameDetection(grouped[i], single[i])) << i;
}

TEST(MotionGridSearchTest, AnAbortStillPostsEveryStage) {
  SearchTestSet set(Options(true));
  SetDefaultThreshold(set);
  RecordingSearchHost host(&set.Reference(), SearchConfig());
  host.AbortAfterPosition(0);  // the second row stops every slot
  RunSearch(host, 3);
  const auto posts = host.WaitForPosts(4);
  ASSERT_EQ(posts.size(), 4u);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(posts[static_cast<size_t>(i)], std::make_pair(int64_t{1}, int64_t{1}));
  const std::vector<std::string> texts = host.Texts();
  const std::vector<std::string> merge = {"Merging detections...", "Merging detections (1/3)",
                                          "Merging detections (2/3)", "Merging detections (3/3)", "Clean up...",
                                          "Waiting..."};
  ASSERT_GE(texts.size(), merge.size());
  EXPECT_TRUE(std::equal(merge.begin(), merge.end(), texts.end() - static_cast<std::ptrdiff_t>(merge.size())));
}

TEST(MotionGridSearchTest, TrackingTextEstimatesTheTimeLeftFromTheRateOfTheRowsDone) {
  struct Case {
    bool cpu;
    int p, total;
    double workSeconds;
    const char* text;
  };
  const Case cases[] = {
      {false, 0, 40, 0, "(GPU) Tracking..."},
      // Below 5 % of the rows there is no estimate: one quick row says little of the rest.
      {true, 1, 40, 0.4, "(CPU) Tracking..."},
      {true, 199, 4000, 12, "(CPU) Tracking..."},
      // From 5 % on: the seconds per row done so far, times the rows left.
      {true, 2, 40, 10, "(CPU) Tracking... Estimated time remaining=3.17 minutes"},
      {true, 200, 4000, 1000, "(CPU) Tracking... Estimated time remaining=5.28 hours"},
      {true, 10, 40, 50, "(CPU) Tracking... Estimated time remaining=2.50 minutes"},
      {true, 30, 40, 150, "(CPU) Tracking... Estimated time remaining=50 seconds"},
      // Rows shorter than a second: 54 rows of 672 done in 5.4 s leave about a minute, not 618 s.
      {true, 54, 672, 5.4, "(CPU) Tracking... Estimated time remaining=1.03 minutes"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MotionGridSearch::TrackingText(c.cpu, c.p, c.total, c.workSeconds), c.text) << c.p << " of " << c.total;
  }
}

}  // namespace
