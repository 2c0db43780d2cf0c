// The logic of the colour calibration window: the colour balance record, the window's sliders,
// texts and switches kept in step with it, two slots on disk, and the two colour operations the
// image viewer applies to each colour pixel while the window is open.
#pragma once

#include <cstdint>

#include "core/wnd.h"
#include "processing/color_calibration_host.h"
#include "processing/color_calibration_view.h"
#include "processing/settings_color_calibration.h"

class CColorCalibrationDlg : public CWnd {
 public:
  // view and host (not owned) may be null. The record starts from the defaults; nothing is read.
  CColorCalibrationDlg(ColorCalibrationView* view, ColorCalibrationHost* host);

  void HandleMessage(int, int64_t, int64_t) override {}

  void OnInitDialog() { FillControls(); }
  // Sliders from the record (value x 1000), then ReadSliders, then the switches.
  void FillControls();
  // Every slider position / 1000 into the record, and the ten texts ("%.3f").
  void ReadSliders();
  void UpdateChecks();
  // A slider moved: ReadSliders and a redraw of the viewer.
  void OnSliderMoved();
  void OnTopEndToggled();
  void OnMultiplyToggled();
  void OnAddToggled();
  void ResetAll();
  // Writes the record to slot 1 or 2; a failed write is passed over.
  void SaveSlot(int slot);
  // The defaults, then the slot's record when its file is there with version 0x1FFFF; then the
  // controls and a redraw.
  void LoadSlot(int slot);

  // On the channel values before the display stretch, with the white level: when top-end balance
  // is on and a channel is above (10 x intensity)^2 x white, the channel strictly below both others
  // moves toward their mean by its amount. Any thread; reads the record only.
  void ApplyTopEndBalance(double& r, double& g, double& b, double white) const;
  // On the stretched 0..255 values: with m = (r + g + b) / 765, multiply each by its factor x m,
  // then add its addend x m x 255. Clamping is the caller's. Any thread; reads the record only.
  void ApplyMultiplyAdd(double& r, double& g, double& b) const;

  const SETTINGS_COLOR_CALIBRATION& GetSettings() const { return m_settings; }

 private:
  void Refresh();

  SETTINGS_COLOR_CALIBRATION m_settings;
  ColorCalibrationView* m_pView = nullptr;
  ColorCalibrationHost* m_pHost = nullptr;
};
