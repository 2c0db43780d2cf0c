// EvalThresholds: the controller's one threshold-evaluation engine. This is the share of its state
// that the tracker reads and writes while a sweep runs: whether a sweep runs, whether a loop is
// being prepared, the abort request, the timing of the search's job slots and the track limit of
// track reduction during a sweep.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

class EvalThresholds {
 public:
  // Seconds from the system clock, with fraction.
  using Clock = std::function<double()>;

  // Not running, no loop busy, no abort, 3 slots without timing arrays. abortRun, when given,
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

 private:
  bool HasSlot(int32_t slot) const;  // under m_slotMutex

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
