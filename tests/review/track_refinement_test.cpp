// Fast movers: a field of the fixture generator (40 stars) with trailed movers at 6, 10 and 15
// arcseconds per minute, tracks whose motion is off as a search grid leaves it, and the
// observations measured from them against the injected truth (wcslib over the frames' own
// headers); and the trail centroid on a hand-made stamp.
#include "review/track_refinement.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "review/observation_fixture.h"
#include "review/observation_job.h"
#include "review/observation_measure.h"
#include "support/star_field.h"
#include "tracking/track_stamp_set.h"

namespace obstest {
namespace {

using JobPtr = std::unique_ptr<OBSERVATION_JOB, void (*)(OBSERVATION_JOB*)>;

struct Mover {
  double speed;      // arcseconds per minute
  double vx, vy;     // pixels per second
  double x, y;       // pixel-index position at the middle of the span
};

// 1.5 arcseconds per pixel, 72 s exposures: 15"/min trails 12 pixels per frame.
const Mover kMovers[] = {
    {15, 0.16, -0.046667, 160, 110},
    {10, -0.078567, 0.078567, 200, 200},
    {6, 0.02, -0.063598, 90, 240},
};

class TrackRefinementTest : public ObservationTest {
 protected:
  void LoadField(const Mover* movers = kMovers, size_t count = std::size(kMovers), int frames = 12) {
    testsupport::SearchSetOptions o;
    o.width = 320;
    o.height = 320;
    o.frames = frames;
    o.spacing = 90;
    o.exposure = 72;
    o.noise = 10;
    o.startTime = 1.7e9;
    o.stars = 40;
    o.loadFrames = true;
    for (size_t i = 0; i < count; ++i) {
      const Mover& m = movers[i];
      o.movers.push_back({m.x, m.y, m.vx, m.vy, 20000, 1.3, true});
    }
    set_ = std::make_unique<testsupport::SearchTestSet>(o);
    images_ = set_->Images();
    images_[0]->AllocFrameTable(o.frames);
    for (int k = 0; k < o.frames; ++k) images_[k]->StoreAsFrame(images_[0], k);
    core_->SetImages(images_);
  }

  // The track a search grid of one-pixel steps may keep: its motion over the span off by
  // (dx, dy) pixels and its position one pixel off.
  IMG_TRACK GridTrack(const testsupport::MovingSource& m, double dx, double dy) const {
    const double span = set_->MidTime(set_->Options().frames - 1) - set_->MidTime(0);
    double x = 0, y = 0;
    set_->MoverPosition(m, 0, &x, &y);
    IMG_TRACK t{};
    t.x = static_cast<int>(std::lround(x)) + 1;
    t.y = static_cast<int>(std::lround(y)) - 1;
    t.xRateStart = t.xRateEnd = 1 / (m.vx + dx / span);
    t.yRateStart = t.yRateEnd = 1 / (m.vy + dy / span);
    t.trackNumber = -1;
    return t;
  }

