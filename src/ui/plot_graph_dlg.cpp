// The X/Y graph's data, ranges, sliders, controls and threshold analysis.
#include "ui/plot_graph_dlg.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>

#include "image/value_list_stats.h"
#include "ui/field_number.h"

namespace {

// Holds the graph's state between user input and the draw pass. Points feed ComputeDataRange,
// whose ranges set up the sliders; moving a slider then writes one bound back. Threshold
// parameters arrive through SetThresholdParams or, in OnUpdate, from the text fields, and
// EvaluateThreshold stores a result for drawing. The window pointer may be null, in which case the
// control updates are skipped while data and analysis still work.
constexpr size_t kMaxAxisName = 255;

// Text that does not start with a number gives 0. The clamp is needed where long is wider than
// int, so that a huge entry saturates instead of wrapping.
int FieldInt(const std::string& text) {
  const long value = std::strtol(text.c_str(), nullptr, 10);
  return static_cast<int>(std::clamp<long>(value, INT32_MIN, INT32_MAX));
}

// A very large value needs more than 63 characters in %f; snprintf then cuts the text and still
// terminates it.
std::string Format(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof(text), format, value);
  return text;
}

}  // namespace

void CPlotGraphDlg::SetWnd(WindowControllerLink* link, PlotGraphWindow* window) {
  CWnd::SetWnd(link);
  m_pWindow = window;
}

// A null name counts as empty. The names are stored even without a window, since the draw pass
// uses them too.
void CPlotGraphDlg::SetAxisNames(const char* xName, const char* yName) {
  m_szXName = std::string(xName ? xName : "").substr(0, kMaxAxisName);
  m_szYName = std::string(yName ? yName : "").substr(0, kMaxAxisName);
  if (m_pWindow) m_pWindow->SetWindowTitle("Plot: " + m_szYName + " vs " + m_szXName);
}

// Replaces all four bounds, including changes made by the setters or sliders, so those have to
// come afterwards. Without points the ranges collapse to 0.
void CPlotGraphDlg::ComputeDataRange() {
  m_dMinX = m_dMinY = m_dMaxX = m_dMaxY = 0;
  if (m_points.empty()) return;
  m_dMinX = m_dMaxX = m_points.front().x;
  m_dMinY = m_dMaxY = m_points.front().y;
  ValueList ys;
  for (const PLOT_POINT& p : m_points) {
    m_dMinX = std::min(m_dMinX, p.x);
    m_dMaxX = std::max(m_dMaxX, p.x);
    m_dMinY = std::min(m_dMinY, p.y);
    m_dMaxY = std::max(m_dMaxY, p.y);
    ys.push_back(p.y);
  }
  std::stable_sort(ys.begin(), ys.end(), std::greater<>());
  ValueList top(ys.begin(), ys.begin() + std::min<size_t>(5, ys.size()));
  // The list is in descending order, so the front is the largest value that survives. If the
  // values are 900, 12, 11, 10, 9 and the clipping removes 900, max Y becomes 12. The points
  // themselves stay in m_points.
  ClipOutliersIQR(top);
  // An empty list keeps the plain maximum found in the loop.
  if (!top.empty()) m_dMaxY = top.front();
}

void CPlotGraphDlg::SetSliderScale(double xScale, double yScale) {
  m_dSliderScaleX = xScale;
  m_dSliderScaleY = yScale;
}

// Sliders work in whole scaled units: a range of 1.27 to 8.96 at scale 10 gives limits 12 and 89.
// The stored bounds keep their exact values until a slider moves. Limits go in first, so the
// positions are set against the new range.
void CPlotGraphDlg::UpdateSliders() {
  if (!m_pWindow) return;
  const double xLow = std::trunc(m_dMinX * m_dSliderScaleX), xHigh = std::trunc(m_dMaxX * m_dSliderScaleX);
  const double yLow = std::trunc(m_dMinY * m_dSliderScaleY), yHigh = std::trunc(m_dMaxY * m_dSliderScaleY);
  m_pWindow->SetSliderLimits(PlotSlider::kMinX, xLow, xHigh);
  m_pWindow->SetSliderLimits(PlotSlider::kMaxX, xLow, xHigh);
  m_pWindow->SetSliderValue(PlotSlider::kMinX, xLow);
  m_pWindow->SetSliderValue(PlotSlider::kMaxX, xHigh);
  m_pWindow->SetSliderLimits(PlotSlider::kMinY, yLow, yHigh);
  m_pWindow->SetSliderLimits(PlotSlider::kMaxY, yLow, yHigh);
  m_pWindow->SetSliderValue(PlotSlider::kMinY, yLow);
  m_pWindow->SetSliderValue(PlotSlider::kMaxY, yHigh);
}

