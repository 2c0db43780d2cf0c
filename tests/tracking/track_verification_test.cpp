// Grading tracks on the synthetic image set: a bright mover against empty sky, the measured
// motion, tracks leaving the image, and the grading threads.
#include "tracking/track_verification.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <memory>
#include <vector>

#include "image/img_data.h"
#include "support/scoped_app_data.h"
#include "support/tracker_search_set.h"
#include "tracking/min_threshold.h"
#include "tracking/motion_rate_grid.h"
#include "tracking/track_reduction.h"
#include "tracking/tracker_job_table.h"

namespace {

using testsupport::MovingSource;
using testsupport::RecordingSearchHost;
using testsupport::RunTracker;
using testsupport::SearchSetOptions;
using testsupport::SearchTestSet;

TEST(TrackVerificationTest, ThreadCountFromSettingOrCores) {
  struct Case {
    int32_t setting;
    int cores;
    int threads;
  };
  const Case cases[] = {{0, 1, 1}, {0, 2, 1}, {0, 3, 1}, {0, 8, 4}, {0, 40, 16}, {0, 32, 16},
                        {0, 0, 1}, {3, 1, 3}, {3, 64, 3}, {20, 8, 20}, {-2, 8, 4}};
  for (const Case& c : cases) {
    EXPECT_EQ(GetVerifyThreadCount(c.setting, c.cores), c.threads) << c.setting << " " << c.cores;
  }
}

// A reference image whose frame table holds `count` frames 60 s apart with 30 s exposures:
// mid-times 15, 75, ..., 15 + 60 (count - 1).
void FillFrames(CImgData& reference, int count) {
  reference.AllocFrameTable(count);
  for (int k = 0; k < count; ++k) reference.GetFrameTable()[k] = {nullptr, 60.0 * k, 30, 0, 0};
}

TEST(TrackVerificationTest, JobTimesAreTheMiddlesOfTheHalvesAndThirds) {
  CImgData reference;
  FillFrames(reference, 12);
  const CONFIDENCE_JOB job = MakeConfidenceJob(reference, 2);
  EXPECT_EQ(job.halfTimes[0], (15 + 315) / 2.0);
  EXPECT_EQ(job.halfTimes[1], (375 + 675) / 2.0);
  EXPECT_EQ(job.thirdTimes[0], (15 + 195) / 2.0);
  EXPECT_EQ(job.thirdTimes[1], (255 + 435) / 2.0);
  EXPECT_EQ(job.thirdTimes[2], (495 + 675) / 2.0);
  EXPECT_EQ(job.model, 2);
  // Ten frames: thirds 0..3, 4..6, 7..9.
  FillFrames(reference, 10);
  EXPECT_EQ(MakeConfidenceJob(reference, 0).thirdTimes[1], (255 + 375) / 2.0);
}

TEST(TrackVerificationTest, PartsWithoutFramesTakeTheTimeOfThePartBefore) {
  // Two frames have no last third: it takes the second third's time, so the thirds' time span
  // stays that of the set instead of reaching back to time 0.
  CImgData reference;
  FillFrames(reference, 2);
  const CONFIDENCE_JOB two = MakeConfidenceJob(reference, 0);
  EXPECT_EQ(two.thirdTimes[0], 15);
  EXPECT_EQ(two.thirdTimes[1], 75);
  EXPECT_EQ(two.thirdTimes[2], 75);
  FillFrames(reference, 1);
  const CONFIDENCE_JOB one = MakeConfidenceJob(reference, 0);
  EXPECT_EQ(one.halfTimes[1], 15);
  EXPECT_EQ(one.thirdTimes[2], 15);
  // No frame table at all: every time 0.
  const CONFIDENCE_JOB none = MakeConfidenceJob(CImgData(), 0);
  EXPECT_EQ(none.halfTimes[0], 0);
  EXPECT_EQ(none.thirdTimes[2], 0);
}

constexpr double kVx = 0.028, kVy = 0.017;  // pixels per second

SearchSetOptions GradingSetOptions() {
  SearchSetOptions options;
  options.stars = 12;
  options.mover = MovingSource{120.4, 90.7, kVx, kVy, 3000, 1.2};
  return options;
}

// A track of the mover's search motion at position (x, y) of image 0.
IMG_TRACK TrackAt(double x, double y, double peak) {
  return testsupport::TrackOfMotion(x, y, kVx, kVy, peak);
}

// Positions of image 0 with no star or mover within 15 pixels.
std::vector<std::pair<double, double>> EmptyPositions(const SearchTestSet& set, size_t count) {
  std::vector<std::pair<double, double>> out;
  for (double y = 40; y < 220 && out.size() < count; y += 45) {
    for (double x = 40; x < 220 && out.size() < count; x += 45) {
      bool empty = std::hypot(x - 120, y - 90) > 40;
      for (const auto& star : set.Stars()) empty = empty && std::hypot(star.x - x, star.y - y) > 15;
      if (empty) out.emplace_back(x, y);
    }
  }
  return out;
}

class GradingSet : public ::testing::Test {
 protected:
  GradingSet() : set_(GradingSetOptions()) {
    job_ = MakeConfidenceJob(set_.Reference(), kConfidenceModelStandard);
    set_.MoverPosition(*GradingSetOptions().mover, 0, &moverX_, &moverY_);
  }
  IMG_TRACK MoverTrack() const { return TrackAt(moverX_, moverY_, 3000 / (2 * M_PI * 1.44)); }

