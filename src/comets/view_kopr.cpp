// The growth-curve plot's points and axis scaling.
#include "comets/view_kopr.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

struct StepBound {
  double below;
  double step;
};

// Afrho tick steps by data span; wider spans take 100000.
constexpr StepBound kAfrhoSteps[] = {
    {15, 1},         {30, 2},         {60, 5},         {150, 10},        {300, 20},        {600, 50},
    {1500, 100},     {3000, 200},     {6000, 500},     {15000, 1000},    {30000, 2000},    {60000, 5000},
    {150000, 10000}, {300000, 20000}, {600000, 50000},
};
constexpr double kAfrhoWidestStep = 100000;
constexpr double kAfrhoUnroundedSpan = 1500000;

// Aperture tick steps by data span; from the last bound on the step table gives up.
constexpr StepBound kXSteps[] = {
    {2, 0.25},           {5, 0.5},           {15, 1},           {30, 2},           {60, 5},
    {150, 10},           {300, 20},          {600, 50},         {1500, 100},       {3000, 200},
    {6000, 500},         {15000, 1000},      {30000, 2000},     {60000, 5000},     {150000, 10000},
    {300000, 20000},     {600000, 50000},    {1500000, 100000}, {3000000, 200000}, {6000000, 500000},
    {15000000, 1000000}, {30000000, 2000000}, {60000000, 5000000}, {150000000, 10000000},
};
constexpr double kXWidestStep = 10000000;

template <size_t N>
double StepForSpan(const StepBound (&table)[N], double span, double wider) {
  const auto it = std::find_if(std::begin(table), std::end(table), [&](const StepBound& b) { return span < b.below; });
  return it == std::end(table) ? wider : it->step;
}

}  // namespace

CViewKOPR::CViewKOPR() {
  m_left.step = 0.5;
  m_right.span = 60000;
  m_right.step = 10000;
}

void CViewKOPR::AddPoint(int radiusMode, int unitCode, double x, double magnitude, double afrho) {
  std::lock_guard<std::mutex> lock(m_lock);
  if (radiusMode != m_radiusMode || unitCode != m_unitCode) {
    const char* word = radiusMode == 1 ? "Radius" : "Diameter";
    const char* unit = unitCode == kKoprUnitPixels ? "px" : unitCode == kKoprUnitArcmin ? "arcmin" : "km";
    m_xTitle = std::string(word) + " (" + unit + ")";
    m_xFormat = unitCode == kKoprUnitArcmin ? "%.2f" : "%.0f";
    m_radiusMode = radiusMode;
    m_unitCode = unitCode;
  }
  m_points.push_back({x, magnitude, afrho, false, false});
  UpdateExtents();
  UpdateSteps();
}

void CViewKOPR::UpdateExtents() {
  const KOPR_POINT& first = m_extentsValid ? m_points.front() : m_points.back();
  m_xMin = m_xMax = first.x;
  m_magMin = m_magMax = first.magnitude;
  m_afrhoMin = m_afrhoMax = first.afrho;
  m_extentsValid = true;
  for (const KOPR_POINT& p : m_points) {
    m_xMin = std::min(m_xMin, p.x), m_xMax = std::max(m_xMax, p.x);
    m_magMin = std::min(m_magMin, p.magnitude), m_magMax = std::max(m_magMax, p.magnitude);
    m_afrhoMin = std::min(m_afrhoMin, p.afrho), m_afrhoMax = std::max(m_afrhoMax, p.afrho);
  }
}

void CViewKOPR::UpdateSteps() {
  m_left.autoscale = m_left.rounding = true;
  m_left.span = m_magMax - m_magMin;
  m_left.step = m_left.span > 10 ? 2 : m_left.span > 5 ? 1 : 0.5;

  m_right.autoscale = m_right.rounding = true;
  m_right.span = m_afrhoMax - m_afrhoMin;
  m_right.step = StepForSpan(kAfrhoSteps, m_right.span, kAfrhoWidestStep);
  if (m_right.span >= kAfrhoUnroundedSpan) m_right.autoscale = m_right.rounding = false;

  const double xSpan = m_xMax - m_xMin;
  if (xSpan >= std::end(kXSteps)[-1].below) {
    m_xFixedStep = false;
    m_xStep = kXWidestStep;
    return;
  }
  m_xFixedStep = true;
  m_xStep = StepForSpan(kXSteps, xSpan, kXWidestStep);
  m_xMin = 0;
  m_xMax = (std::trunc(m_xMax / m_xStep) + 1) * m_xStep;
}

