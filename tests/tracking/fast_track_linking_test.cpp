/*
 * Drives the fast-object linker with hand-built objects, so expected values can be worked out on
 * paper. Single objects are filtered by IsFastObjectRejected; a track then passes through
 * StartFastTrack for its first pair, ExtendFastTrack for a later image, FinishFastTrackMeans and
 * FastTrackPassesAcceptance. Until the finishing call, meanStrengthDiff holds a running sum, so
 * the order matters. A track stores pointers to its objects, which must therefore outlive it.
 */
#include "tracking/fast_track_linking.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Fields not set here, such as snr and pixelCount, stay zero. Strength 10 makes differences easy
// to read: 12 is 20 % stronger.
FAST_OBJECT ObjectAt(double x, double y, double ra, double dec) {
  FAST_OBJECT o{};
  o.x = x;
  o.y = y;
  o.ra = ra;
  o.dec = dec;
  o.strength = 10.0;
  o.length = 30.0;
  o.eccentricity = 0.9;
  return o;
}

// Neighbouring rows pin the limits: snr 4.9 fails and 5.0 passes, but only under strict.
// Eccentricity -1 means unmeasured and is let through, and at 300 pixels roundness no longer
// rejects, while length still does.
TEST(FastObjectRejection, SmallLargeStrictAndNot) {
  struct Case {
    const char* name;
    int pixels;
    double eccentricity, length, snr;
    bool strict, rejected;
  } cases[] = {
      {"small good", 100, 0.9, 20.0, 10.0, false, false},
      {"small round", 100, 0.3, 20.0, 10.0, false, true},
      {"small unmeasured shape passes", 100, -1.0, 20.0, 10.0, false, false},
      {"small short", 100, 0.9, 7.9, 10.0, false, true},
      {"small faint only matters when strict", 100, 0.9, 20.0, 1.0, false, false},
      {"small faint strict", 100, 0.9, 20.0, 4.9, true, true},
      {"small strict good", 100, 0.9, 20.0, 5.0, true, false},
      {"large round is fine", 300, 0.1, 20.0, 10.0, true, false},
      {"large short", 300, 0.9, 7.0, 10.0, false, true},
      {"large faint strict", 300, 0.9, 20.0, 2.0, true, true},
  };
  FAST_SEARCH_PARAMS params;
  params.strictMinLength = 8.0;
  for (const Case& c : cases) {
    FAST_OBJECT o{};
    o.pixelCount = c.pixels;
    o.eccentricity = c.eccentricity;
    o.length = c.length;
    o.snr = c.snr;
    EXPECT_EQ(IsFastObjectRejected(params, o, c.strict), c.rejected) << c.name;
  }
  // Strict eccentricity between the two limits: 0.3 passes 0.2 but not the standard 0.4.
  params.minEccentricity = 0.0;
  // With minEccentricity at 0 the plain check lets 0.15 through, so the strict rejection has to
  // come from a limit of its own. Length 20 and snr 10 already passed the strict check in the
  // table.
  FAST_OBJECT o{};
  o.pixelCount = 100;
  o.length = 20.0;
  o.snr = 10.0;
  o.eccentricity = 0.15;
  EXPECT_FALSE(IsFastObjectRejected(params, o, false));
  EXPECT_TRUE(IsFastObjectRejected(params, o, true));
}