  SearchTestSet set_;
  CONFIDENCE_JOB job_{};
  double moverX_ = 0, moverY_ = 0;
};

TEST_F(GradingSet, BrightMoverIsGradedMediumOrBetterAndEmptySkyNoneOrLow) {
  auto stamps = NewStampSet(set_.Reference().GetFrameCount(), kTrackStampSlots, -1);
  for (int32_t model : {kConfidenceModelStandard, kConfidenceModelStrict, kConfidenceModelLenient}) {
    job_.model = model;
    IMG_TRACK mover = MoverTrack();
    TRACK_VERIFY_RESULT result{};
    GradeTrack(StampSourceOf(set_.Reference(), true), mover, result, *stamps, job_);
    EXPECT_GE(result.confidence, kConfidenceMed) << "model " << model;
    // The mover moves 0.033 px/s over the 480 s between the first and last third.
    EXPECT_NEAR(result.motionDistance, std::hypot(kVx, kVy) * 480, 1.0);
    EXPECT_LT(result.motionDeviation, 1.0);
    EXPECT_EQ(result.motionTimeSpan, 480);
    EXPECT_EQ(result.dominanceMax, 0);
    for (const auto& [x, y] : EmptyPositions(set_, 4)) {
      IMG_TRACK noise = TrackAt(x, y, 40);
      GradeTrack(StampSourceOf(set_.Reference(), true), noise, result, *stamps, job_);
      EXPECT_GE(result.confidence, kConfidenceNone) << x << " " << y << " model " << model;
      EXPECT_LE(result.confidence, kConfidenceLow) << x << " " << y << " model " << model;
    }
  }
}

TEST_F(GradingSet, FirstGradingMeasuresTheMotionAndLaterOnesKeepIt) {
  auto stamps = NewStampSet(set_.Reference().GetFrameCount(), kTrackStampSlots, -1);
  IMG_TRACK mover = MoverTrack();
  TRACK_VERIFY_RESULT result{};
  GradeTrack(StampSourceOf(set_.Reference(), true), mover, result, *stamps, job_);
  ASSERT_EQ(mover.measured, 1);
  EXPECT_NEAR(mover.measuredRates[0], 1 / kVx, 0.05 / kVx);
  EXPECT_NEAR(mover.measuredRates[1], 1 / kVy, 0.05 / kVy);
  EXPECT_EQ(mover.measuredRates[2], mover.measuredRates[0]);
  EXPECT_EQ(mover.measuredRates[3], mover.measuredRates[1]);
  // The measured position is the centroid (pixel centres at i + 0.5) at image 0's mid-time,
  // rounded: within a pixel of the true position's centre.
  EXPECT_LE(std::fabs(mover.measuredX - (moverX_ + 0.5)), 1.0);
  EXPECT_LE(std::fabs(mover.measuredY - (moverY_ + 0.5)), 1.0);

  const IMG_TRACK first = mover;
  mover.xRateStart = mover.xRateEnd = 1 / (kVx * 1.05);
  GradeTrack(StampSourceOf(set_.Reference(), true), mover, result, *stamps, job_);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(mover.measuredRates[i], first.measuredRates[i]);
  EXPECT_EQ(mover.measuredX, first.measuredX);
  EXPECT_EQ(mover.measuredY, first.measuredY);
}

TEST_F(GradingSet, ThirdOutsideTheImageIsNotMeasured) {
  auto stamps = NewStampSet(set_.Reference().GetFrameCount(), kTrackStampSlots, -1);
  // Starting 6 pixels from the left edge and moving left 0.05 px/s: the whole set, the second
  // and the last third are centred 11 to 23 pixels outside the image; the first third inside.
  IMG_TRACK track = TrackAt(6, 128, 200);
  track.xRateStart = track.xRateEnd = -20;
  track.yRateStart = track.yRateEnd = kNoMotionRate;
  TRACK_VERIFY_RESULT result{};
  GradeTrack(StampSourceOf(set_.Reference(), true), track, result, *stamps, job_);
  EXPECT_EQ(stamps->stamps[5].valid, 0);
  EXPECT_EQ(stamps->stamps[10].valid, 0);
  EXPECT_EQ(stamps->stamps[3].valid, 1);
  EXPECT_EQ(result.motionDeviation, 99);
  EXPECT_EQ(result.thirdX[0], -999);
  EXPECT_EQ(result.dominanceMin, 99);
  EXPECT_EQ(track.measured, 0);
  EXPECT_EQ(track.measuredRates[0], 0);
  EXPECT_LE(result.confidence, kConfidenceLow);
  EXPECT_GE(result.confidence, kConfidenceNone);
}

// Normalized stamps compare every image with the median and spread of the set, so a static star
// that a track crosses cancels; the raw stamps see it smeared along the motion.
TEST_F(GradingSet, TrackCrossingAStarIsGradedNoneOrLow) {
  const auto& stars = set_.Stars();
  ASSERT_FALSE(stars.empty());
  auto brightest = stars.front();
  for (const auto& star : stars) {
    if (star.flux > brightest.flux && star.x > 40 && star.x < 216 && star.y > 40 && star.y < 216) brightest = star;
  }
  auto stamps = NewStampSet(set_.Reference().GetFrameCount(), kTrackStampSlots, -1);
  // On the star at the middle of the set, 330 s after image 0's mid-time (pixel-index position).
  IMG_TRACK track = TrackAt(brightest.x - 0.5 - kVx * 330, brightest.y - 0.5 - kVy * 330, 500);
  TRACK_VERIFY_RESULT result{};
  GradeTrack(StampSourceOf(set_.Reference(), true), track, result, *stamps, job_);
  EXPECT_GE(result.confidence, kConfidenceNone);
  EXPECT_LE(result.confidence, kConfidenceLow);
  EXPECT_LT(result.snrWhole, 13);
}

// The mover, a fainter second mover and empty-sky tracks, graded on fresh copies.
TrackList SampleTracks(const SearchTestSet& set, const IMG_TRACK& mover) {
  TrackList tracks;
  tracks.push_back(std::make_unique<IMG_TRACK>(mover));
  for (const auto& [x, y] : EmptyPositions(set, 6)) tracks.push_back(std::make_unique<IMG_TRACK>(TrackAt(x, y, 40)));
  IMG_TRACK shifted = mover;
  shifted.x += 3;  // near the mover but off its centre
  tracks.push_back(std::make_unique<IMG_TRACK>(shifted));
  return tracks;
}

TEST_F(GradingSet, OneAndFourWorkersGiveTheSameGrades) {
  std::atomic<bool> cancel{false};
  TrackList one = SampleTracks(set_, MoverTrack());
  TrackList four = SampleTracks(set_, MoverTrack());
  EXPECT_EQ(GradeTracksOnWorkers(set_.Reference(), one, job_, 1, cancel), static_cast<int>(one.size()));
  EXPECT_EQ(GradeTracksOnWorkers(set_.Reference(), four, job_, 4, cancel), static_cast<int>(four.size()));
  ASSERT_EQ(one.size(), four.size());
  EXPECT_GE(one.front()->confidence, kConfidenceMed);
  for (size_t i = 0; i < one.size(); ++i) {
    EXPECT_NE(one[i]->confidence, kConfidenceNotGraded) << i;
    EXPECT_EQ(one[i]->confidence, four[i]->confidence) << i;
    EXPECT_EQ(one[i]->measured, four[i]->measured) << i;
    for (int r = 0; r < 4; ++r) EXPECT_EQ(one[i]->measuredRates[r], four[i]->measuredRates[r]) << i;
    EXPECT_EQ(one[i]->measuredX, four[i]->measuredX) << i;
  }
}

TEST_F(GradingSet, CancelledGradingStopsBeforeTheTracks) {
  std::atomic<bool> cancel{true};
  TrackList tracks = SampleTracks(set_, MoverTrack());
  EXPECT_EQ(GradeTracksOnWorkers(set_.Reference(), tracks, job_, 3, cancel), 0);
  for (const auto& track : tracks) EXPECT_EQ(track->confidence, kConfidenceNotGraded);
  TrackList none;
  EXPECT_EQ(GradeTracksOnWorkers(set_.Reference(), none, job_, 3, cancel), 0);
}

// Progress reports the highest list position started so far: track 0 first, rising to the list
// size; one worker starts the tracks in list order.
TEST_F(GradingSet, ProgressReportsTheHighestTrackStarted) {
  for (int workers : {1, 3}) {
    std::atomic<bool> cancel{false};
    TrackList tracks = SampleTracks(set_, MoverTrack());
    const int total = static_cast<int>(tracks.size());
    std::vector<std::pair<int, int>> reports;  // appended under the run's lock
    GradeTracksOnWorkers(set_.Reference(), tracks, job_, workers, cancel,
                         [&](int started, int count) { reports.emplace_back(started, count); });
    ASSERT_EQ(reports.size(), tracks.size()) << workers;
    EXPECT_EQ(reports.front().first, 1) << workers;
    EXPECT_EQ(reports.back().first, total) << workers;
    for (size_t k = 0; k < reports.size(); ++k) {
      EXPECT_EQ(reports[k].second, total);
      if (k > 0) {
        EXPECT_GE(reports[k].first, reports[k - 1].first) << workers;
      }
      if (workers == 1) {
        EXPECT_EQ(reports[k].first, static_cast<int>(k) + 1);
      }
    }
  }
}

// A cancel that arrives while track 0 is graded stops every worker: the others were waiting.
TEST_F(GradingSet, CancelDuringTheFirstTrackGradesOnlyIt) {
  std::atomic<bool> cancel{false};
  TrackList tracks = SampleTracks(set_, MoverTrack());
  EXPECT_EQ(GradeTracksOnWorkers(set_.Reference(), tracks, job_, 4, cancel,
                                 [&](int started, int) {
                                   if (started == 1) cancel = true;
                                 }),
            1);
  EXPECT_NE(tracks[0]->confidence, kConfidenceNotGraded);
  for (size_t i = 1; i < tracks.size(); ++i) EXPECT_EQ(tracks[i]->confidence, kConfidenceNotGraded) << i;
}

TEST(TrackVerificationSearchTest, TracksOfASearchAreGradedMoverFirst) {
  testsupport::ScopedAppData appData;
  SearchTestSet set(GradingSetOptions());
  set.Reference().SetMinThreshold(MinThresholdFromSensitivity(50, &set.Reference()));
  TRACKER_CONFIG config{};
  PrepareTrackerConfigForRun(config, 0, 0, 0);
  config.rateStart = 24;
  config.minImageShift = 1.0;
  RecordingSearchHost host(&set.Reference(), config);
  TrackList& tracks = host.GetTrackerResult().tracks;
  RunTracker(set, host);
  ASSERT_FALSE(tracks.empty());
  const CONFIDENCE_JOB job = MakeConfidenceJob(set.Reference(), kConfidenceModelStandard);
  std::atomic<bool> cancel{false};
  EXPECT_EQ(GradeTracksOnWorkers(set.Reference(), tracks, job, 2, cancel), static_cast<int>(tracks.size()));
  double x = 0, y = 0;
  set.MoverPosition(*GradingSetOptions().mover, 0, &x, &y);
  for (const auto& track : tracks) {
    const bool mover = std::hypot(track->x - x, track->y - y) <= 2.5;
    if (mover) {
      EXPECT_GE(track->confidence, kConfidenceMed);
    } else {
      EXPECT_LE(track->confidence, kConfidenceLow) << track->x << " " << track->y;
    }
  }
  EXPECT_LE(std::hypot(tracks.front()->x - x, tracks.front()->y - y), 2.5);
}

}  // namespace
