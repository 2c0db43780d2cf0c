// Re-measuring observations off their track's line on star-cleaned pixels.
#include "review/observation_recheck.h"

#include <utility>

#include "review/observation_job.h"

namespace {

constexpr double kMinimumArcsec = 1.0;
constexpr double kScatterFactor = 3.0;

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

}  // namespace

std::vector<ObservationRecheck> RecheckObservationsAgainstMotion(OBSERVATION_JOB& job) {
  const size_t n = job.observations.size();
  std::vector<const OBSERVATION_ENTRY*> plain;
  for (const auto& entry : job.observations) plain.push_back(entry.get());
  std::vector<ObservationRecheck> result(n);
  const std::vector<ObservationFit> plainFits = CheckObservationsAgainstMotion(plain, kMinimumArcsec, kScatterFactor);
  for (size_t k = 0; k < n; ++k) result[k].fit = result[k].plainFit = plainFits[k];
  if (!AnyOff(SuspectCheck(plain))) return result;

  // A star that spoils one part of a track often spoils the parts that share its frames as
  // well, until the spoiled points outnumber the good ones: every point is measured again, and
  // the track goes on with whichever set of points lies straighter.
  ObservationList cleanedList(n);
  std::vector<const OBSERVATION_ENTRY*> cleaned = plain;
  for (size_t k = 0; k < n; ++k) {
    result[k].cleanedTried = true;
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
  return result;
}
