// What stands still on the detector under a drifting field: twelve frames whose stars drift 13 by
// 8 pixels over the series, with a hot pixel and the shadow of a dust grain fixed on the detector,
// aligned on their stars by the star-polygon aligner. Across the aligned frames the two move with
// the alignment's offsets; graded, they are "None" with the note that they are fixed on the
// detector, and a mover on the sky is not. Without the alignment records nothing changes.
#include "tracking/detector_fixed_track.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <memory>
#include <vector>

#include "image/fits_header.h"
#include "image/frame_alignment.h"
#include "image/img_data.h"
#include "processing/align2.h"
#include "support/scoped_app_data.h"
#include "support/star_field.h"
#include "support/tracker_search_set.h"
#include "tracking/track_verification.h"

namespace fixedtest {
namespace {

using testsupport::MovingSource;
using testsupport::SyntheticStar;

constexpr int kSize = 512, kFrames = 12;  // the aligner wants star triangles of 400 pixels or more
constexpr double kDriftX = 0.02, kDriftY = -0.012;  // the stars on the detector, pixels per second
constexpr double kHotX = 140, kHotY = 362, kDustX = 362, kDustY = 148;
constexpr double kMoverX = 250, kMoverY = 260, kMoverVx = 0.012, kMoverVy = 0.018;

class DetectorFixedTrackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::SearchSetOptions o;
    o.width = o.height = kSize;
    o.frames = kFrames;
    o.spacing = 60;
    o.exposure = 30;
    o.noise = 8;
    o.startTime = 1.7e9;
    o.loadFrames = true;
    // The field's stars drift across the detector.
    for (const SyntheticStar& s : testsupport::RandomStars(60, kSize, kSize, 20, 20, 4000, 30000, 1.3, 11)) {
      o.movers.push_back(MovingSource{s.x, s.y, kDriftX, kDriftY, s.flux, 1.3});
    }
    // A mover on the sky: the drift and its own motion.
    o.movers.push_back(MovingSource{kMoverX, kMoverY, kDriftX + kMoverVx, kDriftY + kMoverVy, 3000, 1.3});
    // A hot pixel, and a dust grain's shadow: a dark ring round the light that passes its middle.
    o.movers.push_back(MovingSource{kHotX, kHotY, 0, 0, 2500, 0.3});
    constexpr int kRingPoints = 24;
    for (int i = 0; i < kRingPoints; ++i) {
      const double a = 2 * M_PI * i / kRingPoints;
      o.movers.push_back(MovingSource{kDustX + 6 * std::cos(a), kDustY + 6 * std::sin(a), 0, 0, -120, 1.5});
    }
    o.movers.push_back(MovingSource{kDustX, kDustY, 0, 0, 2500, 1.8});
    set_ = std::make_unique<testsupport::SearchTestSet>(o);
    images_ = set_->Images();
  }

  // The frame table of the reference with each image's pixels and alignment record.
  void StoreFrames() {
    for (int k = 0; k < kFrames; ++k) images_[static_cast<size_t>(k)]->StoreAsFrame(&set_->Reference(), k);
  }

  // Tracks of the hot pixel, the dust shadow and the mover in the aligned frames (positions at the
  // first frame, which is the alignment's reference), graded as the navigator grades them.
  TrackList GradedTracks() {
    const double dt = set_->MidTime(0) - set_->ReferenceTime();
    TrackList tracks;
    tracks.push_back(std::make_unique<IMG_TRACK>(testsupport::TrackOfMotion(kHotX, kHotY, -kDriftX, -kDriftY, 400)));
    tracks.push_back(std::make_unique<IMG_TRACK>(testsupport::TrackOfMotion(kDustX, kDustY, -kDriftX, -kDriftY, 200)));
    tracks.push_back(std::make_unique<IMG_TRACK>(
        testsupport::TrackOfMotion(kMoverX + (kDriftX + kMoverVx) * dt, kMoverY + (kDriftY + kMoverVy) * dt, kMoverVx,
                                   kMoverVy, 300)));
    const std::atomic<bool> cancel{false};
    const CONFIDENCE_JOB job = MakeConfidenceJob(set_->Reference(), kConfidenceModelStandard);
    EXPECT_EQ(GradeTracksOnWorkers(set_->Reference(), tracks, job, 2, cancel), 3);
    return tracks;
  }

