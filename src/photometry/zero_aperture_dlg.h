// CZeroApertureDlg, the logic of the zero-aperture run: one observation at the image viewer's
// position for every whole aperture radius of a range, each measured with a default aperture
// record of that radius (and a centroid box of twice it). Main thread.
#pragma once

#include <cstdint>

#include "core/wnd.h"
#include "photometry/zero_aperture_host.h"
#include "photometry/zero_aperture_settings.h"

class CZeroApertureDlg : public CWnd {
 public:
  explicit CZeroApertureDlg(ZeroApertureHost* host) : m_pHost(host) {}
  void HandleMessage(int /*code*/, int64_t /*wParam*/, int64_t /*lParam*/) override {}

  // Reads the settings file (defaults when missing or foreign).
  void LoadSettings();
  const SETTINGS_ZERO_APERTURE& GetSettings() const { return m_settings; }

  // Checks the range (an "Error" message and false when it is refused), saves it and, with an
  // image viewer open, runs it; the live aperture record and the override are put back after.
  bool OnCreate(int minRadius, int maxRadius);

 private:
  ZeroApertureHost* m_pHost;
  SETTINGS_ZERO_APERTURE m_settings{};
};
