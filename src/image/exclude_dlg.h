// CExcludeDlg, the logic of the frame-exclusion window: it holds the SETTINGS_EXCLUDE being edited,
// checks the typed stride and saves the record. The image list applies the saved rule afterwards.
#pragma once

#include <cstdint>
#include <string>

#include "core/wnd.h"
#include "image/settings_exclude.h"

class CExcludeDlg : public CWnd {
 public:
  CExcludeDlg() { ResetExcludeSettings(m_settings); }

  void HandleMessage(int, int64_t, int64_t) override {}

  // The record reset to the defaults, then read from the file.
  void LoadSettings() { ReadExcludeSettings(m_settings); }
  SETTINGS_EXCLUDE& Settings() { return m_settings; }
  void SetMode(int32_t mode) { m_settings.mode = mode; }

  // The OK step with the two fields' values: a stride outside 1..10000 shows "Stride must be
  // between 1 and 10000" and returns false with nothing saved; otherwise the record is saved and
  // true returned (a failed save is not reported).
  bool Accept(int32_t stride, double interval);

 private:
  SETTINGS_EXCLUDE m_settings;
};
