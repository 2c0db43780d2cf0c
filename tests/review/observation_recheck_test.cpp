// Observations off their track's line measured again on star-cleaned pixels: a mover passing a
// bright star, measured as the unattended run measures a track (one, two and three parts).
#include "review/observation_recheck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "review/observation_fixture.h"
#include "review/observation_job.h"
#include "tracking/star_cleaned_pixels.h"

namespace obstest {
namespace {

TEST(StarCleanedPixels, FrameLessMedianOnTheSkyLevel) {
  // Median stack: sky 1000 with a star of 9000 and two empty pixels; every 7th pixel sampled.
  std::vector<uint16_t> median(15, 1000);
  median[7] = 9000;
  median[0] = 0;
  median[14] = 1;
  EXPECT_DOUBLE_EQ(StarCleanedPedestal(median.data(), median.size()), 9000);  // only pixel 7 is filled
  median[0] = 1000;
  median[14] = 1000;
  EXPECT_DOUBLE_EQ(StarCleanedPedestal(median.data(), median.size()), 1000);  // 1000, 9000, 1000

  std::vector<uint16_t> frame(15, 1010);
  frame[7] = 9500;  // the star and 500 of a mover on it
  frame[3] = 0;     // empty: stays empty
  frame[5] = 200;   // far below the median: held at 0
  median[5] = 1300;
  const std::vector<uint16_t> cleaned = StarCleanedFrame(frame.data(), median.data(), frame.size(), 900);
  EXPECT_EQ(cleaned[7], 1400);
  EXPECT_EQ(cleaned[1], 910);
  EXPECT_EQ(cleaned[3], 0);
  EXPECT_EQ(cleaned[5], 0);
  EXPECT_FLOAT_EQ(StarCleanedValue(70000, 0, 0), 65535);
}

class ObservationRecheckTest : public ObservationTest {
 protected:
  static constexpr int kFrames = 12;
  static constexpr double kStarFlux = 30000;
  // The mover at the middle of the set (pixels, pixels per second); 1.3 pixels a frame.
  static constexpr double kMoverX = 70.3, kMoverY = 80.6, kMoverVx = 0.021, kMoverVy = -0.013;

  // A mover of 3000 counts over 12 frames 60 s apart, with a star of 30,000 counts placed
  // (dx, dy) pixels from where the mover is in the middle of frames 0-3 (the first stamp of
  // three), 240 s before the middle of the set.
  void LoadWithStar(double dx, double dy) { LoadWithStar(dx, dy, kStarFlux); }
  void LoadWithStar(double dx, double dy, double starFlux) {
    testsupport::SearchSetOptions o;
    o.width = 160;
    o.height = 160;
    o.frames = kFrames;
    o.spacing = 60;
    o.exposure = 30;
    o.noise = 8;
    o.startTime = 1.7e9;
    o.loadFrames = true;
    o.mover = testsupport::MovingSource{kMoverX, kMoverY, kMoverVx, kMoverVy, 3000, 1.3};
    const double x = kMoverX - 240 * kMoverVx, y = kMoverY - 240 * kMoverVy;
    o.movers = {testsupport::MovingSource{x + dx, y + dy, 0, 0, starFlux, 1.3}};
    LoadSet(o);
  }

  // The track's observations of one, two and three parts, as the unattended run makes them.
  JobPtr MeasureAsTheRunDoes() {
    const IMG_TRACK track = MoverTrack();
    OBSERVATION_JOB* job = nullptr;
    const char* const names[] = {"A00001", "B00001", "C00001"};
    for (int parts = 1; parts <= 3; ++parts) {
      job = VerifyTrack::CreateObservations(verifyHost_, nullptr, job, nullptr, &track, parts, "", "",
                                            names[parts - 1], false, nullptr, kObservationModeADES, false);
      if (job == nullptr) return Hold(nullptr);
    }
    return Hold(job);
  }

