// EvalThresholds: the controller's one threshold-evaluation engine. A sweep injects a 10 x 10 grid
// of synthetic moving targets into the loaded, plate-solved images for every combination of target
// width, target SNR, sensitivity and granularity, runs a synthetic-tracker search narrowed to the
// targets' motion and records how many targets a track was found for. The sweep runs as a chain of
// MSG_EVAL_THRESHOLDS_STEP steps on the main thread (100 start, 200 next loop, 300 load the star
// catalogue, 400 start the loop's search); each loop is prepared on a worker queue. The tracker
// reads the run state: whether a sweep runs, whether a loop is being prepared, the abort request,
// the timing of the search's job slots and the track limit of track reduction during a sweep.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "tracking/eval_threshold_records.h"
#include "tracking/eval_threshold_sweep.h"
#include "tracking/settings_eval_thresholds.h"
#include "tracking/test_target.h"
#include "tracking/test_target_settings.h"

class CImgData;
class EvalSweepHost;

// Steps of MSG_EVAL_THRESHOLDS_STEP.
constexpr int kEvalStepStart = 100;
constexpr int kEvalStepNextLoop = 200;
constexpr int kEvalStepLoadCatalog = 300;
constexpr int kEvalStepBeginTracking = 400;
// Targets per loop: a grid of 10 x 10, 30 pixels apart.
constexpr int kEvalTargetsPerSide = 10;
constexpr int kEvalTargetSpacing = 30;
// Fewest images a sweep needs unless the tracker settings allow fewer.
constexpr int kEvalMinImages = 11;
// The default injected speed moves a target this many pixels per exposure.
constexpr double kEvalPixelsPerExposure = 1.0;

class EvalThresholds {
 public:
  // Seconds from the system clock, with fraction.
  using Clock = std::function<double()>;

  // Not running, no loop busy, no abort, 3 slots without timing arrays, the default sweep
  // settings (speed 0). abortRun, when given,
  // stops the run of the program that owns the engine; without it an abort request reaches only
  // this engine.
  explicit EvalThresholds(std::function<void()> abortRun = {});
  EvalThresholds(const EvalThresholds&) = delete;
  EvalThresholds& operator=(const EvalThresholds&) = delete;

  bool IsRunning() const { return m_bRunning; }
  void SetRunning(bool running) { m_bRunning = running; }
  // A loop is being prepared on a worker queue; the controller refuses other work meanwhile.
  bool IsLoopBusy() const { return m_bLoopBusy; }
  void SetLoopBusy(bool busy) { m_bLoopBusy = busy; }
  bool IsAbortRequested() const { return m_bAbortRequested; }
  // Sets the abort flag; a request (true) also calls abortRun.
  void RequestAbort(bool value);

  // The most tracks that track reduction keeps while a sweep runs.
  static constexpr int32_t GetMaxTracks() { return 1000; }

  // Every loop of a sweep: the job-slot count of its configuration, with zeroed timing arrays.
  void ResetSlots(int32_t count);
  int32_t GetSlotCount() const;
  // Called by job slot `slot` of the search when it starts and ends; nothing unless a sweep runs
  // and 0 <= slot < slot count. Safe from several worker threads at once.
  void MarkSlotStart(int32_t slot);
  void MarkSlotEnd(int32_t slot);
  // The slot's elapsed milliseconds of its last search; 0 outside the slots.
  double GetSlotElapsedMs(int32_t slot) const;

  // Replaces the system clock (seconds); for tests.
  void SetClock(Clock clock);

