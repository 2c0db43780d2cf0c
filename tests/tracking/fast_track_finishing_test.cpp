// The steps that finish Z.A.Z.O. tracks: motion, score, sort, merge, re-centring, start positions,
// windows and the cut to the best tracks, on hand-made tracks and image facts.
#include "tracking/fast_track_finishing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "image/img_data.h"
#include "support/star_field.h"
#include "tracking/fast_search_host.h"
#include "tracking/fast_track_positions.h"
#include "tracking/fast_tracker_run.h"

namespace {

// Together these three numbers fix the speeds in the tests: 100 pixels from one image to the next
// are 150 arcseconds in 60 seconds, so 150 arcseconds per minute, and the trail during one
// exposure covers half the step between images.
constexpr double kFinishScale = 1.5;  // arcseconds per pixel of the hand-made sky
constexpr double kFinishSpacing = 60.0;
constexpr double kFinishExposure = 30.0;

FastImageFactList FinishFacts(int images) {
  FastImageFactList facts(static_cast<size_t>(images));
  for (int k = 0; k < images; ++k) facts[size_t(k)] = {true, 1.7e9 + k * kFinishSpacing, kFinishExposure, kFinishScale};
  return facts;
}

// The tests set only the fields they need, so every other number has to be zero and every pointer
// null. Null owned fields also keep the many copies made of these records from sharing a text or a
// candidate list.
FAST_TRACK ZeroTrack() {
  FAST_TRACK t;
  std::memset(&t, 0, sizeof t);
  return t;
}

// Hit k in image k at pixel (x, y), with a sky position on a flat sky near RA 10, Dec 0.
void SetFinishHit(FAST_TRACK& t, int k, int image, double x, double y) {
  t.hitImage[k] = image;
  t.hitX[k] = float(x);
  t.hitY[k] = float(y);
  // RA grows with x and Dec with y, so +x is east and +y is north here. Near Dec 0 the cosine of
  // the declination is practically 1 and is left out.
  t.hitRA[k] = 10.0 + x * kFinishScale / 3600.0;
  t.hitDec[k] = y * kFinishScale / 3600.0;
  // Rewriting an earlier hit does not shorten the track: the count only grows.
  t.hitCount = std::max(t.hitCount, k + 1);
}

// A straight track through (x0, y0) in image 0 stepping (dx, dy) pixels per image, hits in images
// first .. first + hits - 1, its motion and speed as the linking would leave them.
FAST_TRACK LineTrack(double x0, double y0, double dx, double dy, int first, int hits) {
  // The position is extrapolated from image 0 even when the hits start later. With x0 = 100, dx =
  // 100 and first = 2, three hits land at x = 300, 400 and 500 in images 2, 3 and 4.
  FAST_TRACK t = ZeroTrack();
  for (int k = 0; k < hits; ++k) SetFinishHit(t, k, first + k, x0 + dx * (first + k), y0 + dy * (first + k));
  t.motionX = dx / kFinishSpacing;
  t.motionY = dy / kFinishSpacing;
  // Pixels per image become arcseconds per minute, while motionX and motionY stay in pixels per
  // second. A step of 40 pixels gives 60 arcseconds per minute.
  t.speed = float(std::hypot(dx, dy) * kFinishScale / kFinishSpacing * 60.0);
  return t;
}

// Score 30,000 exactly: three clean, long-enough hits of a slow track with plain steps.
FAST_TRACK ScoreBase() {
  FAST_TRACK t = LineTrack(100, 100, 40, 0, 0, 3);
  // At 40 the poor-signature penalty does not apply; the cases that want it lower this to 20.
  t.minLength = 40;
  // All hit slots are filled, not only the three that count, so that a case can raise hitCount to
  // 4 or 5 and add no penalty from an empty slot.
  for (int k = 0; k < kFastTrackMaxHits; ++k) {
    t.hitEccentricity[k] = 0.9f;
    t.hitLength[k] = 20;
    t.hitStep[k] = 40;
  }
  // This replaces the 60 left by LineTrack and keeps the base clear of the speed rules. The
  // differences of 10 below are too large for the consistency bonus, also when a case raises the
  // hit count to 4.
  t.speed = 1;
  t.maxSpeedDiff = 10;
  t.maxPADiff = 10;
  return t;
}

// Each hit is worth 10,000, and each case departs from the base just enough to show one rule or
// its boundary. A strength difference costs 100 per unit, so 12.5 takes 1,250 off. Four hits score
// 40,000, plus 10,000 when speed and angle agree closely or 7,000 when they agree fairly well.
TEST(FastTrackFinishing, ScoreRules) {
  FAST_SEARCH_PARAMS params;
  // The speeds in the table count as multiples of this one. A speed of 20 is enough for the
  // penalty on short hits; 40 is exactly four times and still escapes the very-fast rule, which 50
  // meets. Two short hits at speed 50 lose 2,000 each, but the 10,000 is taken only once.
  params.trailSpeed = 10;
  const struct {
    const char* rule;
    // A plain function pointer, so the lambdas in the table must not capture anything.
    void (*change)(FAST_TRACK&);
    float expected;
  } cases[] = {
      {"base", [](FAST_TRACK&) {}, 30000},
      {"hit count", [](FAST_TRACK& t) { t.hitCount = 5; }, 50000},
      {"strength difference", [](FAST_TRACK& t) { t.meanStrengthDiff = 12.5f; }, 28750},
      {"poor signature on a short track", [](FAST_TRACK& t) { t.minLength = 20; t.hitSignature[1] = 90; }, 25000},
      {"poor signature on a long track", [](FAST_TRACK& t) { t.hitSignature[1] = 90; }, 30000},
      {"signature at the limit", [](FAST_TRACK& t) { t.minLength = 20; t.hitSignature[1] = 85; }, 30000},
      {"round hit", [](FAST_TRACK& t) { t.hitEccentricity[0] = 0.0f; }, 28000},
      {"eccentricity 0.39", [](FAST_TRACK& t) { t.hitEccentricity[2] = 0.39f; }, 28000},
      {"eccentricity 0.4", [](FAST_TRACK& t) { t.hitEccentricity[2] = 0.4f; }, 29000},
      {"eccentricity 0.49", [](FAST_TRACK& t) { t.hitEccentricity[2] = 0.49f; }, 29000},
      {"eccentricity 0.5", [](FAST_TRACK& t) { t.hitEccentricity[2] = 0.5f; }, 30000},
      {"unmeasured eccentricity", [](FAST_TRACK& t) { t.hitEccentricity[2] = -1.0f; }, 30000},
      {"only the track's hits count", [](FAST_TRACK& t) { t.hitEccentricity[3] = 0.1f; t.hitLength[3] = 60; }, 30000},
      {"length above 30", [](FAST_TRACK& t) { t.hitLength[0] = 31; }, 30300},
      {"length above 50", [](FAST_TRACK& t) { t.hitLength[0] = 51; }, 30600},
      {"length 30 gets nothing", [](FAST_TRACK& t) { t.hitLength[0] = 30; }, 30000},
      {"short hit of a fast track", [](FAST_TRACK& t) { t.speed = 20; t.hitLength[1] = 14; }, 28000},
      {"short hit of a slow track", [](FAST_TRACK& t) { t.hitLength[1] = 14; }, 30000},
      {"very fast with short hits, once",
       [](FAST_TRACK& t) { t.speed = 50; t.hitLength[0] = t.hitLength[1] = 9; }, 30000 - 4000 - 10000},
      {"very fast with a roundish hit", [](FAST_TRACK& t) { t.speed = 50; t.hitEccentricity[1] = 0.55f; }, 20000},
      {"very fast and clean", [](FAST_TRACK& t) { t.speed = 50; }, 30000},
      {"fast but not four trails", [](FAST_TRACK& t) { t.speed = 40; t.hitEccentricity[1] = 0.55f; }, 30000},
      {"small step then a jump", [](FAST_TRACK& t) { t.hitStep[1] = 14; t.hitStep[2] = 100; }, 25000},
      {"small step then a smaller jump", [](FAST_TRACK& t) { t.hitStep[1] = 14; t.hitStep[2] = 99; }, 30000},
      {"step five times longer", [](FAST_TRACK& t) { t.hitStep[1] = 50; t.hitStep[2] = 250; }, 25000},
      {"step almost five times longer", [](FAST_TRACK& t) { t.hitStep[1] = 50; t.hitStep[2] = 249; }, 30000},
      {"no step rule on two hits", [](FAST_TRACK& t) { t.hitCount = 2; t.hitStep[1] = 14; t.hitStep[2] = 100; }, 20000},
      {"consistent four hits", [](FAST_TRACK& t) { t.hitCount = 4; t.maxSpeedDiff = 1.9f; t.maxPADiff = 3.9f; }, 50000},
      {"fairly consistent four hits", [](FAST_TRACK& t) { t.hitCount = 4; t.maxSpeedDiff = 4.9f; t.maxPADiff = 4.9f; }, 47000},
      {"inconsistent four hits", [](FAST_TRACK& t) { t.hitCount = 4; t.maxSpeedDiff = 5; t.maxPADiff = 1; }, 40000},
      {"consistency needs four hits", [](FAST_TRACK& t) { t.maxSpeedDiff = 1; t.maxPADiff = 1; }, 30000},
  };
  for (const auto& c : cases) {
    FAST_TRACK t = ScoreBase();
    c.change(t);
    EXPECT_FLOAT_EQ(ScoreFastTrack(params, t), c.expected) << c.rule;
    // The score must also be stored in the track, since sorting reads it from there and not from
    // the return value.
    EXPECT_FLOAT_EQ(t.score, c.expected) << c.rule;
  }
}

std::unique_ptr<FAST_TRACK> ScoredTrack(float score, int id) {
  auto t = std::make_unique<FAST_TRACK>(ZeroTrack());
  t->score = score;
  // startX serves as an identity tag. This works because neither sorting nor merging writes it;
  // the step that computes start positions would overwrite it.
  t->startX = id;
  return t;
}

std::vector<int> TrackIds(const FastTrackList& tracks) {
  std::vector<int> ids;
  for (const auto& t : tracks) ids.push_back(t->startX);
  return ids;
}

TEST(FastTrackFinishing, SortingKeepsTheCreationOrderOfEqualScores) {
  FastTrackList tracks;
  const float scores[] = {5, 7, 5, 9, 7, 5};
  for (int i = 0; i < 6; ++i) tracks.push_back(ScoredTrack(scores[i], i));
  SortFastTracksByScore(tracks);
  // Track 3 has the 9, tracks 1 and 4 share the 7, and tracks 0, 2 and 5 share the 5. Within each
  // group the lower index must come first, which an unstable sort would not guarantee.
  EXPECT_EQ(TrackIds(tracks), (std::vector<int>{3, 1, 4, 0, 2, 5}));
}

TEST(FastTrackFinishing, MotionComesFromHitZeroWhenTheLastStepIsShort) {
  const FastImageFactList images = FinishFacts(3);
  const struct {
    double lastX;
    double motionX;  // pixels per second
    double speed;    // arcsec per minute
  } cases[] = {
      {124, 124 / 120.0, 124 * kFinishScale / 2},  // last step 24 px: from hit 0 over two images
      {125, 25 / 60.0, 25 * kFinishScale},         // 25 px: from the second-to-last hit
  };
  for (const auto& c : cases) {
    // The hits lie at x = 0, 100 and lastX, one image apart. A last step under 25 pixels is too
    // short to measure from, so 24 gives 124 pixels over 120 seconds, while 25 is used as it is,
    // over 60 seconds.
    FAST_TRACK t = ZeroTrack();
    SetFinishHit(t, 0, 0, 0, 50);
    SetFinishHit(t, 1, 1, 100, 50);
    SetFinishHit(t, 2, 2, c.lastX, 50);
    UpdateFastTrackMotion(t, false, images);
    EXPECT_NEAR(t.motionX, c.motionX, 1e-9) << c.lastX;
    EXPECT_NEAR(t.motionY, 0.0, 1e-9);
    EXPECT_NEAR(t.speed, c.speed, 0.01 * c.speed) << c.lastX;
    // The position angle is taken on the sky, where +x is east and therefore 90 degrees. The
    // direction is taken on the pixel axes, counted from +x, and is 0 for the same motion.
    EXPECT_NEAR(t.pa, 90.0, 0.01);
    EXPECT_NEAR(t.direction, 0.0, 1e-6);
  }
}

TEST(FastTrackFinishing, MotionUpdateSkipsTwoHitTracksUnlessForcedAndMissingImages) {
  FAST_TRACK t = ZeroTrack();
  SetFinishHit(t, 0, 0, 0, 0);
  SetFinishHit(t, 1, 1, 0, 60);
  // A marker that the motion cannot produce: 60 pixels in a minute would be 90 arcseconds per
  // minute. If 7 is still there after a call, the update left the track alone.
  t.speed = 7;
  UpdateFastTrackMotion(t, false, FinishFacts(2));
  EXPECT_EQ(t.speed, 7.0f);
  UpdateFastTrackMotion(t, true, FinishFacts(2));
  EXPECT_NEAR(t.motionY, 1.0, 1e-9);
  EXPECT_NEAR(t.pa, 0.0, 0.01);  // north
  EXPECT_NEAR(t.direction, 90.0, 1e-6);
  FAST_TRACK missing = t;
  // There are facts for images 0 and 1 only, so hit 1 has no time. Even a forced update must then
  // keep the old values.
  missing.hitImage[1] = 5;
  missing.speed = 7;
  UpdateFastTrackMotion(missing, true, FinishFacts(2));
  EXPECT_EQ(missing.speed, 7.0f);
  // Hits on the same pixel: the stand-still speed rather than a quotient of nothing.
  FAST_TRACK still = ZeroTrack();
  SetFinishHit(still, 0, 0, 10, 10);
  SetFinishHit(still, 1, 1, 10, 10);
  UpdateFastTrackMotion(still, true, FinishFacts(2));
  EXPECT_FLOAT_EQ(still.speed, 0.0001f);
  EXPECT_EQ(still.pa, 0.0f);
}

TEST(FastTrackFinishing, DuplicatesOnTheSamePathAreMergedAwayButNotOneBeside) {
  FAST_SEARCH_PARAMS params;
  const FastImageFactList images = FinishFacts(5);
  // The reference has its hits at x = 100, 200 and 300 on the row y = 300. The limit is 25 pixels
  // inclusive, on either side of the path. Along the path, 20 pixels ahead passes and 26 does not
  // when measured at the time of a hit.
  const FAST_TRACK t = LineTrack(100, 300, 100, 0, 0, 3);
  const struct {
    const char* what;
    FAST_TRACK u;
    bool duplicate;
  } cases[] = {
      {"the same hits", LineTrack(100, 300, 100, 0, 0, 3), true},
      {"10 px across", LineTrack(100, 310, 100, 0, 0, 3), true},
      {"25 px across", LineTrack(100, 325, 100, 0, 0, 3), true},
      {"26 px across", LineTrack(100, 326, 100, 0, 0, 3), false},
      {"26 px across the other way", LineTrack(100, 274, 100, 0, 0, 3), false},
      {"later on the path", LineTrack(100, 300, 100, 0, 2, 3), true},
      {"later, 20 px ahead", LineTrack(120, 300, 100, 0, 2, 3), true},
      {"26 px ahead at a hit's time", LineTrack(126, 300, 100, 0, 0, 3), false},
      {"much faster", LineTrack(100, 300, 250, 0, 0, 3), false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsDuplicateFastTrack(params, images, t, c.u), c.duplicate) << c.what;

  FastTrackList tracks;
  tracks.push_back(std::make_unique<FAST_TRACK>(t));
  for (const auto& c : cases) tracks.push_back(std::make_unique<FAST_TRACK>(c.u));
  // The tags are set after copying, in list order: 0 is the reference and 1 to 9 are the cases.
  for (size_t i = 0; i < tracks.size(); ++i) tracks[i]->startX = int(i);
  MergeFastTracks(params, images, tracks, 0);
  // The earlier track of a pair survives. Track 4, at y = 326, lies only one pixel from track 3 at
  // y = 325, yet it stays: track 3 was itself merged into track 0, and a track already merged away
  // must not remove others.
  EXPECT_EQ(TrackIds(tracks), (std::vector<int>{0, 4, 5, 8, 9}));
}

TEST(FastTrackFinishing, AlongTrackToleranceGrowsWithTheTrailBetweenHitTimes) {
  // Between the hits' image times the along-track tolerance is twice the trail, here
  // 30 s x 200 px/min = 100 px per exposure: 200 px.
  FAST_SEARCH_PARAMS params;
  FastImageFactList images = FinishFacts(3);
  images.push_back({true, images[1].time + 30.0, kFinishExposure, kFinishScale});  // image 3 between 1 and 2
  const FAST_TRACK t = LineTrack(100, 300, 200, 0, 0, 3);
  for (const auto& [ahead, duplicate] : {std::pair{199.0, true}, std::pair{201.0, false}}) {
    // At image 3's time, 90 seconds in, the reference is at x = 400, so the first hit is ahead of
    // it by exactly the tested amount. The second hit coincides with the reference's own, and
    // speed and motion are copied, which leaves the first hit to decide.
    FAST_TRACK u = ZeroTrack();
    SetFinishHit(u, 0, 3, 100 + 300 + ahead, 300);  // image 3 is 30 s after image 1
    SetFinishHit(u, 1, 2, 100 + 400, 300);
    u.speed = t.speed;
    u.motionX = t.motionX;
    EXPECT_EQ(IsDuplicateFastTrack(params, images, t, u), duplicate) << ahead;
  }
}

TEST(FastTrackFinishing, WorkerMergeMarksTheSameTracksAsTheSingleThreadMerge) {
  // The worker path starts above 10,000 tracks. If that threshold moved, the comparison below
  // could run the single-thread merge against itself, so these checks stop the test first.
  ASSERT_EQ(FastMergeWorkerCount(10000), 0);
  ASSERT_GE(FastMergeWorkerCount(10001), 1);
  ASSERT_LE(FastMergeWorkerCount(10001), 4);
  FAST_SEARCH_PARAMS params;
  const FastImageFactList images = FinishFacts(5);
  // 10,001 tracks on 120 paths 40 px apart, jittered across and along, some at other speeds and
  // some starting later on their path.
  std::mt19937 random(17);
  // Jitter of up to 20 pixels on paths 40 pixels apart brings neighbouring paths within the
  // 25-pixel limit. Duplicates then form chains, where the survivors depend on the order in which
  // tracks are removed, and the workers must reproduce that order's result.
  std::uniform_int_distribution<int> path(0, 119), jitter(-20, 20), start(0, 2), speedChoice(0, 9);
  FastTrackList single, workers;
  for (int i = 0; i < 10001; ++i) {
    const double step = speedChoice(random) == 0 ? 300.0 : 100.0;
    // The order in which the arguments draw their random numbers is up to the compiler, so the
    // tracks are not the same everywhere in spite of the fixed seed. Both lists receive copies of
    // the same track, which is all the comparison needs.
    FAST_TRACK t = LineTrack(50 + jitter(random), 40.0 * path(random) + jitter(random), step, 0, start(random), 2);
    t.startX = i;
    single.push_back(std::make_unique<FAST_TRACK>(t));
    workers.push_back(std::make_unique<FAST_TRACK>(t));
  }
  MergeFastTracks(params, images, single, 0);
  MergeFastTracks(params, images, workers, FastMergeWorkerCount(workers.size()));
  // The bounds make sure the merge removed many tracks and kept many; otherwise equal lists would
  // prove little.
  EXPECT_LT(single.size(), 5000u);
  EXPECT_GT(single.size(), 50u);
  EXPECT_EQ(TrackIds(workers), TrackIds(single));
}

TEST(FastTrackFinishing, PositionAngleAndSpeedWindows) {
  FAST_SEARCH_PARAMS params;
  const struct {
    uint8_t limitSpeed, limitPA;
    double paStart, paStop;
    float speed, pa;
    bool outside;
  } cases[] = {
      {0, 1, 350, 10, 100, 355, false}, {0, 1, 350, 10, 100, 180, true}, {0, 1, 350, 10, 100, 5, false},
      {0, 1, 350, 10, 100, 10, false},  {0, 1, 350, 10, 100, 11, true},  {0, 1, 80, 100, 100, 90, false},
      {0, 1, 80, 100, 100, 101, true},  {0, 1, 80, 100, 100, 79, true},  {0, 0, 80, 100, 100, 200, false},
      {1, 0, 80, 100, 839, 90, true},   {1, 0, 80, 100, 961, 90, true},  {1, 0, 80, 100, 900, 200, false},
  };
  // A window whose start is larger than its stop runs through north: 350 to 10 holds 355 and 5 but
  // not 180. The stop angle itself is inside. With its flag at 0 a window is ignored, so an angle
  // of 200 passes beside 80 to 100.
  for (const auto& c : cases) {
    params.limitSpeed = c.limitSpeed;
    params.limitPA = c.limitPA;
    params.speedStart = 840;
    params.speedStop = 960;
    params.paStart = c.paStart;
    params.paStop = c.paStop;
    FAST_TRACK t = ZeroTrack();
    t.speed = c.speed;
    t.pa = c.pa;
    EXPECT_EQ(IsOutsideFastWindows(params, t), c.outside) << c.paStart << ".." << c.paStop << " pa " << c.pa;
  }
}

TEST(FastTrackFinishing, StartPositionIsAtTheFirstImagesTime) {
  const FastImageFactList images = FinishFacts(5);
  FAST_TRACK t = LineTrack(100.4, 300, 30, -12, 2, 3);  // hit 0 in image 2 at (160.4, 276)
  // Going back two images from x = 160.4 at 30 pixels each gives 100.4, which rounds to 100. The
  // next track gives 100.6 and 101, so the result is rounded, not cut off.
  SetFastTrackStartPosition(t, images);
  EXPECT_EQ(t.startX, 100);
  EXPECT_EQ(t.startY, 300);
  FAST_TRACK first = LineTrack(100.6, 300, 30, -12, 0, 3);
  SetFastTrackStartPosition(first, images);
  EXPECT_EQ(first.startX, 101);
  FAST_TRACK missing = LineTrack(100, 300, 30, -12, 2, 3);
  missing.hitImage[0] = 9;
  // With no facts for the image of hit 0, the start position must stay as it was; -5 shows that
  // nothing was written.
  missing.startX = -5;
  SetFastTrackStartPosition(missing, images);
  EXPECT_EQ(missing.startX, -5);
}

// Images with pixels: each holds one star at (40.3, 30.6) (pixel indices).
// Without pixels (withPixels false) the images only carry their times.
class StarImagesHost : public FastSearchHost {
 public:
  explicit StarImagesHost(int count, bool withPixels = true) {
    testsupport::StarFieldOptions field;
    field.width = 80;
    field.height = 60;
    field.noise = 0;
    pixels_ = testsupport::RenderStarField(field, {{40.3 + 0.5, 30.6 + 0.5, 20000, 1.2}});
    for (int k = 0; k < count; ++k) {
      images_.push_back(std::make_unique<CImgData>());
      images_.back()->SetSize(field.width, field.height);
      // All images are given the same buffer, so the star stands still from frame to frame.
      images_.back()->SetPixels(withPixels ? pixels_.data() : nullptr);
      images_.back()->SetTimeStamp(1.7e9 + k * kFinishSpacing, kFinishExposure);
    }
  }
  int GetImageCount() override { return int(images_.size()); }
  CImgData* GetImage(int index) override {
    // Tests ask for images past the end on purpose and rely on getting null here.
    return index >= 0 && index < int(images_.size()) ? images_[size_t(index)].get() : nullptr;
  }
  const OBSERVATORY_INFO* GetObservatory() override { return nullptr; }
  bool IsAbortRequested() override { return false; }
  void SetProgressStatus(int, int, const std::string&) override {}

 private:
  // Declared before the images, so it is destroyed after them and the pointer handed to them stays
  // valid for their whole life.
  std::vector<uint16_t> pixels_;
  std::vector<std::unique_ptr<CImgData>> images_;
};

TEST(FastTrackFinishing, SlowTracksAreRecentredFastOnesAreNot) {
  StarImagesHost host(3);
  const FastImageFactList images = CollectFastImageFacts(host);
  FAST_SEARCH_PARAMS params;
  params.trailSpeed = 10;
  for (const auto& [speed, recentred] : {std::pair{5.0f, true}, std::pair{20.0f, false}}) {
    FAST_TRACK t = ZeroTrack();
    for (int k = 0; k < 3; ++k) SetFinishHit(t, k, k, 42, 29);
    // The speed is set by hand because the choice to re-centre depends on it: 5 is below the trail
    // speed of 10, 20 is above. The hits start about two pixels from the star, so the tolerance of
    // 0.1 tells the two outcomes apart.
    t.speed = speed;
    CentroidFastTrack(params, t, host, images);
    for (int k = 0; k < 3; ++k) {
      EXPECT_NEAR(t.hitX[k], recentred ? 40.3 : 42.0, 0.1) << speed;
      EXPECT_NEAR(t.hitY[k], recentred ? 30.6 : 29.0, 0.1) << speed;
    }
    // The forced motion update follows: the hits do not move.
    EXPECT_NEAR(t.motionX, 0.0, 1e-6);
  }
}

TEST(FastTrackFinishing, AtMostTwoHundredTracksRemainBestFirst) {
  StarImagesHost host(2, false);
  FAST_SEARCH_PARAMS params;
  params.trailSpeed = 1000;  // every track slow, none penalised for short hits
  FastTrackList tracks;
  // 250 two-hit tracks on parallel paths 30 px apart, scores spread by their strength difference.
  for (int i = 0; i < 250; ++i) {
    FAST_TRACK t = LineTrack(100, 30.0 * i, 10, 0, 0, 2);
    // 37 and 250 have no common factor, so each value from 0 to 249 occurs exactly once, in
    // scrambled order. No two scores tie, and the paths, 30 pixels apart, are too far from each
    // other to be merged; only the cut can remove tracks.
    t.meanStrengthDiff = float((i * 37) % 250);
    for (int k = 0; k < 2; ++k) {
      t.hitEccentricity[k] = 0.9f;
      t.hitLength[k] = 20;
    }
    t.confidence = i;
    tracks.push_back(std::make_unique<FAST_TRACK>(t));
  }
  FinishFastTracks(params, tracks, host);
  ASSERT_EQ(tracks.size(), 200u);
  for (size_t i = 0; i < tracks.size(); ++i) {
    // The 200 smallest strength differences, smallest first.
    EXPECT_EQ(tracks[i]->meanStrengthDiff, float(i)) << i;
    EXPECT_EQ(tracks[i]->score, 20000.0f - 100.0f * float(i));
  }
}

TEST(FastTrackFinishing, PredictedPositionsAndImageHelpers) {
  StarImagesHost host(3);
  FAST_TRACK t = LineTrack(100, 300, 30, -12, 1, 2);
  int x = -1, y = -1;
  // Hit 1 is in image 2 at (160, 276), 120 seconds after the requested time. Going back two steps
  // of (30, -12) leads to (100, 300).
  ASSERT_TRUE(PredictFastTrackPosition(t, 1, &x, &y, 1.7e9, t.motionX, t.motionY, host));
  EXPECT_EQ(x, 100);
  EXPECT_EQ(y, 300);
  t.hitImage[1] = 7;
  EXPECT_FALSE(PredictFastTrackPosition(t, 1, &x, &y, 1.7e9, t.motionX, t.motionY, host));
  // On failure the outputs are set to 0 rather than left at the earlier prediction, so callers
  // have to look at the return value.
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);
  EXPECT_EQ(FindImageNearestTime(1.7e9 + 89, host), 1);
  EXPECT_EQ(FindImageNearestTime(1.7e9 + 90, host), 1);  // a tie goes to the first
  EXPECT_EQ(FindImageNearestTime(1.7e9 + 1000, host), 2);
  EXPECT_DOUBLE_EQ(GetMidTimeDifference(0, 2, host), 120.0);
  // For one and the same image the answer is its exposure, not 0; -1 reports an image that does
  // not exist.
  EXPECT_DOUBLE_EQ(GetMidTimeDifference(1, 1, host), kFinishExposure);
  EXPECT_DOUBLE_EQ(GetMidTimeDifference(0, 3, host), -1.0);
  double time = 0, exposure = 0;
  EXPECT_TRUE(GetImageTimeAndExposure(2, &time, &exposure, host));
  EXPECT_EQ(time, 1.7e9 + 120);
  EXPECT_FALSE(GetImageTimeAndExposure(3, &time, &exposure, host));
  EXPECT_EQ(time, 0.0);
  const auto sky = PixelToSkyForImage(1, 10, 10, host);  // no image has a plate solution
  EXPECT_EQ(sky[0], 0.0);
  EXPECT_EQ(sky[1], 0.0);
}

}  // namespace
