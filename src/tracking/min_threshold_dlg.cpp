// The minimum-threshold window's logic.
#include "tracking/min_threshold_dlg.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "image/image_sampling.h"
#include "ui/cdc.h"
#include "ui/cdc_text.h"

namespace {

// Keeps sensitivity, preset and threshold index in step while the user works the controls, and
// draws the result. OnLoad measures the curve once; the slider, its reset and the preset boxes
// then change the settings and go through UpdateMinThreshold, which reads the stored curve without
// sampling again. The legend and DrawView show whatever the last update left. OnLoad has to run
// first for the curve to describe a real set.
constexpr int kBackgroundSamples = 262144;

// The limits mirror PresetOfSlider, since the slider is 100 - sensitivity: 76 is slider 24 and
// preset 0, while 25 is slider 75 and preset 2. Change both together.
int PresetOfSensitivity(int sensitivity) {
  if (sensitivity >= 76) return 0;
  if (sensitivity < 26) return 2;
  return 1;
}

// Colours carry alpha in the top byte and red in the lowest, so 0xFF0000FF is opaque red, not
// blue.
constexpr uint32_t kViewBlack = 0xFF000000;
constexpr uint32_t kViewRed = 0xFF0000FF;
constexpr uint32_t kViewWhite = 0xFFFFFFFF;
constexpr uint32_t kViewDark = 0xFF303030;
constexpr int kViewPenStyle = 100;
constexpr int kLegendMargin = 7;

void SelectViewColor(CDC& dc, uint32_t fill, uint32_t outline) {
  CBrush brush;
  brush.CreateSolid(fill);
  CPen pen;
  pen.Create(kViewPenStyle, outline, 1);
  // The previous values come back as objects of our own, which are not needed.
  std::unique_ptr<CBrush>(dc.SelectBrush(&brush));
  std::unique_ptr<CPen>(dc.SelectPen(&pen));
}

int PresetOfSlider(int value) {
  if (value < 25) return 0;
  if (value < 75) return 1;
  return 2;
}

}  // namespace

// The curve starts as zeros at full length, so shares, index and drawing work before OnLoad.
CMinThresholdDlg::CMinThresholdDlg() : m_curve(static_cast<size_t>(kThresholdCurveLevels), 0) {
  ResetSettingsMinThreshold(m_settings);
}

void CMinThresholdDlg::HandleMessage(int, int64_t, int64_t) {}

void CMinThresholdDlg::OnLoad(CImgData* firstImage, const RandomSource& random) {
  LoadSettingsMinThreshold(m_settings);
  // The loaded preset is replaced, so box and sensitivity agree even when the file holds a
  // mismatched pair.
  m_settings.preset = PresetOfSensitivity(m_settings.sensitivity);
  const ThresholdCurveSource source = ThresholdCurveSourceOf(firstImage);
  ThresholdCurve curve = MeasureThresholdCurve(source, m_curveLevels, random);
  m_curve = std::move(curve.counts);
  m_sampleCount = curve.sampleCount;
  // Reset first, so that loading without a set does not keep the background of the previous one.
  m_background = 0;
  if (source.median != nullptr) {
    double atFraction = 0, p75 = 0;
    // Only the background is kept; the other two results are required arguments and are dropped.
    SampleImagePercentiles(source.median, source.width, source.height, kBackgroundSamples, &atFraction, &m_background,
                           0.5, &p75, random);
  }
  UpdateMinThreshold();
}

void CMinThresholdDlg::OnSlider(double value) {
  // The fraction is cut after clamping: a slider at 49.9 counts as 49 and gives sensitivity 51.
  const int v = static_cast<int>(std::clamp(value, 0.0, 100.0));
  m_settings.sensitivity = 100 - v;
  m_settings.preset = PresetOfSlider(v);
  UpdateMinThreshold();
}

void CMinThresholdDlg::OnSliderReset() { OnSlider(50); }