// More hits earn wider limits, and reaching a limit already fails: three hits need a strength
// difference below 40 and an angle below 1.0, four hits 50 and 1.5. Preset 1 turns down three hits
// whatever their quality here. The signature counts only for lengths under 30, where 85 passes and
// 86 does not.
TEST(FastTrackAcceptance, TableOfHitCountsStrengthAndAngles) {
  struct Case {
    int preset, hits;
    float meanStrengthDiff, maxPADiff, minLength, maxSignature;
    bool accepted;
  } cases[] = {
      {0, 2, 0.0f, 0.0f, 40.0f, 0.0f, false},
      {0, 3, 39.0f, 0.9f, 40.0f, 0.0f, true},
      {0, 3, 39.0f, 1.0f, 40.0f, 0.0f, false},
      {0, 3, 40.0f, 0.5f, 40.0f, 0.0f, false},
      {0, 4, 49.0f, 1.4f, 40.0f, 0.0f, true},
      {0, 4, 49.0f, 1.5f, 40.0f, 0.0f, false},
      {0, 5, 59.0f, 1.9f, 40.0f, 0.0f, true},
      {0, 5, 60.0f, 0.1f, 40.0f, 0.0f, false},
      {1, 3, 10.0f, 0.1f, 40.0f, 0.0f, false},
      {1, 4, 10.0f, 0.1f, 40.0f, 0.0f, true},
      {0, 3, 10.0f, 0.1f, 29.0f, 86.0f, false},  // short and poorly matched texture
      {0, 3, 10.0f, 0.1f, 30.0f, 86.0f, true},   // long enough for the texture to be ignored
      {0, 3, 10.0f, 0.1f, 29.0f, 85.0f, true},
  };
  for (const Case& c : cases) {
    FAST_SEARCH_PARAMS params;
    params.preset = c.preset;
    FAST_TRACK t{};
    t.hitCount = c.hits;
    t.meanStrengthDiff = c.meanStrengthDiff;
    t.maxPADiff = c.maxPADiff;
    t.minLength = c.minLength;
    t.maxSignature = c.maxSignature;
    EXPECT_EQ(FastTrackPassesAcceptance(params, t), c.accepted)
        << c.preset << " " << c.hits << " " << c.meanStrengthDiff << " " << c.maxPADiff;
  }
}

TEST(FastTrackStart, AStillPairGetsTheTinySpeedAndAngleZero) {
  FAST_SEARCH_PARAMS params;
  params.exposure = 10.0;
  params.pixelScale = 2.0;
  const FAST_OBJECT o1 = ObjectAt(100.0, 100.0, 150.0, 20.0);
  const FAST_OBJECT o2 = ObjectAt(100.0, 100.0, 150.0, 20.0);
  const FAST_TRACK t = StartFastTrack(params, o1, 0, 0.0, o2, 1, 60.0);
  EXPECT_FLOAT_EQ(t.speed, 0.0001f);
  EXPECT_FLOAT_EQ(t.pa, 0.0f);
  // The trail formula would give 10 / 60 * 0.0001 / 2, about 0.000008 pixels, so 3.0 is a lower
  // bound taking over.
  EXPECT_DOUBLE_EQ(t.trailLength, 3.0);
  EXPECT_EQ(t.hitStep[1], 0);
  EXPECT_FLOAT_EQ(t.direction, 0.0f);
}