  // Arcseconds between an observation and the mover at the middle of its part.
  double SkyError(const testsupport::MovingSource& m, const OBSERVATION_ENTRY& e) const {
    double xa = 0, ya = 0, xb = 0, yb = 0, ra = 0, dec = 0;
    set_->MoverPosition(m, e.frameFirst, &xa, &ya);
    set_->MoverPosition(m, e.frameLast, &xb, &yb);
    WcslibHeader wcs(set_->FramePath(0));
    EXPECT_TRUE(wcs.ok());
    wcs.PixelToSky((xa + xb) / 2 + 1, (ya + yb) / 2 + 1, &ra, &dec);
    return SeparationArcsec(e.ra, e.dec, ra, dec);
  }
};

TEST_F(TrackRefinementTest, FastMoversAreReportedOnTheirTrueMotion) {
  LoadField();
  const std::vector<testsupport::MovingSource>& movers = set_->Options().movers;
  ASSERT_EQ(movers.size(), std::size(kMovers));
  // Grid errors up to two pixels over the span, as the 15.2 against 15.0 arcseconds per minute
  // of a real search.
  const double errors[][2] = {{2.0, -1.5}, {-1.5, -2.0}, {1.0, 2.0}};
  for (size_t i = 0; i < movers.size(); ++i) {
    SCOPED_TRACE(kMovers[i].speed);
    EXPECT_NEAR(std::hypot(movers[i].vx, movers[i].vy) * 60 * kScale, kMovers[i].speed, 1e-3);
    const IMG_TRACK track = GridTrack(movers[i], errors[i][0], errors[i][1]);
    // The tracklets of an unattended run: one, two and three parts.
    OBSERVATION_JOB* job = nullptr;
    for (int parts = 1; parts <= 3; ++parts) {
      job = VerifyTrack::CreateObservations(verifyHost_, nullptr, job, nullptr, &track, parts, "", "", "",
                                            false, nullptr, kObservationModeADES, false);
      ASSERT_NE(job, nullptr);
    }
    JobPtr held(job, VerifyTrack::FreeObservationJob);
    ASSERT_EQ(job->observations.size(), 6u);
    for (const ObservationPtr& e : job->observations) {
      EXPECT_LT(SkyError(movers[i], *e), 0.5) << "frames " << e->frameFirst << "-" << e->frameLast;
    }
    // The refined motion the entries carry is the mover's.
    const OBSERVATION_ENTRY& last = *job->observations.back();
    const double speed = std::hypot(1 / last.motionX0, 1 / last.motionY0) * 60 * kScale;
    EXPECT_NEAR(speed, kMovers[i].speed, 0.05);
  }
}

// Movers of the same flux trailing 1.6, 12 and 24 pixels per exposure, on paths clear of the
// field's stars: the aperture swept along the trail keeps the fast movers' flux within 0.15 mag of
// the slow one's, on single frames and on stamps along the motion (a plain circle of the same
// radius loses 0.4 mag at 12 pixels and 1.1-2.1 mag at 24).
TEST_F(TrackRefinementTest, TrailedMoversKeepTheFluxOfASlowOne) {
  const Mover movers[] = {
      {2, 0.002, 0.022132, 250, 160},
      {15, -0.166667, 0.002, 160, 240},
      {30, 0.333327, -0.002, 160, 200},
  };
  LoadField(movers, std::size(movers), 4);
  const std::vector<testsupport::MovingSource>& sources = set_->Options().movers;
  // Single frames (four parts) and stamps along the motion of all four frames (one part).
  for (const int parts : {4, 1}) {
    SCOPED_TRACE(parts);
    std::vector<double> flux;
    for (size_t i = 0; i < sources.size(); ++i) {
      EXPECT_NEAR(std::hypot(sources[i].vx, sources[i].vy) * 60 * kScale, movers[i].speed, 0.01);
      const IMG_TRACK track = GridTrack(sources[i], 0, 0);
      JobPtr job(VerifyTrack::CreateObservations(verifyHost_, nullptr, nullptr, nullptr, &track, parts, "", "", "",
                                                 false, nullptr, kObservationModeADES, false),
                 VerifyTrack::FreeObservationJob);
      ASSERT_NE(job, nullptr);
      ASSERT_EQ(job->observations.size(), static_cast<size_t>(parts));
      double sum = 0;
      for (const ObservationPtr& e : job->observations) {
        EXPECT_LT(SkyError(sources[i], *e), 0.5) << movers[i].speed << " frames " << e->frameFirst;
        sum += e->flux;
      }
      flux.push_back(sum / parts);
    }
    for (size_t i = 1; i < flux.size(); ++i) {
      EXPECT_LT(std::fabs(2.5 * std::log10(flux[0] / flux[i])), 0.15) << movers[i].speed << " arcsec/min";
    }
  }
}

TEST_F(TrackRefinementTest, TooFewFramesKeepTheSearchMotion) {
  Load(2);
  const IMG_TRACK track = MoverTrack();
  JobPtr job(VerifyTrack::CreateObservations(verifyHost_, nullptr, nullptr, nullptr, &track, 1, "", "", "", false,
                                             nullptr, kObservationModeADES, false),
             VerifyTrack::FreeObservationJob);
  ASSERT_NE(job, nullptr);
  EXPECT_FALSE(VerifyTrack::RefineTrackMotion(*job));
  EXPECT_EQ(job->track->xRateStart, track.xRateStart);
  EXPECT_EQ(job->track->x, track.x);
}

// A 12-pixel trail drawn off the stamp's centre: its light centroid is the trail's middle, where
// the peak of a 7-pixel box would sit anywhere along it.
TEST(TrailCentroid, FindsTheMiddleOfATrail) {
  constexpr int kSize = 65;
  const double cx = 34.3, cy = 31.8;  // pixel-centre convention
  std::vector<testsupport::SyntheticStar> points;
  for (int i = 0; i <= 48; ++i) {
    const double f = i / 48.0 - 0.5;
    points.push_back({cx + 12 * 0.8 * f, cy + 12 * 0.6 * f, 20000.0 / 49, 1.3});
  }
  testsupport::StarFieldOptions field;
  field.width = field.height = kSize;
  field.sky = 1000;
  field.noise = 0;
  const std::vector<uint16_t> stamp = testsupport::RenderStarField(field, points);
  double x = 0, y = 0;
  VerifyTrack::TrailCentroid(stamp.data(), kSize, 12 * 0.8, 12 * 0.6, &x, &y);
  EXPECT_NEAR(x, cx, 0.02);
  EXPECT_NEAR(y, cy, 0.02);
  EXPECT_TRUE(VerifyTrack::IsLongTrail(12));
  EXPECT_FALSE(VerifyTrack::IsLongTrail(1));
}

// A single image of a 12-pixel trail in noise: the measured position is the trail's middle from
// wherever along the trail the prediction falls, not the peak nearest the prediction.
TEST(TrailCentroid, SingleImagePositionIsTheMiddleOfTheTrail) {
  const double cx = 60.3, cy = 50.8;  // pixel-centre convention
  std::vector<testsupport::SyntheticStar> points;
  for (int i = 0; i <= 48; ++i) {
    const double f = i / 48.0 - 0.5;
    points.push_back({cx + 12 * 0.8 * f, cy + 12 * 0.6 * f, 30000.0 / 49, 1.3});
  }
  testsupport::StarFieldOptions field;
  field.width = 120;
  field.height = 100;
  field.sky = 800;
  field.noise = 12;
  const std::vector<uint16_t> image = testsupport::RenderStarField(field, points);
  for (const double along : {-4.0, 0.0, 4.0}) {
    // The prediction in pixel indices (the centre of pixel i is i + 0.5 in the measured convention).
    const double px = cx - 0.5 + 0.8 * along, py = cy - 0.5 + 0.6 * along;
    double x = 0, y = 0;
    MeasureTrailNear(image.data(), field.width, field.height, px, py, 12 * 0.8, 12 * 0.6, &x, &y);
    EXPECT_NEAR(x, cx, 0.3) << along;
    EXPECT_NEAR(y, cy, 0.3) << along;
  }
}

// A 12-pixel trail (40 points along it) at (cx, cy) of a stamp of the given size, direction (0.8, 0.6),
// with `extra` sources beside it.
std::vector<uint16_t> TrailStamp(int size, double cx, double cy, double flux, double noise, uint32_t seed,
                                 const std::vector<testsupport::SyntheticStar>& extra = {}) {
  std::vector<testsupport::SyntheticStar> points = extra;
  for (int i = 0; i <= 40; ++i) {
    const double f = i / 40.0 - 0.5;
    points.push_back({cx + 12 * 0.8 * f, cy + 12 * 0.6 * f, flux / 41, 1.3});
  }
  testsupport::StarFieldOptions field;
  field.width = field.height = size;
  field.sky = 800;
  field.noise = noise;
  field.seed = seed;
  return testsupport::RenderStarField(field, points);
}

// The aperture follows the trail: a star beside the trail's middle, 7 pixels across it and as
// bright as the trail, lies outside it; a round aperture holding the whole trail takes it in and
// is pulled towards it.
TEST(TrailCentroid, AStarBesideTheTrailStaysOutOfItsAperture) {
  constexpr int kSize = 65;
  const double cx = 32.7, cy = 33.2;
  const testsupport::SyntheticStar star{cx - 7 * 0.6, cy + 7 * 0.8, 20000, 1.3};
  const std::vector<uint16_t> stamp = TrailStamp(kSize, cx, cy, 20000, 0, 1, {star});
  double x = 0, y = 0;
  VerifyTrack::TrailCentroid(stamp.data(), kSize, 12 * 0.8, 12 * 0.6, &x, &y);
  EXPECT_NEAR(x, cx, 0.05);
  EXPECT_NEAR(y, cy, 0.05);
}

// A faint trail in noise (SNR about 20 over its aperture): across the trail the centroid scatters
// by the noise of a narrow band, not of a circle as wide as the trail is long.
TEST(TrailCentroid, AFaintTrailIsPlacedAcrossItWithinASeventhOfAPixel) {
  constexpr int kSize = 65;
  const double cx = 32.4, cy = 32.9;
  double across = 0, along = 0;
  constexpr int kDraws = 60;
  for (int k = 0; k < kDraws; ++k) {
    const std::vector<uint16_t> stamp = TrailStamp(kSize, cx, cy, 1500, 6, 100 + k);
    double x = 0, y = 0;
    VerifyTrack::TrailCentroid(stamp.data(), kSize, 12 * 0.8, 12 * 0.6, &x, &y);
    const double dx = x - cx, dy = y - cy;
    along += std::pow(dx * 0.8 + dy * 0.6, 2);
    across += std::pow(-dx * 0.6 + dy * 0.8, 2);
  }
  EXPECT_LT(std::sqrt(across / kDraws), 0.15);  // a round aperture: 0.36
  EXPECT_LT(std::sqrt(along / kDraws), 0.35);
}

}  // namespace
}  // namespace obstest