// The moved slider is held at its counterpart, so the minimum cannot pass the maximum. They may
// meet; the range is then empty and MapX puts all points off the plot.
void CPlotGraphDlg::OnSliderMinX() {
  if (!m_pWindow) return;
  if (m_pWindow->SliderValue(PlotSlider::kMinX) > m_pWindow->SliderValue(PlotSlider::kMaxX)) {
    m_pWindow->SetSliderValue(PlotSlider::kMinX, m_pWindow->SliderValue(PlotSlider::kMaxX));
  }
  // A position of 12.7 at scale 10 is cut to 12 and gives a bound of 1.2.
  m_dMinX = std::trunc(m_pWindow->SliderValue(PlotSlider::kMinX)) / m_dSliderScaleX;
  Redraw();
}

void CPlotGraphDlg::OnSliderMaxX() {
  if (!m_pWindow) return;
  if (m_pWindow->SliderValue(PlotSlider::kMinX) > m_pWindow->SliderValue(PlotSlider::kMaxX)) {
    m_pWindow->SetSliderValue(PlotSlider::kMaxX, m_pWindow->SliderValue(PlotSlider::kMinX));
  }
  m_dMaxX = std::trunc(m_pWindow->SliderValue(PlotSlider::kMaxX)) / m_dSliderScaleX;
  Redraw();
}

void CPlotGraphDlg::OnSliderMinY() {
  if (!m_pWindow) return;
  if (m_pWindow->SliderValue(PlotSlider::kMinY) > m_pWindow->SliderValue(PlotSlider::kMaxY)) {
    m_pWindow->SetSliderValue(PlotSlider::kMinY, m_pWindow->SliderValue(PlotSlider::kMaxY));
  }
  // The Y position is used without truncation: 3.6 at scale 1 stays 3.6.
  m_dMinY = m_pWindow->SliderValue(PlotSlider::kMinY) / m_dSliderScaleY;
  Redraw();
}

void CPlotGraphDlg::OnSliderMaxY() {
  if (!m_pWindow) return;
  if (m_pWindow->SliderValue(PlotSlider::kMinY) > m_pWindow->SliderValue(PlotSlider::kMaxY)) {
    m_pWindow->SetSliderValue(PlotSlider::kMaxY, m_pWindow->SliderValue(PlotSlider::kMinY));
  }
  m_dMaxY = m_pWindow->SliderValue(PlotSlider::kMaxY) / m_dSliderScaleY;
  Redraw();
}

void CPlotGraphDlg::SetThresholdParams(bool below, int direction, int minSamples, double threshold,
                                       double minFraction) {
  m_bBelow = below;
  m_iDirection = direction;
  m_iMinSamples = minSamples;
  m_dThreshold = threshold;
  m_dMinFraction = minFraction;
}

// The old result is cleared first, so an early return or a sweep without a match leaves "not
// found".
void CPlotGraphDlg::EvaluateThreshold() {
  m_bFound = false;
  m_dResultPos = 0;
  m_dResultFraction = 0;
  // A negative count could never fill a window.
  if (m_iMinSamples <= 0) return;
  // Sorting a copy leaves m_points in the order in which the points were added.
  std::vector<PLOT_POINT> sorted = m_points;
  const bool horizontal = m_iDirection == PLOT_SWEEP_RIGHT_TO_LEFT || m_iDirection == PLOT_SWEEP_LEFT_TO_RIGHT;
  std::stable_sort(sorted.begin(), sorted.end(), [this](const PLOT_POINT& a, const PLOT_POINT& b) {
    switch (m_iDirection) {
      case PLOT_SWEEP_UP_TO_DOWN:
        return a.y > b.y;
      case PLOT_SWEEP_RIGHT_TO_LEFT:
        return a.x > b.x;
      case PLOT_SWEEP_DOWN_TO_UP:
        return a.y < b.y;
      default:
        return a.x < b.x;
    }
  });
  // The window holds the starting point plus minSamples more, but may be one short at the end.
  // With 5 points and minSamples 3, starts 0 and 1 see 4 points, start 2 sees 3, and starts 3 and
  // 4 are skipped.
  const size_t windowSize = static_cast<size_t>(m_iMinSamples) + 1;
  for (size_t start = 0; start < sorted.size(); ++start) {
    const size_t count = std::min(windowSize, sorted.size() - start);
    if (count < static_cast<size_t>(m_iMinSamples)) continue;
    size_t hits = 0;
    for (size_t i = start; i < start + count; ++i) {
      // A sweep along x tests y, and a sweep along y tests x.
      const double tested = horizontal ? sorted[i].y : sorted[i].x;
      if (m_bBelow ? tested <= m_dThreshold : tested >= m_dThreshold) ++hits;
    }
    const double fraction = static_cast<double>(hits) / static_cast<double>(count);
    // The share refers to the actual window size: 3 hits among 4 points give 0.75, which meets a
    // minimum of 0.7.
    if (fraction >= m_dMinFraction) {
      m_bFound = true;
      m_dResultFraction = fraction;
      // The position is that of the window's first point, even if this point itself misses the
      // threshold.
      m_dResultPos = horizontal ? sorted[start].x : sorted[start].y;
      return;
    }
  }
}

