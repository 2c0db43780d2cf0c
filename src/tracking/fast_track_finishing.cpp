// Motion update, score, merge, re-centring, start positions and windows of Z.A.Z.O. tracks.
#include "tracking/fast_track_finishing.h"

#include <algorithm>
#include <cmath>

#include "image/img_data.h"
#include "platform/dispatch.h"
#include "platform/machine.h"
#include "tracking/fast_object.h"
#include "tracking/fast_object_detection.h"
#include "tracking/fast_search_host.h"
#include "tracking/fast_track_linking.h"
#include "tracking/fast_track_positions.h"

namespace {

// Refines linked tracks and thins them out, working from their stored hits and a per-image list of
// times, exposures and scales. Motion comes from two of a track's hits; path prediction, duplicate
// tests and start positions all extrapolate with it, so it must be current before they run.
// Merging keeps the earlier of two duplicates, so the list should be scored and sorted first for
// the better track to survive.
constexpr double kFastMotionMinTime = 0.000001;  // seconds
// A last step shorter than this makes UpdateFastTrackMotion measure from the first hit instead of
// the one before the last.
constexpr double kFastNearLastStep = 25.0;      // pixels
constexpr size_t kFastSingleThreadMerge = 10000;

// Gives null both for an index outside the list and for an image marked as not existing, so
// callers need one test for either.
const FastImageFacts* FastFactsOf(const FastImageFactList& images, int index) {
  if (index < 0 || size_t(index) >= images.size() || !images[size_t(index)].exists) return nullptr;
  return &images[size_t(index)];
}

// Predicts where t is at the given time and splits the offset of (x, y) from there into parts
// along and across the motion. For motion straight along +y, a point 5 pixels further in y has
// along 5 and across 0.
bool LiesOnFastPath(const FAST_SEARCH_PARAMS& params, const FastImageFactList& images, const FAST_TRACK& t,
                    double x, double y, double time) {
  const FastImageFacts* a = FastFactsOf(images, t.hitImage[0]);
  const FastImageFacts* b = FastFactsOf(images, t.hitImage[1]);
  if (a == nullptr || b == nullptr) return false;
  // Extrapolates from whichever of the first two hits is nearer in time, which keeps the
  // extrapolated span short; a tie takes hit 0.
  const int h = std::fabs(b->time - time) < std::fabs(a->time - time) ? 1 : 0;
  int px = 0, py = 0;
  ExtrapolateFastHit(t, h, h == 1 ? b->time : a->time, time, t.motionX, t.motionY, &px, &py);
  const double theta = std::atan2(t.motionY, t.motionX);
  const double dx = x - px, dy = y - py;
  const double along = dx * std::cos(theta) + dy * std::sin(theta);
  const double across = dy * std::cos(theta) - dx * std::sin(theta);
  double tolAlong = params.acrossTolerance;
  // At the time of one of t's own two hits the position is measured, not predicted, so the tight
  // tolerance holds in both directions. At other times the tolerance along the path grows with the
  // trail: 30 s at 10 arcseconds per minute and 1 arcsecond per pixel give 30 / 60 * 10 / 1 = 5
  // pixels.
  if (time != a->time && time != b->time) {
    const FastImageFacts& own = h == 1 ? *b : *a;
    // An image without a scale of its own borrows that of image 0. The list cannot be empty here,
    // since a and b were found in it.
    const double scale = own.pixelScale > 0.0 ? own.pixelScale : images.front().pixelScale;
    // Without any scale the trail is taken at its minimum of 3 pixels.
    const double trail = scale > 0.0 ? std::max(3.0, own.exposure / 60.0 * t.speed / scale) : 3.0;
    tolAlong = std::max(params.acrossTolerance, trail * params.alongTrailFactor + params.alongTrailOffset);
  }
  return std::fabs(along) <= tolAlong && std::fabs(across) <= params.acrossTolerance;
}

void MarkFastDuplicates(const FAST_SEARCH_PARAMS& params, const FastImageFactList& images, FastTrackList& tracks,
                        size_t from, size_t step, const FAST_TRACK& t) {
  // Writes only to tracks at from, from + step and so on, so calls with different starting points
  // below one step apart never touch the same record.
  for (size_t j = from; j < tracks.size(); j += step) {
    FAST_TRACK& u = *tracks[j];
    if (!u.mergedAway && IsDuplicateFastTrack(params, images, t, u)) u.mergedAway = 1;
  }
}

}  // namespace

FastImageFactList CollectFastImageFacts(FastSearchHost& host) {
  FastImageFactList facts(size_t(std::max(host.GetImageCount(), 0)));
  for (size_t k = 0; k < facts.size(); ++k) {
    const CImgData* image = host.GetImage(int(k));
    if (image == nullptr) continue;
    facts[k].exists = true;
    facts[k].time = image->GetObsTime();
    facts[k].exposure = image->GetExposure();
    // Zero stands for no usable scale and is what makes LiesOnFastPath fall back to image 0.
    facts[k].pixelScale = image->HasWCS() ? image->GetPixelScale() : 0.0;
  }
  return facts;
}

