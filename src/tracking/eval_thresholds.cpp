// The threshold-evaluation engine: run state, job-slot timing and the sweep's chain of steps.
#include "tracking/eval_thresholds.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <limits>
#include <utility>

#include "compute/gpu_context.h"
#include "image/img_data.h"
#include "tracking/config_tracker_adaptive_dlg.h"
#include "tracking/eval_sweep_host.h"
#include "tracking/eval_target_magnitudes.h"
#include "tracking/injection_stats.h"
#include "tracking/min_threshold.h"

namespace {

double SystemSeconds() {
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

EvalThresholds::EvalThresholds(std::function<void()> abortRun)
    : m_abortRun(std::move(abortRun)), m_clock(SystemSeconds) {
  // The settings a sweep keeps when the selected slot cannot be read.
  SetEvalThresholdsDefaults(m_settings, 0, kDefaultInjectedPA);
}

// The flag is set before the callback, so whatever the callback sets off already sees the request.
// The sweep itself looks at the flag between images in RunLoop and between loops in NextLoop.
void EvalThresholds::RequestAbort(bool value) {
  m_bAbortRequested = value;
  if (value && m_abortRun) m_abortRun();
}

// Both arrays are replaced under the lock, so no time of the previous loop can enter the next
// loop's SumSlotElapsedMs. A negative count gives no slots.
void EvalThresholds::ResetSlots(int32_t count) {
  std::lock_guard<std::mutex> lock(m_slotMutex);
  m_nSlots = count > 0 ? count : 0;
  m_slotStart.assign(static_cast<size_t>(m_nSlots), 0.0);
  m_slotElapsedMs.assign(static_cast<size_t>(m_nSlots), 0.0);
}

int32_t EvalThresholds::GetSlotCount() const {
  std::lock_guard<std::mutex> lock(m_slotMutex);
  return m_nSlots;
}

// The array sizes are checked as well as the count, because a new engine reports 3 slots while
// both arrays are still empty.
bool EvalThresholds::HasSlot(int32_t slot) const {
  return slot >= 0 && slot < m_nSlots && static_cast<size_t>(slot) < m_slotStart.size() &&
         static_cast<size_t>(slot) < m_slotElapsedMs.size();
}

void EvalThresholds::MarkSlotStart(int32_t slot) {
  if (!m_bRunning) return;
  std::lock_guard<std::mutex> lock(m_slotMutex);
  if (HasSlot(slot)) m_slotStart[static_cast<size_t>(slot)] = m_clock();
}

void EvalThresholds::MarkSlotEnd(int32_t slot) {
  if (!m_bRunning) return;
  std::lock_guard<std::mutex> lock(m_slotMutex);
  if (HasSlot(slot)) {
    const auto i = static_cast<size_t>(slot);
    // The value is assigned, not added, so a slot that runs twice keeps its last run. A start at
    // 100.25 s and an end at 100.75 s give 500 ms.
    m_slotElapsedMs[i] = (m_clock() - m_slotStart[i]) * 1000.0;
  }
}

double EvalThresholds::GetSlotElapsedMs(int32_t slot) const {
  std::lock_guard<std::mutex> lock(m_slotMutex);
  return HasSlot(slot) ? m_slotElapsedMs[static_cast<size_t>(slot)] : 0.0;
}

// An empty clock puts the system clock back, so m_clock can be called without a check.
void EvalThresholds::SetClock(Clock clock) {
  std::lock_guard<std::mutex> lock(m_slotMutex);
  m_clock = clock ? std::move(clock) : Clock(SystemSeconds);
}

int32_t EffectiveMaxTracks(const EvalThresholds* eval, int32_t settingsMaxTracks) {
  return eval != nullptr && eval->IsRunning() ? EvalThresholds::GetMaxTracks() : settingsMaxTracks;
}

// ---- The sweep ----

namespace {

// The adaptive configuration of a loop: motion limited to the search ranges, the loop's
// granularity, a crop of 60 pixels, streaks up to 4 pixels and image shifts of half a pixel.
constexpr double kEvalMaxObjectStreak = 4.0;
constexpr double kEvalMinImageShift = 0.5;
constexpr int kEvalCropAmount = 60;

}  // namespace

double EvalThresholds::Now() const { return m_clock(); }

// Steps other than the first reach the engine through PostStep, which returns control to the main
// thread between the stages of a loop. Without a host every step is dropped.
void EvalThresholds::HandleStep(int step) {
  if (m_pHost == nullptr) return;
  switch (step) {
    case kEvalStepStart: return Start();
    case kEvalStepNextLoop: return NextLoop();
    case kEvalStepLoadCatalog: return m_pHost->LoadStarCatalog();
    case kEvalStepBeginTracking:
      ShowLoopProgress();
      return m_pHost->BeginTracking();
    default: return;
  }
}

// The running flag is raised before anything is checked, so each refusal below has to leave
// through EndEvaluation, which lowers it again.
void EvalThresholds::Start() {
  m_bRunning = true;
  m_bAbortRequested = false;
  EVAL_SLOT_INFO info;
  LoadEvalSlotInfo(info);
  LoadEvalThresholdsSlot(info.selectedSlot, m_settings);
  const std::vector<CImgData*> images = m_pHost->GetImages();
  if (images.empty() || images.front() == nullptr) {
    m_pHost->ShowError("EvalThresholds: First image is NULL");
    return EndEvaluation();
  }
  if (!images.front()->HasWCS()) {
    m_pHost->ShowError("EvalThresholds: First image must be plate solved");
    return EndEvaluation();
  }
  // A slot written by hand or by a plug-in may hold values the window refuses; a step of 0
  // would count loops forever.
  if (const std::optional<std::string> error = CheckEvalThresholdsRanges(m_settings)) {
    m_pHost->ShowError(*error);
    return EndEvaluation();
  }
  // The first RemoveTestTargets of the sweep then finds no records left from an earlier one.
  m_targets.clear();
  // With a catalogue to load, BeginSweep is called later with the outcome of the load. If the
  // catalogue settings cannot be read, the sweep still runs and records a magnitude of 0.
  if (m_settings.magMeasured != 0 && m_pHost->CanLoadStarCatalog()) {
    m_pHost->PostStep(kEvalStepLoadCatalog);
    return;
  }
  BeginSweep(false);
}

// Resets everything that carries over from loop to loop. m_settings must have passed the range
// check in Start, since the loop count and the iterator depend on its steps.
void EvalThresholds::BeginSweep(bool magnitudesPossible) {
  m_bMagnitudesPossible = magnitudesPossible;
  m_ranges = ComputeEvalSearchRanges(m_settings.injectedSpeed, m_settings.injectedPA);
  m_iter = EvalSweepStart(m_settings);
  m_loop = m_iter;
  m_dInjectedSpeed = m_settings.injectedSpeed;
  m_dInjectedPA = m_settings.injectedPA;
  m_dMagnitude = 0;
  // The -1 pair stands for no measurement yet and keeps ComputeMagnitudes from reusing a magnitude
  // in the first loop.
  m_dMagFwhm = -1;
  m_dMagSnr = -1;
  const int64_t loops = CountEvalLoops(m_settings);
  // The product of four value counts can exceed 32 bits: 300 values each give 8.1e9, which is held
  // at 2147483647. Only the displayed progress depends on this number; the iterator decides when
  // the sweep ends.
  m_nLoops = static_cast<int32_t>(std::min<int64_t>(loops, std::numeric_limits<int32_t>::max()));
  m_nLoopIndex = 0;
  m_results.clear();
  m_runInfo = EVAL_THRESHOLD_RUN{};
  m_runInfo.StartTime = static_cast<int64_t>(Now());
  m_runInfo.EndTime = m_runInfo.StartTime;
  m_runInfo.HasInfo = 1;
  StartLoop();
}

void EvalThresholds::StartLoop() {
  // The exchange tests and sets the flag in one operation, so of two simultaneous calls only one
  // queues a loop. The flag drops after RunLoop returns, on its failure paths too.
  if (m_bLoopBusy.exchange(true)) return;
  m_pHost->RunOnWorker([this] {
    RunLoop();
    m_bLoopBusy = false;
  });
}

// Built from m_loop, so injection, magnitude measurement and detection count all describe the same
// grid as long as m_loop is unchanged. It may move on only after OnTrackingComplete has counted
// the targets. Fields not set here stay zero, among them the grid offsets.
TEST_TARGET_SETTINGS EvalThresholds::MakeInjectionOptions() const {
  TEST_TARGET_SETTINGS options{};
  options.Spacing_X = kEvalTargetSpacing;
  options.Spacing_Y = kEvalTargetSpacing;
  options.Num_Tgts_X = kEvalTargetsPerSide;
  options.Num_Tgts_Y = kEvalTargetsPerSide;
  options.Target_SNR = m_loop.snr;
  options.Target_FWHM = m_loop.fwhm;
  options.Pixels_X = 100;
  options.Pixels_Y = 100;
  options.Speed = m_dInjectedSpeed;
  options.PA = m_dInjectedPA;
  options.Motion_Type = 0;
  options.Simulate_Streak = 0;
  options.Unit_Pixels_FWHM = m_settings.fwhmPixels;
  return options;
}

// The vectors are refreshed before the configuration and their count are read from the dialog
// object, and both go to the host together. GetSlotCount still holds the previous loop's count
// here, or the initial 3.
bool EvalThresholds::ConfigureLoopTracker(CImgData& reference) {
  CConfigTrackerAdaptiveDlg dlg;
  dlg.ConfigureAutomatically({m_pHost->GetMedianExposure(), kEvalMaxObjectStreak, kEvalMinImageShift, true,
                              m_loop.granularity, true, m_ranges.speedFrom, m_ranges.speedTo, true, m_ranges.paFrom,
                              m_ranges.paTo, true, kEvalCropAmount, true, GetSlotCount()});
  dlg.SetReferenceTimeMode(m_pHost->GetReferenceTimeMode());
  if (!dlg.RefreshVectors(reference, nullptr)) return false;
  TRACKER_CONFIG config{};
  dlg.FillTrackerConfig(config);
  m_pHost->SetTrackerConfig(config, dlg.GetVectorCount());
  // The slots must match the thread count of this configuration, because the Mark functions ignore
  // a slot beyond the count and its time would be missing from the total. At least one slot is
  // kept.
  ResetSlots(std::max(1, config.threadCount));
  return true;
}

// Works on the queue's thread and hands over to the main thread by posting a step. Every failure
// ends the whole evaluation, not just this loop.
void EvalThresholds::RunLoop() {
  EvalSweepHost& host = *m_pHost;
  host.SetProgressText("EvalThresholds: (1)");
  const std::vector<CImgData*> images = host.GetImages();
  const int count = static_cast<int>(images.size());
  if (count < kEvalMinImages && !host.AllowsFewImages()) {
    char text[96];
    std::snprintf(text, sizeof text, "EvalThresholds: A minimum of %i images are required", kEvalMinImages);
    host.ShowError(text);
    return EndEvaluation();
  }
  if (count < 1 || images.front() == nullptr) {
    host.ShowError("EvalThresholds: First image is NULL");
    return EndEvaluation();
  }
  CImgData& reference = *images.front();
  reference.AllocFrameTable(count);
  reference.StoreAsFrame(&reference, 0);
  for (int i = 1; i < count; ++i) {
    images[static_cast<size_t>(i)]->StoreAsFrame(&reference, i);
    // An abort noticed here ends as a failed run without the results window, whereas one noticed
    // in NextLoop still shows the loops completed so far.
    if (m_bAbortRequested || host.IsAbortRequested()) return EndEvaluation();
  }
  reference.ComputeMedianStack();
  // The threshold has 16 bits, and converting a double outside that range is undefined. A level of
  // 70000 becomes 65535 and a negative one 0.
  reference.SetThreshold(static_cast<uint16_t>(std::clamp(reference.GetLevelSigma3(), 0.0, 65535.0)));
  reference.SetMinThreshold(MinThresholdFromSensitivity(m_loop.sensitivity, &reference));
  reference.SetSensitivity(m_loop.sensitivity);
  host.SetProgressText("EvalThresholds: (2)");
  if (!ConfigureLoopTracker(reference)) {
    host.ShowError("EvalThresholds: Unable to configure the tracker");
    return EndEvaluation();
  }
  const auto status = [&host](const std::string& text) { host.SetProgressText(text); };
  host.SetProgressText("Removing previous test targets...");
  // m_targets carries the injected targets from one loop to the next. Removing them first keeps
  // the grids of different widths and SNRs from piling up in the images.
  RemoveTestTargets(images, &m_targets);
  host.SetProgressText("Injecting test targets...");
  if (!TestTarget(images, &m_targets, MakeInjectionOptions(), host.GetTargetSkyOptions(), status)) {
    host.ShowError("Unable to inject targets (error 71)");
    return EndEvaluation();
  }
  // The refresh comes after the injection has changed the images and before the magnitude
  // measurement and the search.
  if (GpuContext* context = reference.GetGlobalBuffer()) context->RefreshGlobalBuffer();
  ComputeMagnitudes();
  // Posted rather than called, because the search has to be started on the main thread.
  host.PostStep(kEvalStepBeginTracking);
}

// One remembered pair is enough, since sensitivity and granularity are the inner parameters and
// loops with equal targets follow each other. Two widths, two SNRs, five sensitivities and four
// granularities make 80 loops but only 4 successful measurements.
void EvalThresholds::ComputeMagnitudes() {
  EvalSweepHost& host = *m_pHost;
  if (m_settings.magMeasured == 0 || !m_bMagnitudesPossible) {
    m_dMagnitude = 0;
    return;
  }
  // Loops that differ only in sensitivity or granularity have the same targets.
  if (m_loop.fwhm == m_dMagFwhm && m_loop.snr == m_dMagSnr) return;
  host.SetProgressText("Computing magnitudes...");
  OBSERVATION_CONTEXT context;
  // Cleared before the context is requested, so a failure cannot report the magnitude of the
  // previous width and SNR.
  m_dMagnitude = 0;
  if (!host.GetObservationContext(context)) return;
  const std::vector<CImgData*> images = host.GetImages();
  m_dMagnitude = MeasureTargetMagnitude(images, MakeInjectionOptions(), context,
                                        [&host](const std::string& text) { host.SetProgressText(text); });
  // A failed measurement is not remembered, so the next loop with the same targets tries again.
  if (m_dMagnitude == 0) return;
  m_dMagFwhm = m_loop.fwhm;
  m_dMagSnr = m_loop.snr;
}

void EvalThresholds::ShowLoopProgress() {
  // The index counts the loops already finished, so the first loop shows 0 percent. Index 3 of 8
  // gives 37.5 percent in the text and 37 on the bar.
  const double percent = m_nLoops > 0 ? static_cast<double>(m_nLoopIndex) / m_nLoops * 100.0 : 0.0;
  char text[96];
  std::snprintf(text, sizeof text, "Processing [%i/%i]... %.1f%% complete", m_nLoopIndex, m_nLoops, percent);
  const std::string line = text;
  m_pHost->SetProgressWindow(&line, static_cast<int>(percent));
}

// Adds up work, not elapsed time: four slots searching side by side for 500 ms each give 2000 ms.
double EvalThresholds::SumSlotElapsedMs() const {
  std::lock_guard<std::mutex> lock(m_slotMutex);
  double sum = 0;
  for (double ms : m_slotElapsedMs) sum += ms;
  return sum;
}

// Uses m_loop and the slot times of the run that has just ended, so it must come before NextLoop
// changes them. A run stopped by an abort gets a result as well.
void EvalThresholds::OnTrackingComplete() {
  EvalSweepHost& host = *m_pHost;
  host.EndLoopRun();
  const std::vector<CImgData*> images = host.GetImages();
  if (images.empty() || images.front() == nullptr) {
    // Nothing left to inject into: the sweep cannot go on.
    return FinishSweep();
  }
  const TrackList& tracks = host.GetTracks();
  INJECTION_STATS stats;
  const bool counted = ComputeInjectionStats(images, tracks, MakeInjectionOptions(), stats,
                                             [&host](const std::string& text) { host.SetProgressText(text); });
  EVAL_THRESHOLD_RESULT result{};
  result.FWHM = m_loop.fwhm;
  result.SNR = m_loop.snr;
  result.Mag = m_dMagnitude;
  result.FWHM_Pixels = m_settings.fwhmPixels;
  result.Mag_Measured = m_settings.magMeasured;
  result.Sensitivity = m_loop.sensitivity;
  result.Granularity = m_loop.granularity;
  // Every target with a track within 5 pixels counts, whatever grade the track has.
  result.PctDetected = counted ? stats.Found() : 0.0;
  result.TimeMs = SumSlotElapsedMs();
  result.NumTracks = static_cast<int32_t>(std::min<size_t>(tracks.size(), std::numeric_limits<int32_t>::max()));
  m_results.push_back(result);
  host.PostStep(kEvalStepNextLoop);
}

void EvalThresholds::NextLoop() {
  // A step still queued when the evaluation ended is dropped here.
  if (!m_bRunning) return;
  ++m_runInfo.Iterations;
  // When the last combination is done, m_iter wraps to the start values while m_loop keeps the
  // last combination. The loop just finished is counted above even if an abort stops the sweep
  // now.
  const bool more = AdvanceEvalIterator(m_iter, m_settings);
  if (more && !m_bAbortRequested) {
    m_loop = m_iter;
    ++m_nLoopIndex;
    StartLoop();
    return;
  }
  FinishSweep();
}

void EvalThresholds::FinishSweep() {
  // From here EffectiveMaxTracks returns the tracker settings' limit again.
  m_bRunning = false;
  m_bAbortRequested = false;
  m_runInfo.EndTime = static_cast<int64_t>(Now());
  m_pHost->ShowProgressWindow(false);
  m_pHost->ShowResultsWindow();
}

// Called on the main thread by Start and on the worker thread by RunLoop.
void EvalThresholds::EndEvaluation() {
  m_bRunning = false;
  m_bAbortRequested = false;
  // Before the first sweep has begun there is no run to close, and the record stays all zero.
  if (m_runInfo.HasInfo != 0) m_runInfo.EndTime = static_cast<int64_t>(Now());
  m_pHost->ShowProgressWindow(false);
  m_pHost->EndFailedRun();
}

double EvalThresholds::DefaultInjectedSpeed(double scale, double medianExposure) {
  // The motion of 1e12 seconds per pixel along x and one pixel per exposure along y.
  const double rx = 1e12, ry = medianExposure / kEvalPixelsPerExposure;
  // The x term is negligible, so the result is about scale * 60 / exposure: 1.5 arcseconds per
  // pixel and 30 s give 3 arcseconds per minute. The median exposure must be above 0.
  return std::sqrt(std::pow(1 / rx, 2) + std::pow(1 / ry, 2)) * 60 * scale;
}