void CPlotGraphDlg::UpdateThresholdControls() {
  if (m_pWindow) {
    m_pWindow->SetFieldText(PlotField::kThreshold, Format("%f", m_dThreshold));
    m_pWindow->SetFieldText(PlotField::kMinSamples, std::to_string(m_iMinSamples));
    // The field shows percent: 0.9 appears as 90.000000, and OnUpdate divides by 100 again.
    m_pWindow->SetFieldText(PlotField::kMinPctSatisfyThreshold, Format("%f", m_dMinFraction * 100));
  }
  UpdateCheckBoxes();
}

// Derives every box from the two parameters, so ticking one clears its alternatives.
void CPlotGraphDlg::UpdateCheckBoxes() {
  if (!m_pWindow) return;
  m_pWindow->SetCheckState(PlotCheck::kAbove, !m_bBelow);
  m_pWindow->SetCheckState(PlotCheck::kBelow, m_bBelow);
  m_pWindow->SetCheckState(PlotCheck::kUpToDown, m_iDirection == PLOT_SWEEP_UP_TO_DOWN);
  m_pWindow->SetCheckState(PlotCheck::kRightToLeft, m_iDirection == PLOT_SWEEP_RIGHT_TO_LEFT);
  m_pWindow->SetCheckState(PlotCheck::kDownToUp, m_iDirection == PLOT_SWEEP_DOWN_TO_UP);
  m_pWindow->SetCheckState(PlotCheck::kLeftToRight, m_iDirection == PLOT_SWEEP_LEFT_TO_RIGHT);
}

void CPlotGraphDlg::Redraw() {
  if (m_pWindow) m_pWindow->SetNeedsDisplay();
}

void CPlotGraphDlg::OnMouseMove() {
  double x = 0, y = 0;
  if (m_pWindow && m_pWindow->MousePosition(&x, &y)) {
    // Casting a double beyond the range of int is undefined, hence the clamp before the cast.
    m_iMouseX = static_cast<int>(std::clamp(x, -1e9, 1e9));
    m_iMouseY = static_cast<int>(std::clamp(y, -1e9, 1e9));
  }
  Redraw();
}

// Changes the parameter and the boxes; the stored result stays as it was until EvaluateThreshold
// runs again, for instance through OnUpdate.
void CPlotGraphDlg::SetBelow(bool below) {
  m_bBelow = below;
  UpdateCheckBoxes();
}

void CPlotGraphDlg::SetDirection(int direction) {
  m_iDirection = direction;
  UpdateCheckBoxes();
}

void CPlotGraphDlg::OnChkAbove() { SetBelow(false); }
void CPlotGraphDlg::OnChkBelow() { SetBelow(true); }
void CPlotGraphDlg::OnChkUpToDown() { SetDirection(PLOT_SWEEP_UP_TO_DOWN); }
void CPlotGraphDlg::OnChkRightToLeft() { SetDirection(PLOT_SWEEP_RIGHT_TO_LEFT); }
void CPlotGraphDlg::OnChkDownToUp() { SetDirection(PLOT_SWEEP_DOWN_TO_UP); }
void CPlotGraphDlg::OnChkLeftToRight() { SetDirection(PLOT_SWEEP_LEFT_TO_RIGHT); }

// Takes over the field texts before evaluating; without a window the analysis runs with the
// current parameters.
void CPlotGraphDlg::OnUpdate() {
  if (m_pWindow) {
    m_dThreshold = FieldDoubleValue(m_pWindow->FieldText(PlotField::kThreshold));
    m_iMinSamples = FieldInt(m_pWindow->FieldText(PlotField::kMinSamples));
    m_dMinFraction = FieldDoubleValue(m_pWindow->FieldText(PlotField::kMinPctSatisfyThreshold)) / 100.0;
  }
  EvaluateThreshold();
  Redraw();
}