// Without forced, a two-hit track keeps the motion it already has. Tracks with a hit count outside
// 2 to 5, or whose reference images are not available, are left unchanged.
void UpdateFastTrackMotion(FAST_TRACK& track, bool forced, const FastImageFactList& images) {
  if (!forced && track.hitCount <= 2) return;
  if (track.hitCount < 2 || track.hitCount > kFastTrackMaxHits) return;
  const int last = track.hitCount - 1;
  const double lastStep = std::hypot(double(track.hitX[last] - track.hitX[last - 1]),
                                     double(track.hitY[last] - track.hitY[last - 1]));
  // A short last step gives a poor direction, so the longer baseline from hit 0 is used. Hits at x
  // = 100, 110, 120 are measured from 100, while 100, 140, 180 are measured from 140 unless
  // forced.
  const int r = forced || lastStep < kFastNearLastStep ? 0 : last - 1;
  const FastImageFacts* imageR = FastFactsOf(images, track.hitImage[r]);
  const FastImageFacts* imageLast = FastFactsOf(images, track.hitImage[last]);
  if (imageR == nullptr || imageLast == nullptr) return;
  const double dt = std::fabs(imageLast->time - imageR->time);
  const double dx = double(track.hitX[last]) - track.hitX[r], dy = double(track.hitY[last]) - track.hitY[r];
  // Hits at practically the same time get zero pixel motion instead of a division by almost
  // nothing.
  const bool timed = dt > kFastMotionMinTime;
  track.motionX = timed ? dx / dt : 0.0;
  track.motionY = timed ? dy / dt : 0.0;
  // These values stand when both hits share the same pixel position, where no direction can be
  // computed.
  double speed = 0.0001, pa = 0.0;
  if (dx != 0.0 || dy != 0.0)
    FastSpeedAndPA(&speed, &pa, track.hitRA[r], track.hitDec[r], track.hitRA[last], track.hitDec[last], dt);
  track.speed = float(speed);
  track.pa = float(pa);
  track.direction = float(FastStepDirection(dx, dy));
}

float ScoreFastTrack(const FAST_SEARCH_PARAMS& params, FAST_TRACK& track) {
  const int n = std::clamp(track.hitCount, 0, kFastTrackMaxHits);
  // The hit count dominates: four hits with a mean strength difference of 5 percent start at 40000
  // - 500 = 39500, above any three-hit start.
  double score = 10000.0 * n - 100.0 * track.meanStrengthDiff;
  const bool fast = track.speed > params.trailSpeed;
  const bool veryFast = track.speed > 4.0 * params.trailSpeed;
  bool shortPenalised = false;
  for (int k = 0; k < n; ++k) {
    const double e = track.hitEccentricity[k], length = track.hitLength[k];
    // Charged once for each hit over the limit, although minLength belongs to the whole track.
    if (track.minLength < params.lengthLimit && track.hitSignature[k] > params.signatureLimit) score -= 5000.0;
    if (e >= 0.0 && e < 0.4)
      score -= 2000.0;
    else if (e >= 0.4 && e < 0.5)
      score -= 1000.0;
    // The two bonuses add up, so a hit of length 60 gains 600 and one of length 40 gains 300.
    if (length > 30.0) score += 300.0;
    if (length > 50.0) score += 300.0;
    if (length < 15.0 && fast) score -= 2000.0;
    // The flag limits this to one charge per track, however many hits are short or round. A
    // negative eccentricity does not count as round.
    if (veryFast && !shortPenalised && (length < 10.0 || (e >= 0.0 && e < 0.6))) {
      score -= 10000.0;
      shortPenalised = true;
    }
  }
  if (n > 2) {
    const double s1 = track.hitStep[1], s2 = track.hitStep[2];
    // Penalises a sudden jump in step length: 10 then 100, or 50 then 250, is charged, but 20 then
    // 100 is not, as it meets neither pair of conditions.
    if ((s1 < 15.0 && s2 >= 100.0) || (s2 >= 5.0 * s1 && s1 >= 50.0)) score -= 5000.0;
  }
  if (n >= 4) {
    if (track.maxSpeedDiff < 2.0 && track.maxPADiff < 4.0)
      score += 10000.0;
    else if (track.maxSpeedDiff < 5.0 && track.maxPADiff < 5.0)
      score += 7000.0;
  }
  track.score = float(score);
  return track.score;
}

