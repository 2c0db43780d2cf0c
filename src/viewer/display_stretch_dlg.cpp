// The asinh display stretch and its settings.
#include "viewer/display_stretch_dlg.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "core/settings_file.h"

// Maps pixel values to display values along an asinh curve between a black level taken from the
// image statistics and a white level taken from the settings. ComputeLevels turns the record into
// the white level, softening and normaliser; StretchMono and StretchRGB read those together with
// the record, so it has to run after a change of max or add. The window actions get this through
// FillWindow, which they call before they ask the viewer to redraw.
void SetDisplayStretchDefaults(SETTINGS_DISPLAY_STRETCH& settings) {
  std::memset(&settings, 0, sizeof settings);
  settings.hyperbolic = 1;
  settings.min = 1.0;
  settings.max = 1.0;
}

double StretchMinFromSlider(int position) { return position / 1000.0; }
double StretchMaxFromSlider(int position) { return position / 1000.0; }
// Position 1000 gives 0, position 0 gives -5 and position 2000 gives 5.
double StretchAddFromSlider(int position) { return (position / 1000.0 - 1.0) * 5.0; }
int SliderFromStretchMin(double min) { return static_cast<int>(std::lround(min * 1000.0)); }
int SliderFromStretchMax(double max) { return static_cast<int>(std::lround(max * 1000.0)); }
int SliderFromStretchAdd(double add) { return static_cast<int>(std::lround((add / 5.0 + 1.0) * 1000.0)); }

CDisplayStretchDlg::CDisplayStretchDlg() {
  SetDisplayStretchDefaults(m_settings);
  ComputeLevels();
}

void CDisplayStretchDlg::ComputeLevels() {
  // The fifth power spreads the control over many magnitudes: add 0 gives 100 * 3125 = 312500. At
  // add -5 both softening and normaliser are 0, and the stretch methods then take their linear
  // path instead of dividing 0 by 0.
  m_dSoftening = 100.0 * std::pow(m_settings.add + 5.0, 5);
  m_dNormaliser = std::asinh(m_dSoftening);
  // Max 1 gives 10000 and max 2 gives 640000. The even power would turn a negative max into a
  // positive level, hence the floor at 0.
  m_dWhite = 10000.0 * std::pow(std::max(0.0, m_settings.max), 6);
}

double CDisplayStretchDlg::Span(double black) const {
  const double span = m_dWhite - black;
  return span == 0 ? 1.0 : span;
}

bool CDisplayStretchDlg::StretchMono(double& value, double mean, double sigma) const {
  if (m_settings.hyperbolic != 1) return false;
  double lo = mean - 4 * sigma;
  const double hi = mean + 4 * sigma;
  // A sigma of 0 makes both ends equal; mean 1000 then gives lo 999, so black does not sit on the
  // mean itself.
  if (lo == hi && lo != 0) lo = hi - 1;
  const double black = lo * m_settings.min;
  const double x = (value - black) / Span(black);
  if (m_dSoftening != 0 && x != 0) {
    // The x factors cancel, leaving 255 * asinh(s * x) / asinh(s): x = 1 lands on 255, and the
    // test above keeps x = 0 out of the division.
    value = x * (std::asinh(m_dSoftening * x) / m_dNormaliser / x) * 255.0;
  } else {
    value = 255.0 * x;
  }
  return true;
}

void CDisplayStretchDlg::StretchRGB(double& r, double& g, double& b, double loR, double meanR, double loG,
                                    double meanG, double loB, double meanB, double cr, double cg,
                                    double cb) const {
  if (m_settings.hyperbolic != 1) return;
  double lo = loB;
  // The channel with the strictly highest mean supplies the black level; a tie for the highest
  // falls through to blue.
  if (meanR > meanG && meanR > meanB) {
    lo = loR;
  } else if (meanG > meanR && meanG > meanB) {
    lo = loG;
  }
  const double black = lo * m_settings.min;
  const double span = Span(black);
  double factor = 1.0;
  if (m_dSoftening != 0) {
    const double m = ((cr + cg + cb) / 3.0 - black) / span;
    // One factor, taken from the mean of the three channels, scales all of them, so their ratios
    // above black survive the stretch. At m = 0 it stays 1.
    if (m != 0) factor = std::asinh(m_dSoftening * m) / m_dNormaliser / m;
  }
  r = 255.0 * (cr - black) / span * factor;
  g = 255.0 * (cg - black) / span * factor;
  b = 255.0 * (cb - black) / span * factor;
}

bool CDisplayStretchDlg::LoadSettings() {
  SetDisplayStretchDefaults(m_settings);
  return ::LoadSettings(kDisplayStretchFile, kDisplayStretchVersion, m_settings);
}

bool CDisplayStretchDlg::SaveSettings() const {
  return ::SaveSettings(kDisplayStretchFile, kDisplayStretchVersion, m_settings);
}

void CDisplayStretchDlg::FillWindow() {
  // Runs before the window test, so the levels follow the record even with no window attached.
  ComputeLevels();
  if (!m_pWindow) return;
  m_pWindow->SetSliderPositions(SliderFromStretchMin(m_settings.min), SliderFromStretchMax(m_settings.max),
                                SliderFromStretchAdd(m_settings.add));
  char texts[3][32];
  std::snprintf(texts[0], sizeof texts[0], "%.3f", m_settings.min);
  std::snprintf(texts[1], sizeof texts[1], "%.3f", m_settings.max);
  std::snprintf(texts[2], sizeof texts[2], "%.3f", m_settings.add);
  m_pWindow->SetValueTexts(texts[0], texts[1], texts[2]);
  m_pWindow->SetHyperbolicCheck(m_settings.hyperbolic == 1);
}

void CDisplayStretchDlg::InitWindow() { FillWindow(); }

void CDisplayStretchDlg::OnHyperbolic() {
  m_settings.hyperbolic = m_settings.hyperbolic == 1 ? 0 : 1;
  if (!m_pWindow) return;
  m_pWindow->SetHyperbolicCheck(m_settings.hyperbolic == 1);
  m_pWindow->RefreshImgViewer();
}

void CDisplayStretchDlg::OnSlidersChanged(int minPosition, int maxPosition, int addPosition) {
  m_settings.min = StretchMinFromSlider(minPosition);
  m_settings.max = StretchMaxFromSlider(maxPosition);
  m_settings.add = StretchAddFromSlider(addPosition);
  FillWindow();
  if (m_pWindow) m_pWindow->RefreshImgViewer();
}

void CDisplayStretchDlg::OnLoad() {
  LoadSettings();
  FillWindow();
  if (m_pWindow) m_pWindow->RefreshImgViewer();
}