TEST(FastTrackStart, MovingPairFillsHitsMotionAndSpeedRange) {
  FAST_SEARCH_PARAMS params;
  params.exposure = 10.0;
  params.pixelScale = 2.0;
  // Pixel and sky positions disagree here: 30 by 40 pixels is 50 pixels, or 100 arcsec at this
  // scale, while the sky moves 36 arcsec. Each check thus shows which of the two a value is
  // derived from.
  FAST_OBJECT o1 = ObjectAt(100.4, 200.0, 150.0, 20.0);
  FAST_OBJECT o2 = ObjectAt(130.4, 240.0, 150.0, 20.01);
  o2.strength = 15.0;
  o2.length = 20.0;
  o2.skyLevel = 321.0;
  const FAST_TRACK t = StartFastTrack(params, o1, 2, 100.0, o2, 3, 130.0);
  EXPECT_EQ(t.hitCount, 2);
  EXPECT_EQ(t.hitImage[0], 2);
  EXPECT_EQ(t.hitImage[1], 3);
  EXPECT_EQ(t.hitObject[1], &o2);
  // Hit positions drop the fraction of the pixel: 100.4 is stored as 100.
  EXPECT_FLOAT_EQ(t.hitX[0], 100.0f);
  EXPECT_FLOAT_EQ(t.hitY[1], 240.0f);
  EXPECT_FLOAT_EQ(t.hitSkyLevel[1], 321.0f);
  EXPECT_DOUBLE_EQ(t.motionX, 1.0);
  EXPECT_DOUBLE_EQ(t.motionY, 40.0 / 30.0);
  // 0.01 degrees = 36 arcsec in 30 s: 72 arcsec/min, due north.
  EXPECT_NEAR(t.speed, 72.0, 1e-3);
  EXPECT_NEAR(t.pa, 0.0, 1e-6);
  EXPECT_NEAR(t.trailLength, 10.0 / 60.0 * 72.0 / 2.0, 1e-6);
  // The range comes from the pixel distance, half a trail either way: the trail is 6 pixels, so 47
  // and 53 pixels in 30 s give 188 and 212 arcsec/min. The sky speed of 72 lies outside it.
  EXPECT_NEAR(t.speedLow, 2.0 * (50.0 - t.trailLength / 2.0) / 30.0 * 60.0, 1e-9);
  EXPECT_NEAR(t.speedHigh, 2.0 * (50.0 + t.trailLength / 2.0) / 30.0 * 60.0, 1e-9);
  EXPECT_FLOAT_EQ(t.meanStrengthDiff, 50.0f);
  EXPECT_FLOAT_EQ(t.minLength, 20.0f);
  EXPECT_EQ(t.hitStep[1], 50);
  EXPECT_NEAR(t.direction, std::atan2(40.0, 30.0) * 180.0 / M_PI, 1e-4);
  FAST_TRACK finished = t;
  // Lengths are averaged over the two hits, (30 + 20) / 2, but strength differences over the
  // single step between them, so 50 stays 50.
  FinishFastTrackMeans(finished);
  EXPECT_FLOAT_EQ(finished.meanLength, 25.0f);
  EXPECT_FLOAT_EQ(finished.meanStrengthDiff, 50.0f);
}

bool AllFinite(const FAST_TRACK& t) {
  const double doubles[] = {t.trailLength, t.motionX, t.motionY, t.speedLow, t.speedHigh};
  for (double v : doubles)
    if (!std::isfinite(v)) return false;
  const float floats[] = {t.maxSignature, t.meanStrengthDiff, t.minLength, t.meanLength,
                          t.speed, t.pa, t.direction};
  for (float v : floats)
    if (!std::isfinite(v)) return false;
  return true;
}

// A zero time gap would make the rates 0 / 0 for the still pair and 30 / 0 for the moving one;
// both must come out as zero instead.
TEST(FastTrackStart, EqualTimesLeaveNoInfiniteOrUndefinedValue) {
  FAST_SEARCH_PARAMS params;
  params.exposure = 10.0;
  params.pixelScale = 2.0;
  const FAST_OBJECT o1 = ObjectAt(100.0, 100.0, 150.0, 20.0);
  for (const FAST_OBJECT& o2 : {ObjectAt(100.0, 100.0, 150.0, 20.0), ObjectAt(130.0, 140.0, 150.0, 20.01)}) {
    const FAST_TRACK t = StartFastTrack(params, o1, 0, 50.0, o2, 1, 50.0);
    EXPECT_TRUE(AllFinite(t)) << o2.x;
    EXPECT_DOUBLE_EQ(t.motionX, 0.0);
    EXPECT_DOUBLE_EQ(t.speedLow, 0.0);
    EXPECT_DOUBLE_EQ(t.speedHigh, 0.0);
  }
}

// The two-pixel limit applies to each axis, not to the distance: (1.9, -1.9) is about 2.7 pixels
// long, yet gives 0 rather than -45.
TEST(FastTrackStart, StepDirectionIgnoresStepsUnderTwoPixels) {
  struct Case {
    double dx, dy, expected;
  } cases[] = {{1.9, -1.9, 0.0}, {2.0, 0.0, 0.0}, {0.0, 2.0, 90.0}, {-3.0, 0.0, 180.0}, {0.0, -5.0, -90.0}};
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(FastStepDirection(c.dx, c.dy), c.expected) << c.dx << " " << c.dy;
}

}  // namespace

