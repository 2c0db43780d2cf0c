// Re-measuring observations off their track's line, or holding a star's light, on star-cleaned
// pixels.
#include "review/observation_recheck.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

#include "image/value_list_stats.h"
#include "review/mover_free_pixels.h"
#include "review/observation_job.h"

namespace {

constexpr double kMinimumArcsec = 1.0;
constexpr double kScatterFactor = 3.0;
// A point is measured again on star-cleaned pixels when the frames without its mover show light
// in its aperture above this many times the noise of that light and this share of its flux.
constexpr double kStaticLightNoise = 3.0;
constexpr double kStaticLightShare = 0.02;
// The star's light spoils the first magnitude when the two measurements differ by more than this
// (magnitudes). Below it the star-cleaned one is no better: where a bright mover moves along a
// pixel row its wings linger in the median that the cleaning takes off, and it comes out up to
// 0.1 mag faint.
constexpr double kSpoiledMagnitude = 0.15;
constexpr uint16_t kFirstFilled = 2;  // 0 and 1 mark empty areas
// Pixels round the aperture that give the patch's sky level.
constexpr int kSkyMargin = 8;
constexpr double kMadToSigma = 1.4826;
// The profile width assumed for a point's centroid uncertainty when the frames carry none, pixels.
constexpr double kDefaultFwhmPixels = 3.0;
constexpr double kFwhmPerSigma = 2.35482;

// The check that picks points to measure again: spoiled points must not hide each other.
std::vector<ObservationFit> SuspectCheck(const std::vector<const OBSERVATION_ENTRY*>& entries) {
  return CheckObservationsAgainstMotion(entries, kMinimumArcsec, kScatterFactor, true);
}

bool AnyOff(const std::vector<ObservationFit>& fits) {
  for (const ObservationFit& fit : fits) {
    if (!fit.fits) return true;
  }
  return false;
}

// What the frames show of static light in the aperture of a point.
enum class StaticLight { kNone, kFound, kNotJudged };

// Whether the aperture of the point may hold a star's light. A star is in every frame at its
// place, the mover only where it passes: at each pixel round the point the frames in which the
// track's own mover covers it are left out, and the median of the others keeps the star's light
// and none of the mover's (MoverFreePixelsOf). The light of that patch inside the aperture's
// radius above the patch's own sky level is weighed against the noise of that sum and the
// point's own flux; pixels left with too few frames are not counted, and an aperture the mover
// covers (MoverCoversAperture) is not judged.
StaticLight StaticLightInAperture(OBSERVATION_JOB& job, const OBSERVATION_ENTRY& e) {
  const MoverFreePixels& free = MoverFreePixelsOf(job);
  if (free.Empty()) return StaticLight::kNone;
  int fewest = 0;
  if (MoverCoversAperture(job, e, &fewest)) return StaticLight::kNotJudged;
  const int judged = MoverFreeJudgedFrames(free.frameCount);
  const APERTURE_SETTINGS& a = job.aperture;
  const double radius = std::max(a.radius1[0], a.radius2[0]);
  const int half = static_cast<int>(std::ceil(radius)) + kSkyMargin;
  const int cx = static_cast<int>(std::floor(e.x)), cy = static_cast<int>(std::floor(e.y));
  std::vector<double> inside, all;
  std::vector<int> insideFrames;
  for (int y = cy - half; y <= cy + half; ++y) {
    for (int x = cx - half; x <= cx + half; ++x) {
      if (x < 0 || y < 0 || x >= job.width || y >= job.height) continue;
      const int frames = free.FramesAt(x, y);
      if (frames < judged) continue;
      const double value = free.MedianAt(x, y);
      if (value < kFirstFilled) continue;
      all.push_back(value);
      if (std::hypot(x + 0.5 - e.x, y + 0.5 - e.y) <= radius) {
        inside.push_back(value);
        insideFrames.push_back(frames);
      }
    }
  }
  if (inside.empty() || all.size() <= inside.size()) return StaticLight::kNone;
  const double sky = SelectMedian(all);
  std::vector<double> deviations;
  for (double v : all) deviations.push_back(std::fabs(v - sky));
  // The patch's spread is mostly that of medians of the whole set; a pixel of fewer frames is
  // noisier.
  const double sigma = kMadToSigma * SelectMedian(deviations);
  double light = 0, variance = 0;
  for (size_t i = 0; i < inside.size(); ++i) {
    light += inside[i] - sky;
    variance += sigma * sigma * free.frameCount / std::max(1, insideFrames[i]);
  }
  const double noise = std::sqrt(variance);
  const bool found = light > kStaticLightNoise * noise && light > kStaticLightShare * std::fabs(e.flux);
  return found ? StaticLight::kFound : StaticLight::kNone;
}

// Magnitudes between two fluxes; 99 when either is not positive.
double MagnitudeDifference(double a, double b) { return a > 0 && b > 0 ? std::fabs(2.5 * std::log10(a / b)) : 99; }

// The point's own position uncertainty, arcseconds: the one it is reported with (the astrometric
// fit's rms in RA and Dec) where known, else its centroid's (profile width over SNR, of both
// measurements).
double CentroidUncertaintyArcsec(const OBSERVATION_ENTRY& e) {
  const double fwhm = e.fwhm > 0 ? e.fwhm : kDefaultFwhmPixels * e.pixelScale;
  return e.snr > 0 ? fwhm / (kFwhmPerSigma * e.snr) : fwhm;
}

double PositionUncertaintyArcsec(const OBSERVATION_ENTRY& plain, const OBSERVATION_ENTRY& cleaned) {
  if (plain.rmsRA > 0 && plain.rmsDec > 0) return std::hypot(plain.rmsRA, plain.rmsDec);
  return std::hypot(CentroidUncertaintyArcsec(plain), CentroidUncertaintyArcsec(cleaned));
}

// The star-light step of the recheck for the kept points.
void CheckStarLight(OBSERVATION_JOB& job, std::vector<ObservationRecheck>& result) {
  for (size_t k = 0; k < job.observations.size(); ++k) {
    ObservationRecheck& check = result[k];
    OBSERVATION_ENTRY& entry = *job.observations[k];
    if (!check.fit.fits) continue;
    if (check.ownLightFrames >= 0) continue;  // the mover covers its aperture: as first measured
    const StaticLight light = StaticLightInAperture(job, entry);
    if (light == StaticLight::kNotJudged) {
      MoverCoversAperture(job, entry, &check.ownLightFrames);
      continue;
    }
    if (light == StaticLight::kNone) continue;
    if (check.remeasured) {
      // Position and magnitude already come from the star-cleaned stamp.
      check.starLight = check.magnitudeCleaned = true;
      continue;
    }
    ObservationPtr cleaned;
    if (!VerifyTrack::RemeasureStarCleaned(job, entry, &cleaned)) {
      check.starLight = check.magnitudeBlank = true;
      entry.flags |= OBS_FLAG_NEVER_REPORT_MAG;
      continue;
    }
    if (MagnitudeDifference(entry.flux, cleaned->flux) <= kSpoiledMagnitude) continue;
    check.starLight = true;
    check.uncertaintyArcsec = PositionUncertaintyArcsec(entry, *cleaned);
    check.movedArcsec = std::hypot(cleaned->x - entry.x, cleaned->y - entry.y) * entry.pixelScale;
    if (check.movedArcsec > check.uncertaintyArcsec) {
      check.movedByStar = true;
      continue;
    }
    check.magnitudeCleaned = true;
    entry.mag = cleaned->mag;
    entry.rmsMag = cleaned->rmsMag;
    entry.flux = cleaned->flux;
    entry.snr = cleaned->snr;
    entry.flags = static_cast<int16_t>((entry.flags & ~OBS_FLAG_NEVER_REPORT_MAG) |
                                       (cleaned->flags & OBS_FLAG_NEVER_REPORT_MAG));
  }
}

}  // namespace

