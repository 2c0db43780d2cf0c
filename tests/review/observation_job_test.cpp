// Observations measured from a track: positions against the injected mover's truth, part
// ranges, failures and a reused job.
#include "review/observation_job.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>

#include "astrometry/catalog_star_list.h"
#include "controller/photometry/comp_stars_active_host.h"
#include "photometry/comp_stars_active_dlg.h"
#include "review/observation_fixture.h"
#include "tracking/track_stamp_set.h"

namespace obstest {
namespace {

// The remainder goes to the leading parts, one image each: 10 images in 3 parts make 4, 3 and 3,
// so part 1 starts at 4. With fewer images than parts the surplus part is empty and comes back
// with last one below first, as 2 images give part 2 the range 2 to 1. The last two cases pin the
// results for a part index equal to the number of parts and for zero parts.
TEST(ObservationParts, ConsecutivePartsLongerFirst) {
  struct Case {
    int count, part, parts, first, last;
  } cases[] = {
      {9, 0, 3, 0, 2}, {9, 1, 3, 3, 5}, {9, 2, 3, 6, 8},  {10, 0, 3, 0, 3}, {10, 1, 3, 4, 6},
      {10, 2, 3, 7, 9}, {3, 2, 3, 2, 2}, {2, 2, 3, 2, 1}, {5, 3, 3, 5, 5},  {5, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    // No case expects -7, so an output left unwritten fails the comparison.
    int first = -7, last = -7;
    GetPartitionRange(c.count, c.part, c.parts, &first, &last);
    EXPECT_EQ(first, c.first) << c.count << " " << c.part << "/" << c.parts;
    EXPECT_EQ(last, c.last) << c.count << " " << c.part << "/" << c.parts;
  }
}

using ObservationJobTest = ObservationTest;

TEST_F(ObservationJobTest, SingleImagePartsLieOnTheInjectedMover) {
  Load(3);
  // The track's start is rounded to whole pixels and can be up to half a pixel off on each axis.
  // The 0.1 pixel limits below therefore hold only if the mover is centred again on the image.
  const IMG_TRACK track = MoverTrack();
  JobPtr job = Hold(VerifyTrack::CreateObservations(verifyHost_, nullptr, nullptr, nullptr, &track, 3, "433",
                                                    "2024 AB12", "TR0042", true, nullptr, kObservationModeADES, false));
  ASSERT_NE(job, nullptr);
  ASSERT_EQ(job->observations.size(), 3u);
  // Three parts of three images put one image in each, so observation k covers frame k alone.
  for (int k = 0; k < 3; ++k) {
    const OBSERVATION_ENTRY& e = *job->observations[static_cast<size_t>(k)];
    EXPECT_EQ(e.frameFirst, k);
    EXPECT_EQ(e.frameLast, k);
    EXPECT_DOUBLE_EQ(e.timeFirst, images_[k]->GetObsTime());
    EXPECT_DOUBLE_EQ(e.exposureLast, 30);
    EXPECT_LT(SkyErrorPixels(e, k, k), 0.1) << "observation " << k;
    double x = 0, y = 0;
    TruePixel(k, k, &x, &y);
    EXPECT_NEAR(e.x, x + 0.5, 0.1);  // measured positions put pixel centres at i + 0.5
    EXPECT_NEAR(e.y, y + 0.5, 0.1);
    EXPECT_STREQ(e.permID, "433");
    EXPECT_STREQ(e.provID, "2024 AB12");
    EXPECT_STREQ(e.trkSub, "TR0042");
    EXPECT_EQ(e.known, 1);
    // The entries carry the motion refined on the frames: the mover's own, as the track's here.
    EXPECT_NEAR(e.motionX0, track.xRateStart, 0.002 * std::fabs(track.xRateStart));
    // Rates are in seconds per pixel, the inverse of the mover's speed: 1 / -0.013 is about -76.9,
    // which allows about 0.15 here. The tolerance needs fabs because a negative one could never be
    // met.
    EXPECT_NEAR(e.motionY1, track.yRateEnd, 0.002 * std::fabs(track.yRateEnd));
    EXPECT_NEAR(e.pixelScale, kScale, 1e-3);
    EXPECT_GT(e.flux, 1000);
    // no catalogue stars: no magnitude, and the reports leave it out
    EXPECT_LT(e.rmsMag, 0);
    // The flag is tested as well as the negative rmsMag, since it is what keeps the magnitude out
    // of the reports.
    EXPECT_NE(e.flags & OBS_FLAG_NEVER_REPORT_MAG, 0);
    EXPECT_LT(e.rmsRA, 0);
  }
}

TEST_F(ObservationJobTest, StackedPartsLieOnTheMoverAtThePartMiddle) {
  Load(9);
  const IMG_TRACK track = MoverTrack();
  JobPtr job = Hold(VerifyTrack::CreateObservations(verifyHost_, nullptr, nullptr, nullptr, &track, 3, "", "", "",
                                                    false, nullptr, kObservationModeADES, true));
  ASSERT_NE(job, nullptr);
  ASSERT_EQ(job->observations.size(), 3u);
  // Nine images split evenly. The truth for a part is the mean of the mover's places in its first
  // and last frames, which for steady motion is its place at the part's middle.
  const int ranges[3][2] = {{0, 2}, {3, 5}, {6, 8}};
  for (int p = 0; p < 3; ++p) {
    const OBSERVATION_ENTRY& e = *job->observations[static_cast<size_t>(p)];
    EXPECT_EQ(e.frameFirst, ranges[p][0]);
    EXPECT_EQ(e.frameLast, ranges[p][1]);
    EXPECT_DOUBLE_EQ(e.timeLast, images_[ranges[p][1]]->GetObsTime());
    EXPECT_LT(SkyErrorPixels(e, ranges[p][0], ranges[p][1]), 0.25) << "part " << p;
  }
}

TEST_F(ObservationJobTest, WithoutATrackTheEphemerisPositionIsMeasured) {
  Load(2);
  for (int k = 0; k < 2; ++k) {
    double x = 0, y = 0;
    TruePixel(k, k, &x, &y);
    // The prediction is about 1.44 pixels from the mover (1.2 and 0.8 on the axes), while the
    // limit below is 0.1. An entry that merely repeated the prediction would fail.
    images_[k]->SetEphemerisXY(x + 1.2, y - 0.8);  // a prediction a little off
  }
  JobPtr job = Hold(VerifyTrack::CreateObservations(verifyHost_, nullptr, nullptr, nullptr, nullptr, 2, "", "", "",
                                                    false, nullptr, kObservationModeADES, false));
  ASSERT_NE(job, nullptr);
  ASSERT_EQ(job->observations.size(), 2u);
  for (int k = 0; k < 2; ++k) {
    const OBSERVATION_ENTRY& e = *job->observations[static_cast<size_t>(k)];
    EXPECT_LT(SkyErrorPixels(e, k, k), 0.1) << k;
    EXPECT_DOUBLE_EQ(e.motionX0, 0);  // no track, no motion
  }
}

TEST_F(ObservationJobTest, ReusedJobAppendsTheSecondTrack) {
  Load(3);
  const IMG_TRACK track = MoverTrack();
  JobPtr job = Hold(VerifyTrack::CreateObservations(verifyHost_, nullptr, nullptr, nullptr, &track, 2, "", "", "A",
                                                    false, nullptr, kObservationModeADES, false));
  ASSERT_NE(job, nullptr);
  // The job passed in is the one returned, so the result is only compared and not held: a second
  // JobPtr on the same pointer would free it twice.
  ASSERT_EQ(VerifyTrack::CreateObservations(verifyHost_, nullptr, job.get(), nullptr, &track, 3, "", "", "B", false,
                                            nullptr, kObservationModeADES, false),
            job.get());
  // Two parts from the first call and three from the second, with the earlier entries kept in
  // front.
  ASSERT_EQ(job->observations.size(), 5u);
  const char* expected[] = {"A", "A", "B", "B", "B"};
  for (size_t i = 0; i < 5; ++i) EXPECT_STREQ(job->observations[i]->trkSub, expected[i]) << i;
  EXPECT_EQ(job->observations[1]->frameFirst, 2);  // 3 images in 2 parts: 0-1, 2
  // This frees the entries only; the job itself stays valid and is still freed by its JobPtr.
  VerifyTrack::FreeObservationList(*job);
  EXPECT_TRUE(job->observations.empty());
}

TEST_F(ObservationJobTest, FailedMeasurementEndsTheRunWithItsReason) {
  Load(3);
  // Only image 0 loses its plate solution, and that is enough to fail the first observation.
  images_[0]->SetWCSValid(false);
  const IMG_TRACK track = MoverTrack();
  JobPtr job = Hold(VerifyTrack::CreateObservations(verifyHost_, nullptr, nullptr, nullptr, &track, 3, "", "", "",
                                                    false, nullptr, kObservationModeADES, false));
  // A failed measurement still hands back a job, here without entries, so callers must look at the
  // list and not just at the pointer.
  ASSERT_NE(job, nullptr);
  EXPECT_TRUE(job->observations.empty());
  const auto alerts = alerts_.Alerts();
  // Three parts were asked for but there is one pair of alerts, the cause first and then the step
  // that failed: the run stops at the first failure and doesn't try the other parts.
  ASSERT_EQ(alerts.size(), 2u);
  EXPECT_EQ(alerts[0].request.text, "Reference image lacks WCS information");
  EXPECT_EQ(alerts[1].request.text, "VerifyTrack::AddObservation(...) failed");
}

TEST_F(ObservationJobTest, TrackOutsideTheImageIsRefused) {
  Load(3);
  IMG_TRACK track = MoverTrack();
  // Pixel columns run from 0 to 127 here, so -40 lies well off the left edge.
  track.x = -40;
  JobPtr job = Hold(VerifyTrack::CreateObservations(verifyHost_, nullptr, nullptr, nullptr, &track, 3, "", "", "",
                                                    false, nullptr, kObservationModeADES, false));
  ASSERT_NE(job, nullptr);
  EXPECT_TRUE(job->observations.empty());
  ASSERT_FALSE(alerts_.Alerts().empty());
  EXPECT_EQ(alerts_.Alerts()[0].request.text, "Object outside FOV");
}

// Load is not called, so the controller has no images. Unlike a failed measurement, this gives no
// job at all, and there is nothing to hold or free.
TEST_F(ObservationJobTest, NothingWithoutImages) {
  const IMG_TRACK track{};
  EXPECT_EQ(VerifyTrack::CreateObservations(verifyHost_, nullptr, nullptr, nullptr, &track, 3, "", "", "", false,
                                            nullptr, kObservationModeADES, false),
            nullptr);
}

}  // namespace
}  // namespace obstest

namespace obstest {
namespace {

// A job started while the comparison-star window holds stars measures against a copy of them,
// taken when it starts: later changes to the list never reach it; with the window closed the job
// has none and chooses its own.
TEST_F(ObservationJobTest, AJobTakesTheActiveComparisonStarsItStartsWith) {
  Load(3);
  AppCoreCompStarsActiveHost listHost;
  CCompStarsActiveDlg list(&listHost);
  CATALOG_STAR star = MakeCatalogStar();
  star.ra = 150.01;
  star.dec = 20.02;
  ASSERT_EQ(list.AddCompStar(star, false), kCompStarAdded);
  star.dec = 20.03;
  // The same local star is added again with another declination, so the second entry can be
  // recognised by its 20.03 in the job's copy.
  list.AppendCopy(star);
  host_.logicRefFor["WndCompStarsActive"] = WindowLogicRef::Of(&list);
  host_.Open("WndCompStarsActive");
  // Checks that the controller finds this very list through the window host; without that the job
  // would have no active stars to copy.
  ASSERT_EQ(core_->GetDlgCompStarsActive(), &list);
  const IMG_TRACK track = MoverTrack();
  JobPtr job = Hold(VerifyTrack::CreateObservations(verifyHost_, nullptr, nullptr, nullptr, &track, 1, "433", "",
                                                    "", true, nullptr, kObservationModeADES, false));
  ASSERT_NE(job, nullptr);
  // The list is emptied while the job lives. Two stars left in the job show that it owns copies
  // and doesn't look into the window's list.
  list.ClearList();
  ASSERT_EQ(job->activeCompStars.size(), 2u);
  EXPECT_EQ(job->activeCompStars[1].star.dec, 20.03);

  host_.ShowCatalogWindow("WndCompStarsActive", false);
  // The fixture's host outlives the local list, so the reference to it is dropped here together
  // with the closed window.
  host_.logicRefFor.erase("WndCompStarsActive");
  JobPtr closed = Hold(VerifyTrack::CreateObservations(verifyHost_, nullptr, nullptr, nullptr, &track, 1, "433", "",
                                                       "", true, nullptr, kObservationModeADES, false));
  ASSERT_NE(closed, nullptr);
  EXPECT_TRUE(closed->activeCompStars.empty());
}

}  // namespace
}  // namespace obstest
