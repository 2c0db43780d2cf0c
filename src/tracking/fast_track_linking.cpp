// Pair judgements, track start and acceptance of the Z.A.Z.O. linking.
#include "tracking/fast_track_linking.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/sky_motion.h"

namespace {

// Builds a track hit by hit: a pair of objects becomes a two-hit record, a later image offers its
// best continuation, and the finished record is accepted or refused by its mean and worst figures.
// Hit 1 is the fixed reference for strength, signature and speed, while pixel steps are taken from
// the latest hit. Length and strength difference are sums while hits are added, so
// FinishFastTrackMeans has to run once, after the last extension and before
// FastTrackPassesAcceptance. Hits point to the detected objects, which must therefore outlive the
// linking.
constexpr double kFastMinTimeStep = 0.000001;  // seconds
constexpr double kFastStillSpeed = 0.0001;     // arcsec/min of a pair that does not move
constexpr double kFastMinTrail = 3.0;          // pixels

// Keeps the address of the object and copies its values. The copied x and y are rounded to whole
// pixels, so code needing the exact position has to read it through hitObject.
void SetFastHit(FAST_TRACK& track, int k, const FAST_OBJECT& o, int image) {
  track.hitObject[k] = &o;
  track.hitImage[k] = image;
  track.hitRA[k] = o.ra;
  track.hitDec[k] = o.dec;
  track.hitX[k] = float(std::lround(o.x));
  track.hitY[k] = float(std::lround(o.y));
  track.hitStrength[k] = float(o.strength);
  track.hitLength[k] = float(o.length);
  track.hitEccentricity[k] = float(o.eccentricity);
  track.hitSkyLevel[k] = float(o.skyLevel);
}

}  // namespace

void FastSpeedAndPA(double* speed, double* pa, double ra1, double dec1, double ra2, double dec2,
                    double dt) {
  if (ra1 == ra2 && dec1 == dec2) {
    *speed = kFastStillSpeed;
    *pa = 0.0;
    return;
  }
  SpeedAndPA(speed, pa, ra1, dec1, ra2, dec2, std::fabs(dt) > kFastMinTimeStep ? dt : 1.0);
  if (std::fabs(dt) <= kFastMinTimeStep) *speed = 0.0;
  // The marker for an undefined angle would upset the angle differences taken later, so it becomes
  // a plain 0.
  if (*pa == kUndefinedPositionAngle) *pa = 0.0;
}

double FastStepDirection(double dx, double dy) {
  // A step this short has no reliable direction: (1.5, 1.9) gives 0, while (3, 3) gives 45
  // degrees.
  if (std::fabs(dx) < 2.0 && std::fabs(dy) < 2.0) return 0.0;
  return std::atan2(dy, dx) * 180.0 / M_PI;
}

bool IsFastObjectRejected(const FAST_SEARCH_PARAMS& params, const FAST_OBJECT& object,
                          bool strict) {
  // A negative eccentricity means none was measured; such an object is judged by its other values
  // alone.
  const bool measured = object.eccentricity >= 0.0;
  // Eccentricity counts only for small objects. Length is tested for both sizes, and the SNR and
  // strict length limits below are reached only in strict mode.
  if (object.pixelCount < params.smallObjectPixels) {
    if (measured && object.eccentricity < params.minEccentricity) return true;
    if (object.length < params.minLength) return true;
    if (!strict) return false;
    if (measured && object.eccentricity < params.strictMinEccentricity) return true;
  } else {
    if (object.length < params.minLength) return true;
    if (!strict) return false;
  }
  if (object.snr < params.strictMinSNR) return true;
  return object.length < params.strictMinLength;
}

