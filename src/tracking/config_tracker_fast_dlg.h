// CConfigTrackerFastDlg: the logic of the modal Z.A.Z.O. settings window shown before an
// interactive Z.A.Z.O. run: the speed and position-angle windows, the preset and whether the
// settings file is kept per observatory profile. OK saves the settings.
#pragma once

#include <cstdint>
#include <string>

#include "core/wnd.h"
#include "tracking/settings_fast_tracker.h"

class CConfigTrackerFastDlg : public CWnd {
 public:
  CConfigTrackerFastDlg();
  void HandleMessage(int, int64_t, int64_t) override {}

  // Reads the per-observatory flag and the settings file.
  void OnLoad();

  const SETTINGS_FAST_TRACKER& GetSettings() const { return m_settings; }
  bool IsPerObservatory() const { return m_perObservatory != 0; }

  // "%.2f" of the speeds, "%.1f" of the angles.
  std::string GetSpeedStartText() const;
  std::string GetSpeedStopText() const;
  std::string GetPAStartText() const;
  std::string GetPAStopText() const;

  void OnLimitSpeed() { m_settings.limitSpeed = m_settings.limitSpeed ? 0 : 1; }
  void OnLimitPA() { m_settings.limitPA = m_settings.limitPA ? 0 : 1; }
  void OnStandard();
  void OnMaximum();
  // Toggles the per-observatory flag and writes it at once.
  void OnMakeUnique();
  // OK: the four texts as numbers (a text without a number gives 0), then the settings saved;
  // false when the file could not be written.
  bool OnOK(const std::string& speedStart, const std::string& speedStop, const std::string& paStart,
            const std::string& paStop);

 private:
  SETTINGS_FAST_TRACKER m_settings{};
  uint8_t m_perObservatory = 0;
};