// Not symmetric: the first two hits of u are tested against the path of t. Both need two hits,
// because LiesOnFastPath reads hit images 0 and 1 of t.
bool IsDuplicateFastTrack(const FAST_SEARCH_PARAMS& params, const FastImageFactList& images, const FAST_TRACK& t,
                          const FAST_TRACK& u) {
  if (PercentDifference(t.speed, u.speed) > params.maxMergeSpeedDiff) return false;
  if (t.hitCount < 2 || u.hitCount < 2) return false;
  for (int k = 0; k < 2; ++k) {
    const FastImageFacts* image = FastFactsOf(images, u.hitImage[k]);
    if (image == nullptr || !LiesOnFastPath(params, images, t, u.hitX[k], u.hitY[k], image->time)) return false;
  }
  return true;
}

void SortFastTracksByScore(FastTrackList& tracks) {
  // Stable, so tracks with equal scores keep their order and the merge result is repeatable.
  std::stable_sort(tracks.begin(), tracks.end(),
                   [](const std::unique_ptr<FAST_TRACK>& a, const std::unique_ptr<FAST_TRACK>& b) {
                     return a->score > b->score;
                   });
}

int FastMergeWorkerCount(size_t trackCount) {
  if (trackCount <= kFastSingleThreadMerge) return 0;
  // Gives 1 to 4 workers: 2 processors give 1, 4 give 2, and 8 give 4.
  return std::min(std::max(platform::ProcessorCount(), 3), 6) - 2;
}

void MergeFastTracks(const FAST_SEARCH_PARAMS& params, const FastImageFactList& images, FastTrackList& tracks,
                     int workers) {
  for (size_t i = 0; i < tracks.size(); ++i) {
    const FAST_TRACK& t = *tracks[i];
    // A track already merged away no longer absorbs others, so a track that duplicates only that
    // one survives.
    if (t.mergedAway) continue;
    if (workers <= 0) {
      MarkFastDuplicates(params, images, tracks, i + 1, 1, t);
      continue;
    }
    platform::DispatchGroup group;
    // With 4 workers and i = 0, worker 0 takes tracks 1, 5, 9 and worker 1 takes 2, 6, 10, so no
    // two write the same flag.
    for (int w = 0; w < workers; ++w)
      group.Async([&, w] { MarkFastDuplicates(params, images, tracks, i + 1 + size_t(w), size_t(workers), t); });
    // All marks must be in place before the next i, whose mergedAway flag is read first.
    group.Wait();
  }
  // Removal waits until the end because the loop and the workers address tracks by index.
  RemoveFastTracks(tracks, [](const FAST_TRACK& t) { return t.mergedAway != 0; });
}

void CentroidFastTrack(const FAST_SEARCH_PARAMS& params, FAST_TRACK& track, FastSearchHost& host,
                       const FastImageFactList& images) {
  // Only tracks slower than trailSpeed are re-centred; faster ones keep their hit positions and
  // just get their motion recomputed.
  const bool slow = params.trailSpeed > track.speed;
  const CImgData* first = host.GetImage(0);
  // The sky solution of image 0 converts the hits of every image. Without it the pixel positions
  // still move, but the stored sky positions stay.
  const WCS_SOLUTION* wcs = first != nullptr && first->HasWCS() ? first->GetWCS() : nullptr;
  for (int k = 0; slow && k < std::min(track.hitCount, kFastTrackMaxHits); ++k) {
    const CImgData* image = host.GetImage(track.hitImage[k]);
    if (image == nullptr || image->GetPixels() == nullptr) continue;
    double x = track.hitX[k], y = track.hitY[k];
    RefineFastCentre(&x, &y, image->GetPixels(), image->GetWidth(), image->GetHeight());
    track.hitX[k] = float(x);
    track.hitY[k] = float(y);
    if (wcs == nullptr) continue;
    const auto sky = FastPixelToSky(*wcs, x, y);
    track.hitRA[k] = sky[0];
    track.hitDec[k] = sky[1];
  }
  // Forced, so that two-hit tracks are updated too and the motion spans first to last hit.
  UpdateFastTrackMotion(track, true, images);
}

// Carries hit 0 to the time of image 0 with the current motion, so it belongs after the last
// motion update. If either image is unavailable, the start stays as it was.
void SetFastTrackStartPosition(FAST_TRACK& track, const FastImageFactList& images) {
  const FastImageFacts* first = FastFactsOf(images, 0);
  const FastImageFacts* hit = FastFactsOf(images, track.hitImage[0]);
  if (first == nullptr || hit == nullptr) return;
  ExtrapolateFastHit(track, 0, hit->time, first->time, track.motionX, track.motionY, &track.startX, &track.startY);
}

bool IsOutsideFastWindows(const FAST_SEARCH_PARAMS& params, const FAST_TRACK& track) {
  if (params.limitSpeed && (track.speed < params.speedStart || track.speed > params.speedStop)) return true;
  if (!params.limitPA) return false;
  // A window with start above stop wraps through north: with 350 to 10, an angle of 5 is inside
  // and 180 is outside. The limits themselves count as inside.
  if (params.paStart > params.paStop) return track.pa < params.paStart && track.pa > params.paStop;
  return track.pa < params.paStart || track.pa > params.paStop;
}