bool FastTrackPassesAcceptance(const FAST_SEARCH_PARAMS& params, const FAST_TRACK& track) {
  const int needed = params.preset == kFastPresetMaximum ? 4 : 3;
  if (track.hitCount < needed) return false;
  // A differing texture refuses the track only if its shortest hit is also below the length limit.
  if (track.minLength < params.lengthLimit && track.maxSignature > params.signatureLimit)
    return false;
  // The limits widen with the hit count, as more hits make a chance alignment less likely. A mean
  // strength difference of 45 with an angle difference of 1.2 fails with three hits but passes
  // with four.
  const double m = track.meanStrengthDiff, q = track.maxPADiff;
  const bool tight = m < 40.0 && q < 1.0;
  const bool medium = m < 50.0 && q < 1.5;
  const bool loose = m < 60.0 && q < 2.0;
  switch (track.hitCount) {
    case 3: return tight;
    case 4: return medium || tight;
    case 5: return loose || medium || tight;
    default: return false;
  }
}

FAST_TRACK StartFastTrack(const FAST_SEARCH_PARAMS& params, const FAST_OBJECT& o1, int imageA,
                          double t1, const FAST_OBJECT& o2, int imageE, double t2) {
  FAST_TRACK track;
  // Extension adds to sums and raises maxima in this record, so they must start at zero.
  std::memset(&track, 0, sizeof track);
  SetFastHit(track, 0, o1, imageA);
  SetFastHit(track, 1, o2, imageE);
  track.hitCount = 2;
  const double signedDt = t2 - t1;
  const bool timed = std::fabs(signedDt) > kFastMinTimeStep;
  const double dt = std::fabs(signedDt);
  if (timed) {
    track.motionX = (o2.x - o1.x) / dt;
    track.motionY = (o2.y - o1.y) / dt;
  }
  double speed = 0.0, pa = 0.0;
  FastSpeedAndPA(&speed, &pa, o1.ra, o1.dec, o2.ra, o2.dec, dt);
  track.speed = float(speed);
  track.pa = float(pa);
  // Exposure in minutes times arcsec/min, divided by arcsec per pixel, gives the trail in pixels:
  // 60 s at 10 arcsec/min and 2 arcsec per pixel make 5. Without a pixel scale the minimum of 3 is
  // used.
  track.trailLength = params.pixelScale > 0.0
                          ? std::max(kFastMinTrail, params.exposure / 60.0 * speed / params.pixelScale)
                          : kFastMinTrail;
  const double g = std::hypot(double(track.hitX[1] - track.hitX[0]),
                              double(track.hitY[1] - track.hitY[0]));
  if (timed) {
    // Half a trail either way is the uncertainty of the distance. With 20 pixels, a trail of 6, 1
    // arcsec per pixel and 600 s, the range is 1.7 to 2.3 arcsec/min.
    track.speedLow = params.pixelScale * (g - track.trailLength / 2.0) / signedDt * 60.0;
    track.speedHigh = params.pixelScale * (g + track.trailLength / 2.0) / signedDt * 60.0;
  }
  track.meanStrengthDiff = float(PercentDifference(o1.strength, o2.strength));
  track.minLength = float(std::min(o1.length, o2.length));
  track.meanLength = float(o1.length + o2.length);
  track.hitSignature[0] = float(SignatureDistance(o1, o2));
  track.maxSignature = track.hitSignature[0];
  const double dx = o2.x - o1.x, dy = o2.y - o1.y;
  // The fraction is cut off, so a step of 4.9 pixels is stored as 4 and falls in the shortest band
  // of ExtendFastTrack.
  track.hitStep[1] = int32_t(std::hypot(dx, dy));
  track.hitStepAngle[1] = float(FastStepDirection(dx, dy));
  track.direction = track.hitStepAngle[1];
  return track;
}

void FinishFastTrackMeans(FAST_TRACK& track) {
  if (track.hitCount <= 0) return;
  track.meanLength /= float(track.hitCount);
  // There is one strength difference fewer than hits, because hit 1 is the reference for the
  // others. A second call would divide again.
  if (track.hitCount > 1) track.meanStrengthDiff /= float(track.hitCount - 1);
}