std::vector<ObservationRecheck> RecheckObservationsAgainstMotion(OBSERVATION_JOB& job) {
  const size_t n = job.observations.size();
  std::vector<const OBSERVATION_ENTRY*> plain;
  for (const auto& entry : job.observations) plain.push_back(entry.get());
  std::vector<ObservationRecheck> result(n);
  for (ObservationRecheck& check : result) check.setFrames = job.imageCount;
  const std::vector<ObservationFit> plainFits = CheckObservationsAgainstMotion(plain, kMinimumArcsec, kScatterFactor);
  for (size_t k = 0; k < n; ++k) result[k].fit = result[k].plainFit = plainFits[k];
  if (!AnyOff(SuspectCheck(plain))) {
    CheckStarLight(job, result);
    return result;
  }

  // A star that spoils one part of a track often spoils the parts that share its frames as
  // well, until the spoiled points outnumber the good ones: every point is measured again, and
  // the track goes on with whichever set of points lies straighter.
  ObservationList cleanedList(n);
  std::vector<const OBSERVATION_ENTRY*> cleaned = plain;
  for (size_t k = 0; k < n; ++k) {
    result[k].cleanedTried = true;
    // Where the mover covers the aperture in nearly every frame, cleaning would take the mover
    // itself off: the point keeps its first measurement.
    int fewest = 0;
    if (MoverCoversAperture(job, *job.observations[k], &fewest)) {
      result[k].ownLightFrames = fewest;
      continue;
    }
    if (VerifyTrack::RemeasureStarCleaned(job, *job.observations[k], &cleanedList[k])) {
      cleaned[k] = cleanedList[k].get();
    }
  }
  const bool cleanedBase = ObservationScatterArcsec(cleaned) < ObservationScatterArcsec(plain);
  std::vector<const OBSERVATION_ENTRY*> chosen = cleanedBase ? cleaned : plain;
  // A point off the line in the chosen set takes its other measurement when that one fits; the
  // furthest first, each point once.
  std::vector<bool> swapped(n, false);
  for (;;) {
    const std::vector<ObservationFit> fits = SuspectCheck(chosen);
    size_t worst = n;
    double worstRatio = 0;
    for (size_t k = 0; k < n; ++k) {
      if (fits[k].fits || swapped[k] || cleaned[k] == plain[k]) continue;
      const double ratio = fits[k].residualArcsec / fits[k].limitArcsec;
      if (ratio > worstRatio) worstRatio = ratio, worst = k;
    }
    if (worst == n) break;
    swapped[worst] = true;
    std::vector<const OBSERVATION_ENTRY*> other = chosen;
    other[worst] = chosen[worst] == plain[worst] ? cleaned[worst] : plain[worst];
    if (SuspectCheck(other)[worst].fits) chosen = std::move(other);
  }
  for (size_t k = 0; k < n; ++k) {
    if (chosen[k] == plain[k]) continue;
    result[k].remeasured = true;
    job.observations[k] = std::move(cleanedList[k]);
  }
  // What is reported is judged as every track is: against the line of all the others.
  const std::vector<ObservationFit> fits = CheckObservationsAgainstMotion(chosen, kMinimumArcsec, kScatterFactor);
  for (size_t k = 0; k < n; ++k) result[k].fit = fits[k];
  CheckStarLight(job, result);
  return result;
}
