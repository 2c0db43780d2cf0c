// Colour calibration window logic and its colour operations.
#include "processing/color_calibration_dlg.h"

#include <cmath>
#include <cstdio>

namespace {

// The record's values in slider order.
std::array<double*, kColorSliderCount> SliderValues(SETTINGS_COLOR_CALIBRATION& s) {
  // These are pointers into the record, so writing through them changes it. The order must follow
  // the ColorSlider enum, because positions and texts are matched to the values by index alone.
  return {&s.intensity, &s.topR, &s.topG, &s.topB, &s.mulR, &s.mulG, &s.mulB, &s.addR, &s.addG, &s.addB};
}

}  // namespace

CColorCalibrationDlg::CColorCalibrationDlg(ColorCalibrationView* view, ColorCalibrationHost* host)
    : m_pView(view), m_pHost(host) {
  InitColorCalibrationSettings(&m_settings);
}

void CColorCalibrationDlg::FillControls() {
  if (m_pView) {
    ColorSliderPositions positions{};
    const auto values = SliderValues(m_settings);
    // Rounded and not truncated, since a product can land just below the whole number: 1.005 *
    // 1000 is 1004.999... in doubles and must give position 1005.
    for (int i = 0; i < kColorSliderCount; ++i) positions[i] = static_cast<int>(std::lround(*values[i] * 1000));
    m_pView->SetSliderPositions(positions);
  }
  // Reading the sliders back puts into the record what the controls really hold, in steps of a
  // thousandth: 0.1234 becomes position 123 and then 0.123. Without a view the record keeps its
  // full precision.
  ReadSliders();
  UpdateChecks();
}

void CColorCalibrationDlg::ReadSliders() {
  if (!m_pView) return;
  const ColorSliderPositions positions = m_pView->GetSliderPositions();
  const auto values = SliderValues(m_settings);
  ColorSliderTexts texts;
  for (int i = 0; i < kColorSliderCount; ++i) {
    *values[i] = positions[i] / 1000.0;
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", *values[i]);
    texts[i] = text;
  }
  m_pView->SetValueTexts(texts);
}

void CColorCalibrationDlg::UpdateChecks() {
  if (m_pView) m_pView->SetChecks(m_settings.topEndOn != 0, m_settings.multiplyOn != 0, m_settings.addOn != 0);
}

void CColorCalibrationDlg::Refresh() {
  if (m_pHost) m_pHost->RefreshImgViewer();
}

void CColorCalibrationDlg::OnSliderMoved() {
  ReadSliders();
  Refresh();
}

void CColorCalibrationDlg::OnTopEndToggled() {
  m_settings.topEndOn = m_settings.topEndOn ? 0 : 1;
  UpdateChecks();
  Refresh();
}

void CColorCalibrationDlg::OnMultiplyToggled() {
  m_settings.multiplyOn = m_settings.multiplyOn ? 0 : 1;
  UpdateChecks();
  Refresh();
}

void CColorCalibrationDlg::OnAddToggled() {
  m_settings.addOn = m_settings.addOn ? 0 : 1;
  UpdateChecks();
  Refresh();
}

void CColorCalibrationDlg::ResetAll() {
  InitColorCalibrationSettings(&m_settings);
  FillControls();
  Refresh();
}

void CColorCalibrationDlg::SaveSlot(int slot) { SaveColorCalibrationSlot(slot, m_settings); }

void CColorCalibrationDlg::LoadSlot(int slot) {
  InitColorCalibrationSettings(&m_settings);
  ReadColorCalibrationSlot(slot, &m_settings);
  FillControls();
  Refresh();
}

void CColorCalibrationDlg::ApplyTopEndBalance(double& r, double& g, double& b, double white) const {
  if (!m_settings.topEndOn) return;
  const double scaled = 10 * m_settings.intensity;
  // The intensity acts as a square: 0.05 gives 0.5 * 0.5 = a quarter of the white level, and 0.1
  // gives the white level itself.
  const double threshold = scaled * scaled * white;
  if (!(r > threshold || g > threshold || b > threshold)) return;
  const double r0 = r, g0 = g, b0 = b;
  // The comparisons are strict, so at most one channel moves and a tie for the lowest moves none.
  // With r, g, b = 100, 200, 300 and topR = 0.5, r becomes 0.5 * 100 + 0.5 * 500 / 2 = 175; an
  // amount of 0 changes nothing and 1 reaches the mean of the other two.
  if (r0 < g0 && r0 < b0) {
    r = (1 - m_settings.topR) * r0 + m_settings.topR * (g0 + b0) / 2;
  } else if (g0 < r0 && g0 < b0) {
    g = (1 - m_settings.topG) * g0 + m_settings.topG * (r0 + b0) / 2;
  } else if (b0 < r0 && b0 < g0) {
    b = (1 - m_settings.topB) * b0 + m_settings.topB * (r0 + g0) / 2;
  }
}

void CColorCalibrationDlg::ApplyMultiplyAdd(double& r, double& g, double& b) const {
  // Measured once, before the channels change, so both steps scale with the pixel's original
  // brightness. For a grey of 127.5, m is 0.5: a factor of 2 gives 127.5 * 2 * 0.5 = 127.5, and an
  // addend of 0.1 then adds 0.1 * 0.5 * 255 = 12.75, making 140.25.
  const double m = (r + g + b) / 3 / 255;
  if (m_settings.multiplyOn) {
    r *= m_settings.mulR * m;
    g *= m_settings.mulG * m;
    b *= m_settings.mulB * m;
  }
  if (m_settings.addOn) {
    r += m_settings.addR * m * 255;
    g += m_settings.addG * m * 255;
    b += m_settings.addB * m * 255;
  }
}