namespace {

// Sky positions of a simple frame: 0.001 degrees per pixel, y toward north.
FAST_OBJECT OnSky(double x, double y) { return ObjectAt(x, y, 150.0 + x * 0.001, 20.0 + y * 0.001); }

TEST(FastTrackExtension, PicksTheCandidateThatKeepsSpeedAndDirection) {
  FAST_SEARCH_PARAMS params;
  params.exposure = 10.0;
  // 3.6 arcsec is 0.001 degrees, which matches the scale of OnSky.
  params.pixelScale = 3.6;
  const FAST_OBJECT o1 = OnSky(100.0, 100.0), o2 = OnSky(100.0, 130.0);
  FAST_TRACK t = StartFastTrack(params, o1, 0, 0.0, o2, 1, 60.0);
  FAST_OBJECT tooFast = OnSky(100.0, 190.0);     // twice the speed
  FAST_OBJECT offCourse = OnSky(140.0, 160.0);   // position angle far off
  FAST_OBJECT faint = OnSky(100.0, 160.0);
  faint.strength = 1.0;                          // 900 % weaker
  // The faint object sits exactly on the predicted spot and this one 0.2 pixels past it, so only
  // the strength check can make this one win.
  FAST_OBJECT good = OnSky(100.0, 160.2);
  good.strength = 12.0;
  const FastObjectList candidates = {&tooFast, &offCourse, &faint, &good};
  const FAST_OBJECT* found = ExtendFastTrack(params, t, candidates, 2, 60.0, 60.0, 120.0);
  ASSERT_EQ(found, &good);
  EXPECT_EQ(t.hitCount, 3);
  EXPECT_EQ(t.hitImage[2], 2);
  EXPECT_EQ(t.hitStep[2], 30);
  EXPECT_NEAR(t.hitStepAngle[2], 90.0, 1.0);
  EXPECT_NEAR(t.hitSpeedDiff[2], 100.0 * 0.2 / 30.0, 0.05);
  EXPECT_FLOAT_EQ(t.meanStrengthDiff, 20.0f);  // 0 for the pair, 20 for the extension
  EXPECT_LT(t.maxPADiff, 0.5f);
  // Turns the sum of 20 into 10 over two steps; acceptance compares the mean, so it has to run
  // afterwards.
  FinishFastTrackMeans(t);
  EXPECT_FLOAT_EQ(t.meanStrengthDiff, 10.0f);
  EXPECT_TRUE(FastTrackPassesAcceptance(params, t));
}

TEST(FastTrackExtension, AFullTrackOnlyClaimsTheBestMatch) {
  FAST_SEARCH_PARAMS params;
  params.exposure = 10.0;
  params.pixelScale = 3.6;
  std::vector<FAST_OBJECT> objects;
  // All objects are added before any address is taken, since growing the vector later would leave
  // the track's pointers dangling.
  for (int k = 0; k < 6; ++k) objects.push_back(OnSky(100.0, 100.0 + 30.0 * k));
  FAST_TRACK t = StartFastTrack(params, objects[0], 0, 0.0, objects[1], 1, 60.0);
  // Images 2 to 4 fill the track to five hits. Image 5 still gets its match returned, so the
  // caller can claim it, but the stored hits stay as they were.
  for (int k = 2; k < 6; ++k) {
    const FastObjectList candidates = {&objects[k]};
    EXPECT_EQ(ExtendFastTrack(params, t, candidates, k, 60.0, 60.0 * (k - 1), 60.0 * k), &objects[k]);
  }
  EXPECT_EQ(t.hitCount, 5);
  EXPECT_EQ(t.hitImage[4], 4);
  EXPECT_EQ(ExtendFastTrack(params, t, {}, 6, 60.0, 240.0, 360.0), nullptr);
}

// The result is the shorter way round, at most 180: 359 and 1 differ by 358 directly but by 2
// across zero.
TEST(FastTrackExtension, AngleDifferenceWrapsRoundTheCircle) {
  struct Case {
    double a, b, expected;
  } cases[] = {{359.0, 1.0, 2.0}, {1.0, 359.0, 2.0}, {10.0, 190.0, 180.0}, {-90.0, 90.0, 180.0}, {45.0, 45.5, 0.5}};
  for (const Case& c : cases) EXPECT_NEAR(FastAngleDifference(c.a, c.b), c.expected, 1e-12) << c.a << " " << c.b;
}

}  // namespace