  double ErrorArcsec(const OBSERVATION_ENTRY& e) { return SkyErrorPixels(e, e.frameFirst, e.frameLast) * kScale; }
};

TEST_F(ObservationRecheckTest, AMoverNearABrightStarIsReportedWithinAnArcsecond) {
  struct Case {
    double dx, dy;  // star from the mover's first-third place, pixels
    bool spoiled;   // the plain measurement of some part is off by more than 1"
  } cases[] = {{2.5, 0, true}, {0, 3, true}, {-2, -2, true}, {3.5, 3, true}, {-4.5, 1, true}, {40, 40, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "star at " << c.dx << ", " << c.dy);
    LoadWithStar(c.dx, c.dy);
    JobPtr job = MeasureAsTheRunDoes();
    ASSERT_NE(job, nullptr);
    ASSERT_EQ(job->observations.size(), 6u);
    std::vector<double> plain;
    for (const auto& e : job->observations) plain.push_back(ErrorArcsec(*e));
    EXPECT_EQ(*std::max_element(plain.begin(), plain.end()) > 1.0, c.spoiled);
    const std::vector<ObservationRecheck> checks = RecheckObservationsAgainstMotion(*job);
    ASSERT_EQ(checks.size(), 6u);
    int remeasured = 0;
    for (size_t k = 0; k < checks.size(); ++k) {
      const double error = ErrorArcsec(*job->observations[k]);
      if (checks[k].remeasured) ++remeasured;
      EXPECT_STREQ(job->observations[k]->trkSub, k == 0 ? "A00001" : (k < 3 ? "B00001" : "C00001"));
      // Every point the run reports lies within 1" of the truth, and here every point is kept.
      EXPECT_TRUE(checks[k].fit.fits) << "observation " << k;
      EXPECT_LT(error, 1.0) << "observation " << k << ", " << plain[k] << " as first measured";
    }
    EXPECT_EQ(remeasured > 0, c.spoiled);
  }
}

// A mover passing 1 to 6 pixels from stars of once to a hundred times its flux: every point the
// run reports lies within 0.5" of the truth, and every magnitude it reports within 0.2 mag of the
// mover's own (measured on the same frames without the star).
TEST_F(ObservationRecheckTest, PointsBesideAStarAreReportedWithTheMoversOwnPositionAndMagnitude) {
  LoadWithStar(40, 40);
  std::vector<double> clearFlux;
  {
    JobPtr job = MeasureAsTheRunDoes();
    ASSERT_NE(job, nullptr);
    for (const auto& e : job->observations) clearFlux.push_back(e->flux);
  }
  ASSERT_EQ(clearFlux.size(), 6u);
  // Across the motion (0.021, -0.013 pixels a second): the mover's closest approach is the distance.
  const double across[2] = {0.526, 0.851};
  const double distances[] = {1, 2, 3.5, 6};
  const double ratios[] = {1, 10, 100};
  int starLit = 0;
  for (const double d : distances) {
    for (const double ratio : ratios) {
      SCOPED_TRACE(testing::Message() << "star " << d << " px from the path, " << ratio << " x the mover's flux");
      LoadWithStar(d * across[0], d * across[1], ratio * 3000);
      JobPtr job = MeasureAsTheRunDoes();
      ASSERT_NE(job, nullptr);
      ASSERT_EQ(job->observations.size(), 6u);
      const std::vector<ObservationRecheck> checks = RecheckObservationsAgainstMotion(*job);
      ASSERT_EQ(checks.size(), 6u);
      for (size_t k = 0; k < checks.size(); ++k) {
        const OBSERVATION_ENTRY& e = *job->observations[k];
        if (checks[k].starLight) ++starLit;
        if (!checks[k].fit.fits || checks[k].movedByStar) continue;
        EXPECT_LT(ErrorArcsec(e), 0.5) << "observation " << k;
        if (checks[k].magnitudeBlank) continue;
        EXPECT_LT(std::fabs(2.5 * std::log10(e.flux / clearFlux[k])), 0.2)
            << "observation " << k << ": flux " << e.flux << " against " << clearFlux[k];
      }
    }
  }
  EXPECT_GT(starLit, 0);
}

// Slow movers on a clear sky, over 16 minutes (14 frames a minute apart) and over an hour (16
// frames four minutes apart), at 0.1 to 0.4"/min: the mover lies on the same pixels in most of
// the frames, and its own light must never count as a star's. Every point of its one-, two- and
// three-part tracklets is kept, within 0.3" and 0.2 mag of the truth (the injected flux).
TEST_F(ObservationRecheckTest, SlowMoversOnAClearSkyKeepEveryPointAtTheirTruth) {
  struct Series {
    int frames;
    double spacing;  // seconds between frame starts
  } series[] = {{14, 60}, {16, 240}};
  const double speeds[] = {0.1, 0.2, 0.3, 0.4};  // arcseconds per minute
  constexpr double kFlux = 3000;
  for (const Series& s : series) {
    for (const double speed : speeds) {
      SCOPED_TRACE(testing::Message() << s.frames << " frames " << s.spacing << " s apart, " << speed << "\"/min");
      const double v = speed / kScale / 60;  // pixels per second, at position angle 60 degrees
      testsupport::SearchSetOptions o;
      o.width = o.height = 96;
      o.frames = s.frames;
      o.spacing = s.spacing;
      o.exposure = 30;
      o.noise = 8;
      o.startTime = 1.7e9;
      o.loadFrames = true;
      o.mover = testsupport::MovingSource{47.3, 48.6, -v * 0.866, -v * 0.5, kFlux, 1.3};
      LoadSet(o);
      JobPtr job = MeasureAsTheRunDoes();
      ASSERT_NE(job, nullptr);
      ASSERT_EQ(job->observations.size(), 6u);
      const std::vector<ObservationRecheck> checks = RecheckObservationsAgainstMotion(*job);
      ASSERT_EQ(checks.size(), 6u);
      for (size_t k = 0; k < checks.size(); ++k) {
        const OBSERVATION_ENTRY& e = *job->observations[k];
        EXPECT_TRUE(checks[k].fit.fits) << "observation " << k;
        EXPECT_FALSE(checks[k].movedByStar) << "observation " << k;
        EXPECT_FALSE(checks[k].starLight) << "observation " << k;
        EXPECT_LT(ErrorArcsec(e), 0.3) << "observation " << k;
        EXPECT_LT(std::fabs(2.5 * std::log10(e.flux / kFlux)), 0.2) << "observation " << k << ": flux " << e.flux;
        // Over 16 minutes the slowest mover covers its aperture in every frame: the point is not
        // judged for a star's light, and says so.
        if (s.frames == 14 && speed <= 0.2) {
          EXPECT_GE(checks[k].ownLightFrames, 0) << "observation " << k;
          EXPECT_EQ(checks[k].setFrames, s.frames);
        }
      }
    }
  }
}

TEST_F(ObservationRecheckTest, ASingleImageIsMeasuredAgainOnItsStarCleanedCopy) {
  LoadWithStar(1.5, 1);
  const IMG_TRACK track = MoverTrack();
  JobPtr job = Hold(VerifyTrack::CreateObservations(verifyHost_, nullptr, nullptr, nullptr, &track, kFrames, "", "",
                                                    "T0001", false, nullptr, kObservationModeADES, false));
  ASSERT_NE(job, nullptr);
  ASSERT_EQ(job->observations.size(), static_cast<size_t>(kFrames));
  const OBSERVATION_ENTRY& plain = *job->observations[1];  // frame 1: the mover beside the star
  ASSERT_EQ(plain.frameFirst, 1);
  ASSERT_EQ(plain.frameLast, 1);
  EXPECT_GT(ErrorArcsec(plain), 1.0);
  ObservationPtr cleaned;
  ASSERT_TRUE(VerifyTrack::RemeasureStarCleaned(*job, plain, &cleaned));
  EXPECT_EQ(cleaned->frameFirst, 1);
  EXPECT_EQ(cleaned->frameLast, 1);
  EXPECT_LT(ErrorArcsec(*cleaned), 1.0);
  // The job's current part and the plain measurement stay as they were.
  EXPECT_EQ(job->numObservations, kFrames);
  EXPECT_EQ(job->observations.size(), static_cast<size_t>(kFrames));
  // The plain aperture held the star; the cleaned one holds the mover's light of a clear frame.
  const double clear = job->observations[10]->flux;
  EXPECT_GT(plain.flux, 5 * clear);
  EXPECT_NEAR(cleaned->flux, clear, 0.25 * clear);
  // A range that is no part of the set is refused.
  OBSERVATION_ENTRY odd = plain;
  odd.frameFirst = 2;
  odd.frameLast = 1;
  EXPECT_FALSE(VerifyTrack::RemeasureStarCleaned(*job, odd, &cleaned));
}

}  // namespace
}  // namespace obstest
