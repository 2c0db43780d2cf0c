// CObjectProfileDlg, the logic of the object profile window: the 50 x 50 cut-out round the object
// the image viewer measured, its centroid, peak, noise bounds and Gaussian sigma, the table of the
// measurement, the settings with the refresh timer, and the drawing of the radial profile. Main
// thread.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/wnd.h"
#include "image/aperture_photometry.h"
#include "photometry/object_profile_host.h"
#include "photometry/object_profile_settings.h"
#include "platform/main_thread.h"

class CDC;

constexpr int kObjProfileCutout = 50;

class CObjectProfileDlg : public CWnd {
 public:
  explicit CObjectProfileDlg(ObjectProfileHost* host) : m_pHost(host) {}
  void HandleMessage(int /*code*/, int64_t /*wParam*/, int64_t /*lParam*/) override {}
  void SetView(ObjectProfileView* view) { m_pView = view; }

  void LoadSettings();
  const SETTINGS_OBJ_PROFILE& GetSettings() const { return m_settings; }
  // Menu changes: each writes the file and asks for a new measurement; a refresh-mode change
  // restarts the timer first.
  void SetRefreshMode(int mode);
  void ToggleOverlayApertures();
  void ToggleHalfGaussian();
  void SetZoom(int zoom);

  // The timer of the refresh mode (none for manual); every tick asks for a measurement.
  void StartRefreshTimer();
  void StopRefreshTimer() { m_timer.Stop(); }
  bool IsRefreshTimerActive() const { return m_timer.IsActive(); }
  // Seconds between ticks; 0 for manual.
  double RefreshInterval() const;
  void RequestMeasurement() { m_pHost->RequestMeasurement(); }

  // A measurement from the image viewer: the pixels of the displayed plane, their size, the target
  // aperture's result at the object, the centroid (pixel-centre convention) and the fitted sigma.
  void SetProfile(const uint16_t* pixels, int width, int height, const APERTURE_RESULT& result, double x, double y,
                  double sigma);
  // Redraws the window's view.
  void Refresh();

  const std::vector<std::pair<std::string, std::string>>& Rows() const { return m_rows; }
  uint16_t CutoutPixel(int column, int row) const { return m_cutout[row * kObjProfileCutout + column]; }
  double GetSigma() const { return m_sigma; }

  // Draws the profile into a view of w x h pixels.
  void Draw(CDC& dc, int w, int h);

 private:
  ObjectProfileHost* m_pHost;
  ObjectProfileView* m_pView = nullptr;
  bool m_bTableLoaded = false;
  SETTINGS_OBJ_PROFILE m_settings{};
  double m_centerX = 0, m_centerY = 0;  // sub-pixel centre in cut-out coordinates
  double m_peak = 0;
  double m_lower = 0, m_upper = 0;  // noise bounds
  std::array<uint16_t, kObjProfileCutout * kObjProfileCutout> m_cutout{};
  double m_sigma = 1.0;
  bool m_bHasProfile = false;
  std::vector<std::pair<std::string, std::string>> m_rows;
  platform::Timer m_timer;

  void SettingsChanged();
};