  testsupport::ScopedAppData appData_;
  std::unique_ptr<testsupport::SearchTestSet> set_;
  std::vector<CImgData*> images_;
};

TEST_F(DetectorFixedTrackTest, AHotPixelAndADustShadowUnderADriftingFieldAreGradedFixedOnTheDetector) {
  Align2 align;
  ASSERT_TRUE(align.Run(images_, nullptr, [] { return false; }));
  ASSERT_EQ(align.aligned.load(), kFrames - 1);
  // Each frame records the alignment's offset: the stars' drift since the first frame, taken back.
  for (int k = 0; k < kFrames; ++k) {
    const FrameAlignment a = ReadFrameAlignment(*images_[static_cast<size_t>(k)]->GetHeader());
    ASSERT_TRUE(a.known) << k;
    const double dt = set_->MidTime(k) - set_->MidTime(0);
    EXPECT_NEAR(a.dx, -kDriftX * dt, 0.1) << k;
    EXPECT_NEAR(a.dy, -kDriftY * dt, 0.1) << k;
    EXPECT_NEAR(a.rotation, 0, 0.05) << k;
  }
  StoreFrames();
  const TrackList tracks = GradedTracks();
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(tracks[static_cast<size_t>(i)]->gradeNote, kGradeNoteFixedOnDetector) << i;
    EXPECT_EQ(tracks[static_cast<size_t>(i)]->confidence, kConfidenceNone) << i;
  }
  EXPECT_EQ(tracks[2]->gradeNote, kGradeNoteNone);
  EXPECT_GE(tracks[2]->confidence, kConfidenceMed);

  // The same frames without their alignment records: graded by their stamps alone.
  for (CImgData* image : images_) {
    for (const char* key : {kAlignShiftXKeyword, kAlignShiftYKeyword, kAlignRotationKeyword}) {
      image->GetHeader()->RemoveKey(key);
    }
  }
  StoreFrames();
  const TrackList plain = GradedTracks();
  for (const auto& track : plain) EXPECT_EQ(track->gradeNote, kGradeNoteNone);
  EXPECT_GE(plain[0]->confidence, kConfidenceMed);  // the hot pixel, as clear as any mover
  EXPECT_EQ(plain[2]->confidence, tracks[2]->confidence);
}

TEST(FrameAlignment, DetectorPointsMapBothWaysAndRecordsCompose) {
  FrameAlignment a;
  a.known = true;
  a.dx = 3.25;
  a.dy = -1.5;
  a.rotation = 0.4;
  double qx = 0, qy = 0, px = 0, py = 0;
  DetectorToAligned(a, 200, 100, 150, 20, &qx, &qy);
  AlignedToDetector(a, 200, 100, qx, qy, &px, &py);
  EXPECT_NEAR(px, 150, 1e-9);
  EXPECT_NEAR(py, 20, 1e-9);
  DetectorToAligned(a, 200, 100, 100, 50, &qx, &qy);  // the centre moves by the shift alone
  EXPECT_NEAR(qx, 103.25, 1e-9);
  EXPECT_NEAR(qy, 48.5, 1e-9);
  // A frame aligned twice records the whole way: a shift then a turn about the centre.
  CFITSHeader header;
  RecordFrameAlignment(header, 200, 100, [](double x, double y, double* ox, double* oy) {
    *ox = x + 2;
    *oy = y - 1;
  });
  RecordFrameAlignment(header, 200, 100, [](double x, double y, double* ox, double* oy) {
    const double c = std::cos(M_PI / 2), s = std::sin(M_PI / 2);
    *ox = 100 + c * (x - 100) - s * (y - 50);
    *oy = 50 + s * (x - 100) + c * (y - 50);
  });
  const FrameAlignment both = ReadFrameAlignment(header);
  ASSERT_TRUE(both.known);
  EXPECT_NEAR(both.rotation, 90, 1e-9);
  DetectorToAligned(both, 200, 100, 110, 60, &qx, &qy);  // (112, 59), turned: (91, 62)
  EXPECT_NEAR(qx, 91, 1e-9);
  EXPECT_NEAR(qy, 62, 1e-9);
  EXPECT_FALSE(ReadFrameAlignment(CFITSHeader()).known);
}

}  // namespace
}  // namespace fixedtest