void CMinThresholdDlg::OnPreset(int box) {
  // These values map back to presets 0, 1 and 2 in PresetOfSensitivity, so a box chosen and saved
  // here is selected again on the next load.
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
  // The range check comes before m_curve[0] is read, so an empty curve returns 0 as well.
  if (level < 0 || level >= static_cast<int>(m_curve.size())) return 0;
  return 100.0 * m_curve[static_cast<size_t>(level)] / std::max(m_curve[0], 1);
}

void CMinThresholdDlg::UpdateMinThreshold() {
  // Must run after each change of the sensitivity or the curve, because the getters, the legend
  // and the red bar read the stored index.
  m_settings.minThreshold =
      ComputeMinThreshold(m_settings.sensitivity, m_curve.data(), static_cast<int>(m_curve.size()));
}

std::string CMinThresholdDlg::GetLegendText() const {
  char text[128];
  std::snprintf(text, sizeof text, "Bkgnd=%.0f\r\nPct=%.1f\r\nMT=%i", m_background, GetShare(m_settings.minThreshold),
                m_settings.minThreshold);
  return text;
}

void CMinThresholdDlg::DrawView(int width, int height, bool dark) const {
  if (width < 1 || height < 1) return;
  const uint32_t background = dark ? kViewDark : kViewWhite;
  CDC dc;
  CFont font;
  font.Create(kDefaultDCFontName, kDefaultDCFontSize, 0);
  std::unique_ptr<CFont>(dc.SelectFont(&font));
  SelectViewColor(dc, background, kViewBlack);
  dc.Rectangle(0, 0, width, height);

  const int levels = static_cast<int>(m_curve.size());
  // A view 500 wide has a step of 2.5, so the first bars span 0 to 2, 2 to 5 and 5 to 7.
  const double step = static_cast<double>(width) / kThresholdCurveLevels;
  const int chosen = m_settings.minThreshold;
  // Bars meet without gaps at any view width and are at least one pixel wide.
  const auto barLeft = [step](int i) { return static_cast<int>(i * step); };
  const auto barRight = [&](int i) { return std::max(barLeft(i) + 1, barLeft(i + 1)); };
  const auto drawRedBar = [&](int i) {
    SelectViewColor(dc, kViewRed, kViewRed);
    // One pixel is left free at the top and bottom so the bar does not cover the frame.
    dc.Rectangle(barLeft(i), 1, barRight(i), height - 1);
  };
  for (int i = 0; i < levels; ++i) {
    if (i == chosen) {
      drawRedBar(i);
      continue;
    }
    // A 25 percent share in a view 200 high starts at 150. Truncation lifts a tiny share to the
    // last pixel row, so the test below skips just the empty levels.
    const int top = static_cast<int>(height - GetShare(i) / 100.0 * height);
    if (top >= height) continue;
    SelectViewColor(dc, kViewBlack, kViewBlack);
    dc.Rectangle(barLeft(i), top, barRight(i), height);
  }
  // Drawn again last because in views under 200 pixels wide neighbouring bars share a column, and
  // a later black bar would hide the chosen one.
  if (chosen >= 0 && chosen < levels) drawRedBar(chosen);

  // The legend: a black box in the top right corner, the text in white inside it.
  const std::string legend = GetLegendText();
  tagHDC hdc;
  dc.GetAttributes(hdc);
  double rect[4] = {0, 0, 0, 0};
  // The measuring call comes first, since the box is sized from the text and has to be painted
  // before it.
  DrawText(legend.c_str(), -1, rect, DT_MEASURE, hdc);
  const int boxWidth = static_cast<int>(rect[2]) + 2 * kLegendMargin;
  const int boxHeight = static_cast<int>(rect[3]) + 2 * kLegendMargin;
  SelectViewColor(dc, kViewBlack, background);
  dc.Rectangle(width - boxWidth, 0, width, boxHeight);
  dc.SetTextColor(kViewWhite);
  // The attributes are fetched again because hdc was filled before the text colour became white.
  dc.GetAttributes(hdc);
  SetRect(rect, width - boxWidth + kLegendMargin, kLegendMargin, width - kLegendMargin, boxHeight - kLegendMargin);
  DrawText(legend.c_str(), -1, rect, DT_NO_BACKGROUND, hdc);
}
