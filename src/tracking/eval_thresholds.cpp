// Run state and job-slot timing of the threshold-evaluation engine.
#include "tracking/eval_thresholds.h"

#include <chrono>
#include <utility>

namespace {

double SystemSeconds() {
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

EvalThresholds::EvalThresholds(std::function<void()> abortRun)
    : m_abortRun(std::move(abortRun)), m_clock(SystemSeconds) {}

void EvalThresholds::RequestAbort(bool value) {
  m_bAbortRequested = value;
  if (value && m_abortRun) m_abortRun();
}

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
    m_slotElapsedMs[i] = (m_clock() - m_slotStart[i]) * 1000.0;
  }
}

double EvalThresholds::GetSlotElapsedMs(int32_t slot) const {
  std::lock_guard<std::mutex> lock(m_slotMutex);
  return HasSlot(slot) ? m_slotElapsedMs[static_cast<size_t>(slot)] : 0.0;
}

void EvalThresholds::SetClock(Clock clock) {
  std::lock_guard<std::mutex> lock(m_slotMutex);
  m_clock = clock ? std::move(clock) : Clock(SystemSeconds);
}

int32_t EffectiveMaxTracks(const EvalThresholds* eval, int32_t settingsMaxTracks) {
  return eval != nullptr && eval->IsRunning() ? EvalThresholds::GetMaxTracks() : settingsMaxTracks;
}
