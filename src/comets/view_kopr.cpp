// The growth-curve plot's points and axis scaling.
#include "comets/view_kopr.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>

#include "ui/cdc_text.h"

namespace {

// Collects growth-curve points, derives axis ranges and tick steps from them, and draws the plot
// with two y axes over one x axis. AddPoint appends under m_lock and refreshes the extents and
// steps at once; pixel geometry waits until Draw. There the layout comes first, then both y axes,
// then the x ticks, because each stage uses the numbers of the one before. Mouse presses use the
// geometry left by the last paint to pick a marker or read values back. Points, axes and the pick
// are shared under the lock, while layout and drawing objects stay outside it.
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
  // The comparison is strict, so a span equal to a bound takes the next row: in the Afrho table
  // 14.9 gives step 1 and 15 gives step 2. The rows must stay in ascending order, since the first
  // match wins.
  const auto it = std::find_if(std::begin(table), std::end(table), [&](const StepBound& b) { return span < b.below; });
  return it == std::end(table) ? wider : it->step;
}

}  // namespace

CViewKOPR::CViewKOPR() {
  // These non-zero steps let ComputeAxis build rounded axes from the default extents before a
  // point has arrived; a step of 0 would make it stop at the automatic range.
  m_left.step = 0.5;
  m_right.span = 60000;
  m_right.step = 10000;
}

void CViewKOPR::AddPoint(int radiusMode, int unitCode, double x, double magnitude, double afrho) {
  std::lock_guard<std::mutex> lock(m_lock);
  // The title and format are rebuilt only when the mode or unit differs from the last point's. The
  // member defaults already describe a radius in pixels, so a first point of that kind needs no
  // rebuild. Points already stored are kept and not converted.
  if (radiusMode != m_radiusMode || unitCode != m_unitCode) {
    const char* word = radiusMode == 1 ? "Radius" : "Diameter";
    const char* unit = unitCode == kKoprUnitPixels ? "px" : unitCode == kKoprUnitArcmin ? "arcmin" : "km";
    m_xTitle = std::string(word) + " (" + unit + ")";
    m_xFormat = unitCode == kKoprUnitArcmin ? "%.2f" : "%.0f";
    m_radiusMode = radiusMode;
    m_unitCode = unitCode;
  }
  // The point must be stored before the two updates: UpdateExtents reads front() or back(), which
  // needs a non-empty vector, and UpdateSteps works on the extents it leaves.
  m_points.push_back({x, magnitude, afrho, false, false});
  UpdateExtents();
  UpdateSteps();
}

void CViewKOPR::UpdateExtents() {
  // Either seed is a stored point, so the default extents never leak into the result. The full
  // rescan is needed because UpdateSteps overwrites m_xMin and m_xMax with a rounded range, which
  // would otherwise be taken for data.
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
  // From this span on the Afrho axis keeps the evenly divided range of ComputeAxis. Both flags are
  // set to true again above on each new point, so this choice is made afresh every time.
  if (m_right.span >= kAfrhoUnroundedSpan) m_right.autoscale = m_right.rounding = false;

  const double xSpan = m_xMax - m_xMin;
  // Beyond the table the x range stays at the bare data extents, and the cleared flag makes
  // ComputeXTicks divide it evenly instead of using m_xStep.
  if (xSpan >= std::end(kXSteps)[-1].below) {
    m_xFixedStep = false;
    m_xStep = kXWidestStep;
    return;
  }
  m_xFixedStep = true;
  m_xStep = StepForSpan(kXSteps, xSpan, kXWidestStep);
  m_xMin = 0;
  // The range starts at 0 and ends on the multiple of the step above the largest x. For x from 5
  // to 48 the span 43 gives step 5 and an end of (9 + 1) * 5 = 50; a largest x of exactly 50 would
  // give 55, so the last point stays off the edge.
  m_xMax = (std::trunc(m_xMax / m_xStep) + 1) * m_xStep;
}

