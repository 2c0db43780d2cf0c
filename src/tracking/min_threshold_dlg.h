// CMinThresholdDlg: the logic of the minimum-threshold window shown before an interactive tracker
// run. It keeps the sensitivity, its preset box and the threshold index that the curve of the
// loaded set gives for it, and saves them when the user confirms.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/wnd.h"
#include "image/random_source.h"
#include "tracking/min_threshold.h"
#include "tracking/settings_min_threshold.h"

class CImgData;

class CMinThresholdDlg : public CWnd {
 public:
  CMinThresholdDlg();
  void HandleMessage(int code, int64_t wParam, int64_t lParam) override;

  // Loads the settings, sets the preset from the sensitivity (0 from 76 up, 2 below 26, else 1),
  // measures the curve and background of the image's set (an empty curve without an image) and
  // computes the threshold index.
  void OnLoad(CImgData* firstImage, const RandomSource& random = ProcessRandom());
  // The slider runs from 0 to 100 and shows 100 - sensitivity.
  int GetSliderValue() const { return 100 - m_settings.sensitivity; }
  // A slider move: sensitivity 100 - value, preset 0 below 25, 1 below 75, else 2.
  void OnSlider(double value);
  // A double click on the slider: back to sensitivity 50.
  void OnSliderReset();
  // Preset box k (1..3): sensitivity 80, 50 or 0.
  void OnPreset(int box);
  // OK: computes the index and saves the settings; false when the file could not be written.
  bool OnOK();

  int GetSensitivity() const { return m_settings.sensitivity; }
  int GetMinThreshold() const { return m_settings.minThreshold; }
  int GetPreset() const { return m_settings.preset; }
  // "Sensitivity: %i%%" of the sensitivity.
  std::string GetSensitivityText() const;
  const std::vector<int32_t>& GetCurve() const { return m_curve; }
  double GetSampleCount() const { return m_sampleCount; }
  double GetBackground() const { return m_background; }
  // The share of a level in percent: 100 x c[level] / max(c[0], 1); 0 outside the curve.
  double GetShare(int level) const;
  // "Bkgnd=%.0f\r\nPct=%.1f\r\nMT=%i": background, share of the chosen level and the index.
  std::string GetLegendText() const;

  // Draws the curve on the current drawing context of a width x height view: the background
  // (dark or light) outlined in black, one black bar per level as high as its share, the chosen
  // level as a full-height red bar, and the legend in the top right corner.
  void DrawView(int width, int height, bool dark) const;

 private:
  void UpdateMinThreshold();

  SETTINGS_MIN_THRESHOLD m_settings{};
  double m_sampleCount = 0;
  std::vector<int32_t> m_curve;
  int32_t m_curveLevels = kThresholdCurveLevels;
  double m_background = 0;
};