double FastAngleDifference(double a, double b) {
  // Adding four full turns keeps fmod's argument positive for ordinary angles. For 350 and 10 the
  // two terms are 340 and 20, so the result is 20.
  return std::min(std::fmod(a - b + 1440.0, 360.0), std::fmod(b - a + 1440.0, 360.0));
}

const FAST_OBJECT* ExtendFastTrack(const FAST_SEARCH_PARAMS& params, FAST_TRACK& track,
                                   const FastObjectList& candidates, int image, double t1,
                                   double tLast, double tc) {
  const auto* o2 = static_cast<const FAST_OBJECT*>(track.hitObject[1]);
  const auto* last = static_cast<const FAST_OBJECT*>(track.hitObject[track.hitCount - 1]);
  const int d01 = track.hitStep[1];
  double bestSpeedDiff = 100000.0, bestPADiff = 100000.0, bestStep = 0.0, bestAngle = 0.0;
  const FAST_OBJECT* best = nullptr;
  for (const FAST_OBJECT* d : candidates) {
    if (PercentDifference(o2->strength, d->strength) > params.maxStrengthDiff) continue;
    double s1 = 0.0, p1 = 0.0;
    FastSpeedAndPA(&s1, &p1, o2->ra, o2->dec, d->ra, d->dec, std::fabs(t1 - tc));
    const double paDiff1 = FastAngleDifference(track.pa, p1);
    const double dx = d->x - last->x, dy = d->y - last->y;
    const double step = std::hypot(dx, dy);
    const double angle = FastStepDirection(dx, dy);
    // The step must suit the length of the first one: after a first step of 3 pixels a candidate
    // 45 pixels away is dropped, and after one of 60 pixels so is a candidate 10 pixels away.
    if ((d01 <= 4 && step > 40.0) || (d01 >= 51 && step < 15.0) || (d01 >= 26 && step < 5.0))
      continue;
    // Directions are compared only when both steps exceed 20 pixels, where small position errors
    // hardly turn them.
    if (d01 > 20 && step > 20.0 &&
        FastAngleDifference(track.hitStepAngle[1], angle) > params.maxDirectionDiff)
      continue;
    if (paDiff1 > params.maxExtendPADiff) continue;
    const double sd = PercentDifference(track.speed, s1);
    if (sd > params.maxExtendSpeedDiff || sd > bestSpeedDiff || paDiff1 > bestPADiff) continue;
    double s2 = 0.0, p2 = 0.0;
    FastSpeedAndPA(&s2, &p2, last->ra, last->dec, d->ra, d->dec, tc - tLast);
    const double paDiff2 = FastAngleDifference(track.pa, p2);
    // The angle from the last hit is a second check, skipped when either step is under 10 pixels.
    if (d01 >= 10 && step >= 10.0 && paDiff2 > 30.0) continue;
    best = d;
    bestSpeedDiff = sd;
    bestPADiff = paDiff2;
    bestStep = step;
    bestAngle = angle;
  }
  // A full track still returns its best match, so the caller can claim the object, but nothing is
  // stored because the hit arrays have no free slot.
  if (best == nullptr || track.hitCount >= kFastTrackMaxHits) return best;
  const int k = track.hitCount;
  SetFastHit(track, k, *best, image);
  track.meanStrengthDiff += float(PercentDifference(o2->strength, best->strength));
  track.meanLength += float(best->length);
  track.minLength = std::min(track.minLength, float(best->length));
  track.hitSignature[k] = float(SignatureDistance(*o2, *best));
  track.maxSignature = std::max(track.maxSignature, track.hitSignature[k]);
  track.maxSpeedDiff = std::max(track.maxSpeedDiff, float(bestSpeedDiff));
  track.maxPADiff = std::max(track.maxPADiff, float(bestPADiff));
  track.hitSpeedDiff[k] = float(bestSpeedDiff);
  track.hitStep[k] = int32_t(bestStep);
  track.hitStepAngle[k] = float(bestAngle);
  track.hitCount = k + 1;
  return best;
}
