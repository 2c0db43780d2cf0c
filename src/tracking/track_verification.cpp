// Grading of tracks from their stamps, and the grading workers.
#include "tracking/track_verification.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

#include "image/img_data.h"
#include "platform/machine.h"
#include "tracking/detector_fixed_track.h"
#include "tracking/motion_rate_grid.h"
#include "tracking/stamp_measures.h"
#include "tracking/track_classifier.h"

namespace {

constexpr int kWholeSlot = 0;
constexpr int kHalfSlots[2] = {1, 2};
constexpr int kNormalizedThirdsSlot = 3;
constexpr int kRawThirdsSlot = 8;
constexpr double kPeakLevelScale = 900;
constexpr double kMinHalfSignal = 0.1;
constexpr double kNoHalfRatio = 99;
constexpr double kNoDominance = 99;
constexpr double kMinRateDistance = 0.1;
constexpr int kMaxVerifyThreads = 16;

// Mid time (time mode 0) of each of the nParts parts of the reference's frames. A part without
// frames (fewer frames than parts; such parts come last) takes the time of the part before it,
// so that the times stay in order and no time span of the motion becomes negative.
void PartMidTimes(const CImgData& reference, int nParts, double* times) {
  for (int p = 0; p < nParts; ++p) {
    double mid = 0, weighted = 0;
    if (!reference.GetFrameSubsetTimes(p, nParts, 0, &mid, &weighted) && p > 0) mid = times[p - 1];
    times[p] = mid;
  }
}

// Sorts three values ascending into min, mid and max.
void SortInto(double a, double b, double c, double* min, double* mid, double* max) {
  double v[3] = {a, b, c};
  std::sort(v, v + 3);
  *min = v[0];
  *mid = v[1];
  *max = v[2];
}

const TRACK_STAMP& Slot(const TRACK_STAMP_SET& set, int slot) { return set.stamps[static_cast<size_t>(slot)]; }

// Rates and position of the track from the chosen thirds, once per track.
void StoreMeasuredMotion(const ThirdsMotion& thirds, const double t[3], const TrackStampSource& source,
                         IMG_TRACK& track) {
  if (!thirds.measurable || track.measured) return;
  const double dt = t[2] - t[0];
  const double dx = thirds.x[2] - thirds.x[0], dy = thirds.y[2] - thirds.y[0];
  const double rateX = std::fabs(dx) > kMinRateDistance ? dt / dx : kNoMotionRate;
  const double rateY = std::fabs(dy) > kMinRateDistance ? dt / dy : kNoMotionRate;
  track.measuredRates[0] = track.measuredRates[2] = rateX;
  track.measuredRates[1] = track.measuredRates[3] = rateY;
  double x = thirds.x[0], y = thirds.y[0];
  if (dt != 0 && source.frames != nullptr && source.count > 0) {
    const double toFirst = FrameMidTime(source.frames[0]) - t[0];
    x += toFirst / rateX;
    y += toFirst / rateY;
  }
  track.measuredX = static_cast<int32_t>(x + 0.5);
  track.measuredY = static_cast<int32_t>(y + 0.5);
  track.measured = 1;
}

void MeasureMotion(const TrackStampSource& source, IMG_TRACK& track, TRACK_VERIFY_RESULT& r,
                   const TRACK_STAMP_SET& set, const CONFIDENCE_JOB& job) {
  const double* t = job.thirdTimes;
  const ThirdsMotion normalized = MeasureThirdsMotion(set, kNormalizedThirdsSlot, t);
  const ThirdsMotion raw = MeasureThirdsMotion(set, kRawThirdsSlot, t);
  const ThirdsMotion& chosen = ChooseThirds(normalized, raw);
  r.motionDeviation = chosen.deviation;
  r.motionDistance = chosen.distance;
  for (int i = 0; i < 3; ++i) {
    r.thirdX[i] = chosen.x[i];
    r.thirdY[i] = chosen.y[i];
  }
  r.motionTimeSpan = t[2] - t[0];
  r.measuredSpeed = r.motionDistance / std::max(0.01, r.motionTimeSpan) * 60 * source.pixelScale;
  StoreMeasuredMotion(chosen, t, source, track);
}

void MeasureThirds(const TrackStampSource& source, TRACK_VERIFY_RESULT& r, const TRACK_STAMP_SET& set) {
  double signal[3], dominance[3], width[3], clutter[3], ratio[3];
  bool rawValid = true;
  for (int i = 0; i < 3; ++i) rawValid = rawValid && Slot(set, kRawThirdsSlot + i).valid;
  const int size = set.Size();
  for (int i = 0; i < 3; ++i) {
    const TRACK_STAMP& norm = Slot(set, kNormalizedThirdsSlot + i);
    const TRACK_STAMP& raw = Slot(set, kRawThirdsSlot + i);
    signal[i] = StampSignal(set, norm, r.thirdX[i], r.thirdY[i]);
    dominance[i] = rawValid ? StampPeakDominance(set, raw, r.thirdX[i], r.thirdY[i]) : kNoDominance;
    width[i] = StampProfileWidth(raw.pixels.data(), size, size, source.pixelScale);
    clutter[i] = StampClutter(norm.pixels.data(), size, size);
    ratio[i] = StampPeakRatio(set, raw, r.thirdX[i], r.thirdY[i]);
  }
  SortInto(signal[0], signal[1], signal[2], &r.snrThirdMin, &r.snrThirdMid, &r.snrThirdMax);
  SortInto(dominance[0], dominance[1], dominance[2], &r.dominanceMin, &r.dominanceMid, &r.dominanceMax);
  SortInto(width[0], width[1], width[2], &r.fwhmMin, &r.fwhmMid, &r.fwhmMax);
  SortInto(clutter[0], clutter[1], clutter[2], &r.clutterMin, &r.clutterMid, &r.clutterMax);
  SortInto(ratio[0], ratio[1], ratio[2], &r.peakRatioMin, &r.peakRatioMid, &r.peakRatioMax);
  r.snrMin = std::min(r.snrThirdMin, r.peakRatioMin);
}

// Signal of a stamp at its own centroid.
double OwnSignal(const TRACK_STAMP_SET& set, int slot) {
  double x = 0, y = 0;
  MeasureStampCentroid(set, Slot(set, slot), &x, &y);
  return StampSignal(set, Slot(set, slot), x, y);
}

void MeasureWholeAndHalves(TRACK_VERIFY_RESULT& r, const TRACK_STAMP_SET& set) {
  r.snrWhole = OwnSignal(set, kWholeSlot);
  const double a = OwnSignal(set, kHalfSlots[0]), b = OwnSignal(set, kHalfSlots[1]);
  r.snrHalfMin = std::min(a, b);
  r.snrHalfMax = std::max(a, b);
  r.snrHalfRatio = r.snrHalfMin > kMinHalfSignal ? r.snrHalfMax / r.snrHalfMin : kNoHalfRatio;
}

}  // namespace

