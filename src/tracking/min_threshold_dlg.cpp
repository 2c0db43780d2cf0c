// The minimum-threshold window's logic.
#include "tracking/min_threshold_dlg.h"

#include <algorithm>
#include <cstdio>

#include "image/image_sampling.h"

namespace {

constexpr int kBackgroundSamples = 262144;

int PresetOfSensitivity(int sensitivity) {
  if (sensitivity >= 76) return 0;
  if (sensitivity < 26) return 2;
  return 1;
}

int PresetOfSlider(int value) {
  if (value < 25) return 0;
  if (value < 75) return 1;
  return 2;
}

}  // namespace

CMinThresholdDlg::CMinThresholdDlg() : m_curve(static_cast<size_t>(kThresholdCurveLevels), 0) {
  ResetSettingsMinThreshold(m_settings);
}

void CMinThresholdDlg::HandleMessage(int, int64_t, int64_t) {}

void CMinThresholdDlg::OnLoad(CImgData* firstImage, const RandomSource& random) {
  LoadSettingsMinThreshold(m_settings);
  m_settings.preset = PresetOfSensitivity(m_settings.sensitivity);
  const ThresholdCurveSource source = ThresholdCurveSourceOf(firstImage);
  ThresholdCurve curve = MeasureThresholdCurve(source, m_curveLevels, random);
  m_curve = std::move(curve.counts);
  m_sampleCount = curve.sampleCount;
  m_background = 0;
  if (source.median != nullptr) {
    double atFraction = 0, p75 = 0;
    SampleImagePercentiles(source.median, source.width, source.height, kBackgroundSamples, &atFraction, &m_background,
                           0.5, &p75, random);
  }
  UpdateMinThreshold();
}

void CMinThresholdDlg::OnSlider(double value) {
  const int v = static_cast<int>(std::clamp(value, 0.0, 100.0));
  m_settings.sensitivity = 100 - v;
  m_settings.preset = PresetOfSlider(v);
  UpdateMinThreshold();
}

void CMinThresholdDlg::OnSliderReset() { OnSlider(50); }

void CMinThresholdDlg::OnPreset(int box) {
  static constexpr int kSensitivity[3] = {80, 50, 0};
  if (box < 1 || box > 3) return;
  m_settings.preset = box - 1;
  m_settings.sensitivity = kSensitivity[box - 1];
  UpdateMinThreshold();
}

bool CMinThresholdDlg::OnOK() {
  UpdateMinThreshold();
  return SaveSettingsMinThreshold(m_settings);
}

std::string CMinThresholdDlg::GetSensitivityText() const {
  char text[32];
  std::snprintf(text, sizeof text, "Sensitivity: %i%%", m_settings.sensitivity);
  return text;
}

double CMinThresholdDlg::GetShare(int level) const {
  if (level < 0 || level >= static_cast<int>(m_curve.size())) return 0;
  return 100.0 * m_curve[static_cast<size_t>(level)] / std::max(m_curve[0], 1);
}

void CMinThresholdDlg::UpdateMinThreshold() {
  m_settings.minThreshold =
      ComputeMinThreshold(m_settings.sensitivity, m_curve.data(), static_cast<int>(m_curve.size()));
}
