// CExportSimpleDlg, the logic of the three-column export's options window: separator, kind of
// time and the two magnitude options, saved and handed to the photometry window's export on OK.
#pragma once

#include <cstdint>

#include "core/wnd.h"
#include "lightcurve/lightcurve_forms_host.h"
#include "lightcurve/settings_export_simple.h"

class CExportSimpleDlg : public CWnd {
 public:
  // Reads the settings file.
  explicit CExportSimpleDlg(LightcurveFormsHost& host);
  void HandleMessage(int code, int64_t wParam, int64_t lParam) override;

  const SETTINGS_EXPORT_SIMPLE& Settings() const { return m_settings; }
  void SetSeparator(int32_t separator) { m_settings.separator = separator; }
  void SetTimeKind(int32_t timeKind) { m_settings.timeKind = timeKind; }
  void ToggleApplyOffsets() { m_settings.applyOffsets = m_settings.applyOffsets ? 0 : 1; }
  void ToggleUseNormalized() { m_settings.useNormalized = m_settings.useNormalized ? 0 : 1; }

  // With the photometry window open: saves the settings, runs its export and returns true (the
  // window then closes through the photometry window); false without it.
  bool OnOK();
  // Whether the window closes: only while the photometry window is open.
  bool OnCancel();

 private:
  LightcurveFormsHost& m_host;
  SETTINGS_EXPORT_SIMPLE m_settings;
};
