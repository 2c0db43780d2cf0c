// CEvalThresholdsDlg: the logic of the threshold-evaluation settings window. It keeps the slot
// information and the settings of the fields, formats them for the fields, reads the fields back
// with their range checks, and loads and saves the five slots.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/wnd.h"
#include "tracking/settings_eval_thresholds.h"

class CEvalThresholdsDlg : public CWnd {
 public:
  // The fields in reading order: FWHM start, stop, step, SNR start, stop, step, sensitivity
  // start, stop, step, granularity start, stop, step, injected speed, injected PA.
  using FieldTexts = std::array<std::string, 14>;

  CEvalThresholdsDlg();
  void HandleMessage(int code, int64_t wParam, int64_t lParam) override;

  // The slot information, the defaults with the given speed and angle 50, then the selected
  // slot; the injected speed and angle are the defaults whatever the slot held.
  void Init(double defaultSpeed);

  // The values of the fields: speed and angle "%.2f", widths and SNRs "%f", the rest "%i".
  FieldTexts GetFieldTexts() const;
  // "Slot k [label]" for slot 0..4.
  std::string GetSlotTitle(int slot) const;
  std::string GetSlotLabel() const;
  int GetSelectedSlot() const { return m_info.selectedSlot; }
  const SETTINGS_EVAL_THRESHOLDS& GetSettings() const { return m_settings; }
  const EVAL_SLOT_INFO& GetSlotInfo() const { return m_info; }

  // Reads the fields in order into the settings; the first value outside its range (or not a
  // number) stops with its message shown, leaving the values read up to it; false then.
  bool ControlsToSettings(const FieldTexts& texts);

  void OnFWHMInArcseconds() { m_settings.fwhmPixels = 0; }
  void OnFWHMInPixels() { m_settings.fwhmPixels = 1; }
  void OnMagnitudes() { m_settings.magMeasured = m_settings.magMeasured ? 0 : 1; }
  // Selects the slot (0..4) without loading it.
  void OnSelectSlot(int slot);
  // Loads the selected slot; false (with the message shown) when it is missing or foreign.
  bool OnLoad();
  // Reads the fields, stores the label in the selected slot and saves the slot and the slot
  // information; false when a field is refused.
  bool OnSave(const FieldTexts& texts, const std::string& label);
  // Reads the fields and saves the selected slot and the slot information, ready for the run;
  // false when a field is refused.
  bool OnStart(const FieldTexts& texts);

 private:
  EVAL_SLOT_INFO m_info{};
  SETTINGS_EVAL_THRESHOLDS m_settings{};
  double m_dDefaultSpeed = 0;
  double m_dDefaultPA = kDefaultInjectedPA;
};