CONFIDENCE_JOB MakeConfidenceJob(const CImgData& reference, int32_t model) {
  CONFIDENCE_JOB job{};
  PartMidTimes(reference, 2, job.halfTimes);
  PartMidTimes(reference, 3, job.thirdTimes);
  job.model = model;
  return job;
}

void GradeTrack(const TrackStampSource& source, IMG_TRACK& track, TRACK_VERIFY_RESULT& result,
                TRACK_STAMP_SET& set, const CONFIDENCE_JOB& job) {
  result = TRACK_VERIFY_RESULT{};
  if (set.stamps.size() < static_cast<size_t>(kTrackStampSlots)) return;
  BuildTrackStamps(source, track, set);
  MeasureMotion(source, track, result, set, job);
  MeasureThirds(source, result, set);
  result.peakLevel = track.peak / kPeakLevelScale;
  MeasureWholeAndHalves(result, set);
  result.confidence = ConfidenceFromClass(ClassifyTrack(result, job.model), result);
}

int GetVerifyThreadCount(int32_t setting, int processorCount) {
  if (setting > 0) return setting;
  if (processorCount < 2) return 1;
  return std::min(processorCount, 2 * kMaxVerifyThreads) / 2;
}

// Half the processors of cores that run two threads each: one worker per physical core, so that
// processors that are cores of their own each get a worker.
int GetVerifyThreadCount(int32_t setting) { return GetVerifyThreadCount(setting, 2 * platform::PhysicalCoreCount()); }

namespace {

bool Cancelled(const GradingRun& run) { return run.cancel != nullptr && run.cancel->load(); }

// Sleeps in steps of 10 ms until track 0 has been graded; false when the run has been cancelled
// by then (a cancel that came while track 0 was graded stops the waiting workers too).
bool WaitForFirstTrack(const GradingRun& run) {
  while (!run.firstDone.load(std::memory_order_acquire)) {
    if (Cancelled(run)) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return !Cancelled(run);
}

void ReportStart(GradingRun& run, int index, int total) {
  std::lock_guard<std::mutex> guard(run.lock);
  run.highestStarted = std::max(run.highestStarted, index + 1);
  if (run.progress) run.progress(run.highestStarted, total);
}

}  // namespace

void RunGradingWorker(GradingRun& run) {
  if (run.reference == nullptr || run.tracks == nullptr || run.workers < 1) return;
  const int total = static_cast<int>(run.tracks->size());
  std::unique_ptr<TRACK_STAMP_SET> set;
  for (int i = run.next.fetch_add(1); i < total; i = run.next.fetch_add(1)) {
    if (Cancelled(run)) break;
    if (i != 0 && !WaitForFirstTrack(run)) break;
    ReportStart(run, i, total);
    if (i == 0) run.source = StampSourceOf(*run.reference, true);
    if (!set) set = NewStampSet(run.reference->GetFrameCount(), kTrackStampSlots, -1);
    TRACK_VERIFY_RESULT result{};
    IMG_TRACK& track = *(*run.tracks)[static_cast<size_t>(i)];
    GradeTrack(run.source, track, result, *set, run.job);
    track.confidence = result.confidence;
    // What stands still on the detector under a drifting field is no object, however clear.
    track.gradeNote = kGradeNoteNone;
    if (CheckTrackFixedOnDetector(*run.reference, run.source, track, result).fixedOnDetector) {
      track.confidence = kConfidenceNone;
      track.gradeNote = kGradeNoteFixedOnDetector;
    }
    run.graded.fetch_add(1);
    if (i == 0) run.firstDone.store(true, std::memory_order_release);
  }
  if (set) FreeStampSet(set);
}

int GradeTracksOnWorkers(CImgData& reference, TrackList& tracks, const CONFIDENCE_JOB& job, int threadCount,
                         const std::atomic<bool>& cancel, const std::function<void(int, int)>& progress) {
  const int count = static_cast<int>(tracks.size());
  if (count == 0) return 0;
  GradingRun run;
  run.reference = &reference;
  run.tracks = &tracks;
  run.job = job;
  run.workers = std::clamp(threadCount, 1, count);  // workers past the list would have nothing to do
  run.cancel = &cancel;
  run.progress = progress;
  std::vector<std::thread> threads;
  for (int t = 1; t < run.workers; ++t) threads.emplace_back(RunGradingWorker, std::ref(run));
  RunGradingWorker(run);
  for (std::thread& thread : threads) thread.join();
  return run.graded.load();
}