void CViewKOPR::ComputeAxis(bool left, int plotTop, int plotBottom, int labelHeight) {
  std::lock_guard<std::mutex> lock(m_lock);
  KoprAxis& a = left ? m_left : m_right;
  const double min = left ? m_magMin : m_afrhoMin;
  const double max = left ? m_magMax : m_afrhoMax;
  const double band = (plotBottom - plotTop) - labelHeight - 10;
  a.tickSpacing = 2.0 * labelHeight;
  // Ticks are planned two label heights apart so that labels do not touch: a band of 300 and a
  // label height of 12 give spacing 24, 12 intervals and 13 ticks. A label height of 0 skips the
  // division.
  const int intervals = labelHeight > 0 ? static_cast<int>(std::trunc(band / a.tickSpacing)) : 0;
  a.tickCount = intervals + 1;
  // The automatic range: the data spread over the ticks about its centre.
  a.axisStep = intervals > 0 ? (max - min) / intervals : 0;
  const double centre = (max + min) / 2;
  // The integer division rounds an odd interval count up to a symmetric range. Twelve intervals
  // put 6 steps on each side and span exactly the data; eleven also put 6 on each side, one step
  // more than the data needs.
  a.axisMin = centre - ((intervals + 1) / 2) * a.axisStep;
  a.axisMax = centre + ((intervals + 1) / 2) * a.axisStep;
  const double s = a.step;
  if (!a.rounding || s <= 0) return;
  if (a.autoscale) {
    double lo, hi;
    if (left) {
      // Truncation goes towards zero, so a negative minimum needs one more to lie below the data:
      // -3.2 becomes -4, while 3.2 becomes 3. The maximum mirrors this, 12.4 becoming 13 and -3.2
      // becoming -3.
      lo = std::trunc(min) - (min < 0 ? 1 : 0);
      hi = max >= 0 ? std::trunc(max) + 1 : std::trunc(max);
    } else {
      lo = std::trunc(min / s) * s;
      // For Afrho from 130 to 480 the step is 50, so the axis runs from 100 to (9 + 1) * 50 = 500
      // with n = 8.
      hi = (std::trunc(max / s) + 1) * s;
    }
    const int n = static_cast<int>(std::trunc((hi - lo) / s));
    // A count of 3000 or more leaves the automatic range computed above in place. Below that,
    // tickCount holds intervals, and DrawYTicks goes half of them each way from the centre: 8
    // intervals give 9 ticks.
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
  // Half a label is kept free at both ends so that the centred first and last x labels stay within
  // the plot's width.
  m_xLeft = layout.plotLeft + layout.xLabelWidth / 2;
  m_xRight = layout.plotRight - layout.xLabelWidth / 2;
  m_valueTop = layout.plotTop;
  // A value's pixel is the top of its tick label, and ticks and markers are drawn half a label
  // lower. Taking off that half here puts the lowest tick 10 px above the plot's bottom edge.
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

// The Locked variants expect m_lock to be held already. Code that holds it must use them, because
// the public versions lock the same non-recursive mutex again. An empty x range maps to the left
// end, which avoids a division by zero.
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
  // The old pick is dropped first, so a press that hits no marker makes ReadoutText use the mouse
  // position.
  m_pick = KoprPick{};
  KOPR_POINT* nearest = nullptr;
  bool nearestIsMagnitude = true;
  double best = 0;
  for (KOPR_POINT& p : m_points) {
    // Old highlights are cleared in the same pass that measures distances. The pointer to the
    // nearest point stays valid to the end because the lock keeps AddPoint from growing the
    // vector.
    p.pickedMagnitude = p.pickedAfrho = false;
    const double px = XToPixelLocked(p.x);
    const double dMag = std::hypot(px - x, YToPixelLocked(true, p.magnitude) - y);
    const double dAfrho = std::hypot(px - x, YToPixelLocked(false, p.afrho) - y);
    const double d = std::min(dMag, dAfrho);
    if (nearest == nullptr || d < best) {
      // A point has one marker per series and the closer one decides which value is picked; on
      // equal distances it is the Afrho marker.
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
  // Only the highlights are cleared here; m_pick keeps the last result until the next press inside
  // the plot.
  for (KOPR_POINT& p : m_points) p.pickedMagnitude = p.pickedAfrho = false;
}

KoprPick CViewKOPR::GetPick() const {
  std::lock_guard<std::mutex> lock(m_lock);
  return m_pick;
}

namespace {

// Packed colours (0x00BBGGRR).
constexpr uint32_t kKoprBlack = 0x000000;
constexpr uint32_t kKoprWhite = 0xFFFFFF;
constexpr uint32_t kKoprRed = 0x0000FF;
constexpr uint32_t kKoprBlue = 0xFF0000;
constexpr const char* kKoprFontName = "Menlo";

// A tick value in the axis's format; values within 0.01 of zero print as 0.
std::string FormatKoprValue(const std::string& format, double value) {
  // Without this a small negative value such as -0.004 would print as "-0.00".
  if (std::fabs(value) < 0.01) value = 0;
  char text[64];
  std::snprintf(text, sizeof text, format.c_str(), value);
  return text;
}

void MeasureKopr(const std::string& text, const CFont& font, double* width, double* height) {
  MeasureText(text, font.Font(), width, height);
}

}  // namespace

void CViewKOPR::SetTitle(const std::string& text) { m_title = text.substr(0, 255); }

void CViewKOPR::CreateResources() {
  m_fontTitle.Create(kKoprFontName, 11, 0);
  m_fontTick.Create(kKoprFontName, 9, 0);
  m_fontAxisTitle.Create(kKoprFontName, 9, 0);
  m_fontAxisTitleRotated.Create(kKoprFontName, 9, 90);
  m_fontStatus.Create(kKoprFontName, 9, 0);
  m_penBorder.Create(PEN_STYLE_SOLID, kKoprBlack, 1);
  m_brushWhite.CreateSolid(kKoprWhite);
  m_penFrame.Create(PEN_STYLE_SOLID, kKoprBlack, 2);
  m_penMag.Create(PEN_STYLE_SOLID, kKoprRed, 2);
  m_brushMag.CreateSolid(kKoprRed);
  m_penAfrho.Create(PEN_STYLE_SOLID, kKoprBlue, 2);
  m_brushAfrho.CreateSolid(kKoprBlue);
  m_penReadout.Create(PEN_STYLE_SOLID, kKoprBlack, 1);
  m_brushReadout.CreateSolid(kKoprBlack);
  m_resourcesMade = true;
}

void CViewKOPR::MeasureAxisLabels(bool left, double* width, double* height) const {
  KoprAxis a;
  std::string format;
  {
    std::lock_guard<std::mutex> lock(m_lock);
    // The axis is copied so that the lock is free again while text is measured and the worker can
    // go on adding points.
    a = left ? m_left : m_right;
  }
  format = left ? "%.2f" : "%.0f";
  double w1 = 0, w2 = 0, h = 0;
  MeasureKopr(FormatKoprValue(format, a.axisMin), m_fontTick, &w1, &h);
  MeasureKopr(FormatKoprValue(format, a.axisMax), m_fontTick, &w2, &h);
  *width = std::max(w1, w2);
  // The height comes from a fixed number, so it does not vary with the axis values; w1 is only
  // scratch here, the width being stored already.
  MeasureKopr(FormatKoprValue(format, 99999), m_fontTick, &w1, height);
}

void CViewKOPR::ComputeLayout() {
  // The labels measured here belong to the ranges of the previous paint, since ComputeAxis needs
  // this plot rectangle before it can set new ones. Margins therefore follow a change in label
  // width one paint later.
  MeasureAxisLabels(true, &m_leftLabelW, &m_leftLabelH);
  MeasureAxisLabels(false, &m_rightLabelW, &m_rightLabelH);
  double w = 0, h = 0;
  MeasureKopr("test", m_fontAxisTitle, &w, &h);
  m_axisTitleHeight = static_cast<int>(h);
  double titleH = 0;
  // A space stands in for an empty title so that the plot still leaves one line's height above it.
  MeasureKopr(m_title.empty() ? " " : m_title, m_fontTitle, &w, &titleH);
  const int hT = m_axisTitleHeight, hL = static_cast<int>(m_leftLabelH);
  m_layout.plotTop = static_cast<int>(titleH) + 20;
  m_layout.plotBottom = m_viewHeight - hT - hL - 25;
  m_layout.plotLeft = hT + static_cast<int>(m_leftLabelW) + 20;
  m_layout.plotRight = m_viewWidth - hT - static_cast<int>(m_rightLabelW) - 25;
  m_layout.labelHeight = hL;
}

void CViewKOPR::ComputeXTicks(double* labelWidth, double* labelHeight, double* step, int* count) {
  double xMin, xMax, xStep;
  bool fixed;
  GetXRange(&xMin, &xMax, &xStep, &fixed);
  const std::string format = GetXFormat();
  double w1 = 0, w2 = 0, h1 = 0, h2 = 0;
  MeasureKopr(FormatKoprValue(format, xMin), m_fontTick, &w1, &h1);
  MeasureKopr(FormatKoprValue(format, xMax), m_fontTick, &w2, &h2);
  *labelWidth = std::max({w1, w2, 1.0});
  *labelHeight = std::max(h1, h2);
  m_layout.xLabelWidth = static_cast<int>(*labelWidth);
  // SetLayout has to run before the XToPixel calls below, because the new label width moves both
  // ends of the x mapping.
  SetLayout(m_layout);
  // The fallback gives each interval two label widths: a plot 500 px wide with 40 px labels gives
  // trunc(460 / 80) = 5 intervals and 6 ticks. At least one interval remains on a narrow plot, and
  // the minimum width of 1 keeps the divisor above zero.
  const int d = std::max(1, static_cast<int>(std::trunc(((m_layout.plotRight - m_layout.plotLeft) - *labelWidth) /
                                                          (2 * *labelWidth))));
  *count = d + 1;
  *step = (xMax - xMin) / d;
  if (!fixed || xStep <= 0) return;
  const double n = std::trunc((xMax - xMin) / xStep) + 1;
  const double gap = (XToPixel(xMin + 3 * xStep) - XToPixel(xMin)) / 3;
  // The rounded step replaces the even division only when neighbouring labels have room. The range
  // 0 to 50 with step 5 gives n = 11; at 30 px per step, 40 px labels would keep the even
  // division.
  if (gap >= *labelWidth && n <= 2000) {
    *step = xStep;
    *count = static_cast<int>(n);
  }
}

void CViewKOPR::DrawLabel(const std::string& text, const CFont& font, uint32_t color, double x, double y,
                          unsigned flags) {
  CFont* oldFont = m_dc.SelectFont(const_cast<CFont*>(&font));
  m_dc.SetTextColor(color);
  tagHDC hdc;
  m_dc.GetAttributes(hdc);
  double rect[4] = {x, y, x, y};
  DrawText(text.c_str(), -1, rect, flags | DT_NO_BACKGROUND, hdc);
  m_dc.SelectFont(oldFont);
}

void CViewKOPR::Draw(int viewWidth, int viewHeight) {
  m_viewWidth = viewWidth, m_viewHeight = viewHeight;
  if (!m_resourcesMade) CreateResources();
  m_dc.ClearPath();
  // The layout must precede ComputeAxis, which needs the plot's top, bottom and label heights. The
  // count is read in its own short lock because ComputeAxis and the drawing methods take m_lock
  // themselves.
  ComputeLayout();
  size_t count;
  {
    std::lock_guard<std::mutex> lock(m_lock);
    count = m_points.size();
  }
  ComputeAxis(true, m_layout.plotTop, m_layout.plotBottom, static_cast<int>(m_leftLabelH));
  ComputeAxis(false, m_layout.plotTop, m_layout.plotBottom, static_cast<int>(m_rightLabelH));

  CPen* oldPen = m_dc.SelectPen(&m_penBorder);
  CBrush* oldBrush = m_dc.SelectBrush(&m_brushWhite);
  m_dc.Rectangle(0, 0, viewWidth, viewHeight);
  if (count == 0) {
    m_statusText = "No data available.";
    DrawStatus();
  } else {
    // Points that came after an empty paint replace its status.
    m_statusText = "Ready.";
    double labelWidth, labelHeight, step;
    int ticks;
    // This also completes the layout through SetLayout, so it has to come before anything that
    // maps values to pixels.
    ComputeXTicks(&labelWidth, &labelHeight, &step, &ticks);
    DrawTitle();
    DrawFrame();
    DrawXTicks(step, ticks);
    DrawYTicks(true);
    DrawYTicks(false);
    DrawAxisTitles();
    DrawPoints();
    if (m_mouseDown) DrawReadout();
  }
  m_dc.SelectBrush(oldBrush);
  m_dc.SelectPen(oldPen);
}

void CViewKOPR::DrawStatus() {
  CFont* oldFont = m_dc.SelectFont(&m_fontStatus);
  m_dc.SetTextColor(kKoprWhite);
  m_dc.SetBkColor(kKoprBlack);
  tagHDC hdc;
  m_dc.GetAttributes(hdc);
  double rect[4] = {0, 0, static_cast<double>(m_viewWidth), static_cast<double>(m_viewHeight)};
  DrawText(m_statusText.c_str(), -1, rect, DT_CENTER_H | DT_CENTER_V, hdc);
  m_dc.SelectFont(oldFont);
}

void CViewKOPR::DrawTitle() {
  double w = 0, h = 0;
  MeasureKopr(m_title, m_fontTitle, &w, &h);
  DrawLabel(m_title, m_fontTitle, kKoprBlack, (m_viewWidth - w) / 2, m_titleTop, 0);
}

void CViewKOPR::DrawFrame() {
  CPen* old = m_dc.SelectPen(&m_penFrame);
  m_dc.ClearPath();
  m_dc.PathMoveTo(m_layout.plotLeft, m_layout.plotTop);
  m_dc.PathLineTo(m_layout.plotRight, m_layout.plotTop);
  m_dc.PathLineTo(m_layout.plotRight, m_layout.plotBottom);
  m_dc.PathLineTo(m_layout.plotLeft, m_layout.plotBottom);
  m_dc.PathLineTo(m_layout.plotLeft, m_layout.plotTop);
  m_dc.StrokePath();
  m_dc.ClearPath();
  m_dc.SelectPen(old);
}

void CViewKOPR::DrawXTicks(double step, int count) {
  double xMin, xMax, xStep;
  bool fixed;
  GetXRange(&xMin, &xMax, &xStep, &fixed);
  const std::string format = GetXFormat();
  for (int i = 0; i < count; ++i) {
    // Each position is computed from xMin rather than by repeated adding, so rounding errors do
    // not build up along the axis.
    const double x = xMin + i * step;
    const int px = static_cast<int>(XToPixel(x));
    m_dc.MoveTo(px, m_layout.plotBottom);
    m_dc.LineTo(px, m_layout.plotBottom - 10);
    DrawLabel(FormatKoprValue(format, x), m_fontTick, kKoprBlack, px, m_layout.plotBottom + 5, DT_CENTER_H);
  }
  m_dc.ClearPath();
}

void CViewKOPR::DrawYTicks(bool left) {
  const KoprAxis a = GetAxis(left);
  const double h = left ? m_leftLabelH : m_rightLabelH;
  const std::string format = left ? "%.2f" : "%.0f";
  const double centre = (a.axisMin + a.axisMax) / 2;
  CPen grid;
  grid.Create(PEN_STYLE_DOTTED, kKoprBlack, 1);  // 5 on, 5 off
  for (int i = 0; i <= a.tickCount / 2; ++i) {
    for (int sign : {1, -1}) {
      // Ticks go outward from the centre in pairs, and the centre itself is drawn once.
      if (i == 0 && sign < 0) continue;
      const double v = centre + sign * i * a.axisStep;
      const double py = YToPixel(left, v);
      // The label starts at py, so half its height lower the tick and grid line run through its
      // middle.
      const int ty = static_cast<int>(py + h / 2);
      if (left) {
        m_dc.MoveTo(m_layout.plotLeft, ty);
        m_dc.LineTo(m_layout.plotLeft + 10, ty);
        CPen* old = m_dc.SelectPen(&grid);
        m_dc.MoveTo(m_layout.plotLeft, ty);
        m_dc.LineTo(m_layout.plotRight, ty);
        m_dc.SelectPen(old);
      } else {
        m_dc.MoveTo(m_layout.plotRight, ty);
        m_dc.LineTo(m_layout.plotRight + 10, ty);
      }
      m_dc.ClearPath();
      // The label is left out when its top would lie above the plot or its middle below the bottom
      // edge.
      if (py < m_layout.plotTop || py > m_layout.plotBottom - h / 2) continue;
      const std::string text = FormatKoprValue(format, v);
      if (left) {
        DrawLabel(text, m_fontTick, kKoprBlack, m_layout.plotLeft - 5, py, DT_RIGHT);
      } else {
        DrawLabel(text, m_fontTick, kKoprBlack, m_layout.plotRight + 15, py, 0);
      }
    }
  }
}

void CViewKOPR::DrawAxisTitles() {
  const std::string xTitle = GetXTitle();
  DrawLabel(xTitle, m_fontAxisTitle, kKoprBlack, (m_layout.plotLeft + m_layout.plotRight) / 2.0,
            m_layout.plotBottom + m_leftLabelH + 10, DT_CENTER_H);
  // Rotated text runs upward from its point, its line extending to the right.
  const double middle = (m_layout.plotTop + m_layout.plotBottom) / 2.0;
  double w = 0, h = 0;
  MeasureKopr("Magnitude", m_fontAxisTitleRotated, &w, &h);
  // The text runs upward, so it starts half its length below the middle: a length of 60 about 200
  // starts at 230 and ends at 170.
  DrawLabel("Magnitude", m_fontAxisTitleRotated, kKoprRed, 5, middle + w / 2, 0);
  MeasureKopr("Afrho (cm)", m_fontAxisTitleRotated, &w, &h);
  DrawLabel("Afrho (cm)", m_fontAxisTitleRotated, kKoprBlue, m_layout.plotRight + m_rightLabelW + 15, middle + w / 2, 0);
}

void CViewKOPR::DrawPoints() {
  std::lock_guard<std::mutex> lock(m_lock);
  // The same half-label shift as for the ticks, so a marker lines up with the grid line of its
  // value.
  const double shift = m_leftLabelH / 2;
  for (bool left : {true, false}) {
    CPen* oldPen = m_dc.SelectPen(left ? &m_penMag : &m_penAfrho);
    CBrush* oldBrush = m_dc.SelectBrush(left ? &m_brushMag : &m_brushAfrho);
    bool previousDrawn = false;
    int prevX = 0, prevY = 0;
    for (const KOPR_POINT& p : m_points) {
      const double px = XToPixelLocked(p.x);
      const double py = YToPixelLocked(left, left ? p.magnitude : p.afrho) + shift;
      const bool inside = px >= m_layout.plotLeft + 2 && px <= m_layout.plotRight - 2 && py >= m_layout.plotTop + 2 &&
                          py <= m_layout.plotBottom - 2;
      if (!inside) {
        // A point outside the plot also breaks the curve: if the second of three is outside, no
        // line joins the first to the third. Lines follow the order in which points were added,
        // not their x values.
        previousDrawn = false;
        continue;
      }
      const int x = static_cast<int>(px), y = static_cast<int>(py);
      if (previousDrawn) {
        m_dc.MoveTo(prevX, prevY);
        m_dc.LineTo(x, y);
        m_dc.ClearPath();
      }
      const int r = (left ? p.pickedMagnitude : p.pickedAfrho) ? 7 : 3;
      m_dc.Ellipse(x - r, y - r, x + r, y + r);
      previousDrawn = true, prevX = x, prevY = y;
    }
    m_dc.SelectBrush(oldBrush);
    m_dc.SelectPen(oldPen);
  }
}

std::string CViewKOPR::ReadoutText() const {
  std::lock_guard<std::mutex> lock(m_lock);
  const char* word = m_radiusMode == 1 ? "Radius" : "Diameter";
  const char* unit = m_unitCode == kKoprUnitPixels ? "px" : m_unitCode == kKoprUnitArcmin ? "arcmin" : "km";
  const bool arcmin = m_unitCode == kKoprUnitArcmin;
  char text[512];
  if (m_pick.picked) {
    if (m_pick.magnitudeSeries) {
      std::snprintf(text, sizeof text, arcmin ? "%s=%.2f %s\r\n   Mag=%.2f" : "%s=%.0f %s\r\n   Mag=%.2f", word,
                    m_pick.x, unit, m_pick.value);
    } else {
      std::snprintf(text, sizeof text, arcmin ? "%s=%.2f %s\r\n Afrho=%.0f cm" : "%s=%.0f %s\r\n Afrho=%.0f cm", word,
                    m_pick.x, unit, m_pick.value);
    }
    return text;
  }
  // The inverse of XToPixelLocked, with a guard for a mapping of zero width.
  const double x = m_xRight == m_xLeft ? m_xMin
                                       : m_xMin + (m_xMax - m_xMin) * (m_mouseX - m_xLeft) / double(m_xRight - m_xLeft);
  // The inverse of YToPixelLocked, after taking off the half-label shift. With t = 0.25, a
  // magnitude axis from 10 to 14 reads 11 and an Afrho axis from 100 to 500 reads 400, since Afrho
  // grows upward.
  const double t = m_valueBottom == m_valueTop
                       ? 0
                       : (m_mouseY - m_leftLabelH / 2 - m_valueTop) / double(m_valueBottom - m_valueTop);
  const double mag = m_left.axisMin + (m_left.axisMax - m_left.axisMin) * t;
  const double afrho = m_right.axisMin + (m_right.axisMax - m_right.axisMin) * (1 - t);
  std::snprintf(text, sizeof text,
                arcmin ? "%s=%.2f %s\r\n   Mag=%.2f\r\n Afrho=%.0f cm" : "%s=%.0f %s\r\n   Mag=%.2f\r\n Afrho=%.0f cm",
                word, x, unit, mag, afrho);
  return text;
}

void CViewKOPR::DrawReadout() {
  // ReadoutText takes m_lock itself, so this method must be called without it.
  const std::string text = ReadoutText();
  double w = 0, h = 0;
  MeasureKopr(text, m_fontTick, &w, &h);
  const int boxW = static_cast<int>(w) + 14, boxH = static_cast<int>(h) + 14;
  const int top = m_mouseY - static_cast<int>(m_leftLabelH / 2);
  // In the right quarter of the view the box goes to the left of the mouse to stay visible: in an
  // 800 px view, a press at 700 with a 120 px box starts it at 587 instead of 707.
  const int left = m_mouseX >= 0.75 * m_viewWidth ? m_mouseX + 7 - boxW : m_mouseX + 7;
  m_dc.SetBkColor(kKoprBlack);
  tagHDC hdc;
  m_dc.GetAttributes(hdc);
  hdc.frameColor = ColorFromPacked(kKoprWhite);
  FillRect(left, top, left + boxW, top + boxH, true, hdc);
  DrawLabel(text, m_fontTick, kKoprWhite, left + 7, top + 7, 0);
}
