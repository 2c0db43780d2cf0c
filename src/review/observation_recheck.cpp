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

}  // namespace

std::vector<ObservationRecheck> RecheckObservationsAgainstMotion(OBSERVATION_JOB& job) {
  std::vector<const OBSERVATION_ENTRY*> entries;
  for (const auto& entry : job.observations) entries.push_back(entry.get());
  std::vector<ObservationRecheck> result(entries.size());
  const std::vector<ObservationFit> plain = CheckObservationsAgainstMotion(entries, kMinimumArcsec, kScatterFactor);
  for (size_t k = 0; k < result.size(); ++k) result[k].plainFit = plain[k];
  // The point furthest off first: once it is mended, the line of the others no longer pulls
  // the next one's judgement. Each point is measured again at most once.
  for (;;) {
    const std::vector<ObservationFit> fits = SuspectCheck(entries);
    size_t worst = fits.size();
    double worstRatio = 0;
    for (size_t k = 0; k < fits.size(); ++k) {
      if (fits[k].fits || result[k].cleanedTried) continue;
      const double ratio = fits[k].residualArcsec / fits[k].limitArcsec;
      if (ratio > worstRatio) worstRatio = ratio, worst = k;
    }
    if (worst == fits.size()) break;
    result[worst].cleanedTried = true;
    ObservationPtr cleaned;
    if (!VerifyTrack::RemeasureStarCleaned(job, *job.observations[worst], &cleaned)) continue;
    std::vector<const OBSERVATION_ENTRY*> withCleaned = entries;
    withCleaned[worst] = cleaned.get();
    if (!SuspectCheck(withCleaned)[worst].fits) continue;
    result[worst].remeasured = true;
    job.observations[worst] = std::move(cleaned);
    entries[worst] = job.observations[worst].get();
  }
  // What is reported is judged as every track is: against the line of all the others.
  const std::vector<ObservationFit> fits = CheckObservationsAgainstMotion(entries, kMinimumArcsec, kScatterFactor);
  for (size_t k = 0; k < result.size(); ++k) result[k].fit = fits[k];
  return result;
}