  // The sweep. The host (not owned) must be set before step 100 and outlive the engine's use.
  void SetSweepHost(EvalSweepHost* host) { m_pHost = host; }
  // MSG_EVAL_THRESHOLDS_STEP on the main thread; other steps are ignored.
  void HandleStep(int step);
  // Step 100: reads the selected slot, checks the first image and the settings, then loads the
  // star catalogue first (magnitudes asked for) or begins the sweep.
  void Start();
  // Ranges, iterator, loop count and run information, then the first loop.
  void BeginSweep(bool magnitudesPossible);
  // Prepares the loop on the worker queue unless a loop is already being prepared.
  void StartLoop();
  // One loop's preparation: frame table, thresholds, tracker configuration, injection; then step
  // 400. Runs on the worker queue.
  void RunLoop();
  // Step 400's first half: the progress window shows the loop.
  void ShowLoopProgress();
  // The loop's tracker run has made and reduced its tracks (or stopped after an abort): counts
  // the targets found, appends the result and posts step 200. Main thread.
  void OnTrackingComplete();
  // Step 200: the next combination, or the end of the sweep with the results window.
  void NextLoop();
  // The default injected speed of the settings window: an object moving kEvalPixelsPerExposure
  // pixels per median exposure on a plate of `scale` arcseconds per pixel, arcseconds per minute.
  static double DefaultInjectedSpeed(double scale, double medianExposure);

  // The settings, loops and results of the sweep; read them on the main thread.
  const SETTINGS_EVAL_THRESHOLDS& GetSettings() const { return m_settings; }
  const EVAL_THRESHOLD_RUN& GetRunInfo() const { return m_runInfo; }
  const std::vector<EVAL_THRESHOLD_RESULT>& GetResults() const { return m_results; }
  int32_t GetLoopCount() const { return m_nLoops; }
  int32_t GetLoopIndex() const { return m_nLoopIndex; }
  const EvalSearchRanges& GetSearchRanges() const { return m_ranges; }
  const EvalThresholdIterator& GetLoopParameters() const { return m_loop; }
  // The injection options of the current loop.
  TEST_TARGET_SETTINGS MakeInjectionOptions() const;

 private:
  bool HasSlot(int32_t slot) const;  // under m_slotMutex
  // An evaluation that cannot go on: running and abort cleared, the run ended as failed.
  void EndEvaluation();
  // The sweep is complete or aborted: the run information closed, the windows switched.
  void FinishSweep();
  // The adaptive tracker configuration of the loop; false when it cannot be made.
  bool ConfigureLoopTracker(CImgData& reference);
  double SumSlotElapsedMs() const;
  // The targets' median magnitude when the sweep measures magnitudes and the catalogue loaded;
  // measured once per target width and SNR.
  void ComputeMagnitudes();
  double Now() const;

  EvalSweepHost* m_pHost = nullptr;
  SETTINGS_EVAL_THRESHOLDS m_settings{};
  EvalThresholdIterator m_iter;
  EvalThresholdIterator m_loop;
  double m_dInjectedSpeed = 0;
  double m_dInjectedPA = 0;
  EvalSearchRanges m_ranges;
  int32_t m_nLoops = 0;
  int32_t m_nLoopIndex = 0;
  double m_dMagnitude = 0;
  double m_dMagFwhm = -1;
  double m_dMagSnr = -1;
  bool m_bMagnitudesPossible = false;
  TEST_TARGET_LIST m_targets;
  EVAL_THRESHOLD_RUN m_runInfo{};
  std::vector<EVAL_THRESHOLD_RESULT> m_results;

  std::function<void()> m_abortRun;
  std::atomic<bool> m_bRunning{false};
  std::atomic<bool> m_bLoopBusy{false};
  std::atomic<bool> m_bAbortRequested{false};
  Clock m_clock;
  mutable std::mutex m_slotMutex;  // guards the slot count and both timing arrays
  int32_t m_nSlots = 3;
  std::vector<double> m_slotStart;      // seconds
  std::vector<double> m_slotElapsedMs;  // milliseconds
};

// The track limit of track reduction: the engine's while a sweep runs, else the tracker settings'.
int32_t EffectiveMaxTracks(const EvalThresholds* eval, int32_t settingsMaxTracks);