void CViewKOPR::ComputeAxis(bool left, int plotTop, int plotBottom, int labelHeight) {
  std::lock_guard<std::mutex> lock(m_lock);
  KoprAxis& a = left ? m_left : m_right;
  const double min = left ? m_magMin : m_afrhoMin;
  const double max = left ? m_magMax : m_afrhoMax;
  const double band = (plotBottom - plotTop) - labelHeight - 10;
  a.tickSpacing = 2.0 * labelHeight;
  const int intervals = labelHeight > 0 ? static_cast<int>(std::trunc(band / a.tickSpacing)) : 0;
  a.tickCount = intervals + 1;
  // The automatic range: the data spread over the ticks about its centre.
  a.axisStep = intervals > 0 ? (max - min) / intervals : 0;
  const double centre = (max + min) / 2;
  a.axisMin = centre - ((intervals + 1) / 2) * a.axisStep;
  a.axisMax = centre + ((intervals + 1) / 2) * a.axisStep;
  const double s = a.step;
  if (!a.rounding || s <= 0) return;
  if (a.autoscale) {
    double lo, hi;
    if (left) {
      lo = std::trunc(min) - (min < 0 ? 1 : 0);
      hi = max >= 0 ? std::trunc(max) + 1 : std::trunc(max);
    } else {
      lo = std::trunc(min / s) * s;
      hi = (std::trunc(max / s) + 1) * s;
    }
    const int n = static_cast<int>(std::trunc((hi - lo) / s));
    if (n < 3000) {
      a.axisMin = lo, a.axisMax = hi, a.axisStep = s, a.tickCount = n;
      a.tickSpacing = n > 0 ? band / n : band;
    }
  } else {
    const double rounded = std::trunc(centre / s + 0.5) * s;
    a.axisStep = s;
    a.axisMin = rounded - (a.tickCount / 2) * s;
    a.axisMax = rounded + (a.tickCount / 2) * s;
  }
}

std::vector<KOPR_POINT> CViewKOPR::GetPoints() const {
  std::lock_guard<std::mutex> lock(m_lock);
  return m_points;
}

KoprAxis CViewKOPR::GetAxis(bool left) const {
  std::lock_guard<std::mutex> lock(m_lock);
  return left ? m_left : m_right;
}

std::string CViewKOPR::GetXTitle() const {
  std::lock_guard<std::mutex> lock(m_lock);
  return m_xTitle;
}

std::string CViewKOPR::GetXFormat() const {
  std::lock_guard<std::mutex> lock(m_lock);
  return m_xFormat;
}

void CViewKOPR::GetXRange(double* xMin, double* xMax, double* xStep, bool* fixedStep) const {
  std::lock_guard<std::mutex> lock(m_lock);
  *xMin = m_xMin, *xMax = m_xMax, *xStep = m_xStep, *fixedStep = m_xFixedStep;
}

void CViewKOPR::SetLayout(const KoprLayout& layout) {
  m_layout = layout;
  m_xLeft = layout.plotLeft + layout.xLabelWidth / 2;
  m_xRight = layout.plotRight - layout.xLabelWidth / 2;
  m_valueTop = layout.plotTop;
  m_valueBottom = layout.plotBottom - 10 - layout.labelHeight / 2;
}

double CViewKOPR::XToPixel(double x) const {
  std::lock_guard<std::mutex> lock(m_lock);
  return XToPixelLocked(x);
}

double CViewKOPR::YToPixel(bool left, double value) const {
  std::lock_guard<std::mutex> lock(m_lock);
  return YToPixelLocked(left, value);
}

double CViewKOPR::XToPixelLocked(double x) const {
  if (m_xMax <= m_xMin) return m_xLeft;
  return m_xLeft + (m_xRight - m_xLeft) * (x - m_xMin) / (m_xMax - m_xMin);
}

double CViewKOPR::YToPixelLocked(bool left, double value) const {
  const KoprAxis& a = left ? m_left : m_right;
  // Magnitudes grow downward, Afrho upward.
  double m = a.axisMax < a.axisMin ? 0 : (value - a.axisMin) / (a.axisMax - a.axisMin);
  if (!left) m = 1 - m;
  return m_valueTop + (m_valueBottom - m_valueTop) * m;
}

void CViewKOPR::PickPoint(int x, int y) {
  if (x < m_layout.plotLeft || x > m_layout.plotRight || y < m_layout.plotTop || y > m_layout.plotBottom) return;
  m_mouseDown = true;
  m_mouseX = x, m_mouseY = y;
  std::lock_guard<std::mutex> lock(m_lock);
  m_pick = KoprPick{};
  KOPR_POINT* nearest = nullptr;
  bool nearestIsMagnitude = true;
  double best = 0;
  for (KOPR_POINT& p : m_points) {
    p.pickedMagnitude = p.pickedAfrho = false;
    const double px = XToPixelLocked(p.x);
    const double dMag = std::hypot(px - x, YToPixelLocked(true, p.magnitude) - y);
    const double dAfrho = std::hypot(px - x, YToPixelLocked(false, p.afrho) - y);
    const double d = std::min(dMag, dAfrho);
    if (nearest == nullptr || d < best) {
      nearest = &p, best = d, nearestIsMagnitude = dMag < dAfrho;
    }
  }
  if (nearest == nullptr || best >= 15) return;
  m_pick = {true, nearestIsMagnitude, nearest->x, nearestIsMagnitude ? nearest->magnitude : nearest->afrho};
  (nearestIsMagnitude ? nearest->pickedMagnitude : nearest->pickedAfrho) = true;
}

void CViewKOPR::OnMouseUp() {
  m_mouseDown = false;
  std::lock_guard<std::mutex> lock(m_lock);
  for (KOPR_POINT& p : m_points) p.pickedMagnitude = p.pickedAfrho = false;
}

KoprPick CViewKOPR::GetPick() const {
  std::lock_guard<std::mutex> lock(m_lock);
  return m_pick;
}
