// Observations of parts of several images measured on stamps: the normalisation choice, the
// straightness of the motion, the stamp contrast and the stacks kept for the highest accuracy.
#include "review/observation_stamps.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "review/observation_fixture.h"
#include "review/observation_job.h"
#include "review/settings_verify_track_obs.h"
#include "review/verify_track_dlg.h"

namespace obstest {
namespace {

TEST(StampContrast, PeakOverBorderMedianInInterquartileRanges) {
  constexpr int kSize = 9;
  // Columns alternate 100 and 110: border Q1 100, Q3 110.
  std::vector<uint16_t> alternating(kSize * kSize, 0);
  for (int j = 0; j < kSize; ++j) {
    for (int i = 0; i < kSize; ++i) alternating[static_cast<size_t>(j * kSize + i)] = (i % 2 == 0) ? 100 : 110;
  }
  alternating[4 * kSize + 4] = 600;
  // 56 border pixels: 30 of 100 (even columns) and 26 of 110, so the median is 100.
  EXPECT_DOUBLE_EQ(VerifyTrack::StampContrast(alternating.data(), kSize, 4.5, 4.5), (600.0 - 100) / 10);

  std::vector<uint16_t> flat(kSize * kSize, 50);
  flat[4 * kSize + 5] = 80;  // inside the 7 x 7 core; a flat border counts as one
  EXPECT_DOUBLE_EQ(VerifyTrack::StampContrast(flat.data(), kSize, 4.5, 4.5), 30.0);
}

using ObservationStampsTest = ObservationTest;

TEST_F(ObservationStampsTest, ShortMotionUsesPlainStamps) {
  Load(3);  // about 3 pixels of motion over the set
  const IMG_TRACK track = MoverTrack();
  JobPtr job = Hold(VerifyTrack::CreateObservations(verifyHost_, nullptr, nullptr, nullptr, &track, 1, "", "", "",
                                                    false, nullptr, kObservationModeADES, false));
  ASSERT_NE(job, nullptr);
  ASSERT_EQ(job->observations.size(), 1u);
  EXPECT_EQ(job->stampNormalisation, 0);
  EXPECT_LT(SkyErrorPixels(*job->observations[0], 0, 2), 0.25);
}

TEST_F(ObservationStampsTest, ABrightStraightMoverStaysOnPlainStamps) {
  Load(9);  // about 12 pixels of motion: the choice is measured
  const IMG_TRACK track = MoverTrack();
  JobPtr job = Hold(VerifyTrack::CreateObservations(verifyHost_, nullptr, nullptr, nullptr, &track, 2, "", "", "",
                                                    false, nullptr, kObservationModeADES, false));
  ASSERT_NE(job, nullptr);
  EXPECT_EQ(job->stampNormalisation, 0);
  double contrast = 0;
  EXPECT_LT(VerifyTrack::MeasureLinearityDeviation(*job, false, &contrast), 0.3);
  EXPECT_GT(contrast, 9);
  // 9 images in 2 parts: 0-4 and 5-8
  ASSERT_EQ(job->observations.size(), 2u);
  EXPECT_LT(SkyErrorPixels(*job->observations[0], 0, 4), 0.25);
  EXPECT_LT(SkyErrorPixels(*job->observations[1], 5, 8), 0.25);
  EXPECT_GT(job->observations[1]->flux, 1000);
}

TEST_F(ObservationStampsTest, HighestAccuracyMeasuresOnTheKeptMotionStack) {
  Load(10);
  const IMG_TRACK track = MoverTrack();
  CVerifyTrackDlg owner(&verifyHost_);
  owner.GetSettings().photometryMethod = kPhotometryHighestAccuracy;
  JobPtr job = Hold(VerifyTrack::CreateObservations(verifyHost_, &owner, nullptr, nullptr, &track, 3, "", "", "", false,
                                                    nullptr, kObservationModeADES, true));
  ASSERT_NE(job, nullptr);
  ASSERT_EQ(job->observations.size(), 3u);
  const int ranges[3][2] = {{0, 3}, {4, 6}, {7, 9}};
  for (int p = 0; p < 3; ++p) {
    const OBSERVATION_ENTRY& e = *job->observations[static_cast<size_t>(p)];
    EXPECT_EQ(e.frameFirst, ranges[p][0]);
    EXPECT_EQ(e.frameLast, ranges[p][1]);
    EXPECT_LT(SkyErrorPixels(e, ranges[p][0], ranges[p][1]), 0.25) << "part " << p;
  }
  // the last part's motion stack holds the mover where it was measured
  const OBSERVATION_ENTRY& last = *job->observations[2];
  const size_t at = static_cast<size_t>(static_cast<int>(last.y) * 128 + static_cast<int>(last.x));
  ASSERT_EQ(job->stack1.size(), 128u * 128u);
  EXPECT_GT(job->stack1[at], 1000);
}

}  // namespace
}  // namespace obstest
