// The multi-range graph: points, scales, layout, drawing, picking and the store hand-over.
#include "satellites/view_multi_range.h"

#include <algorithm>
#include <cmath>

#include "core/format_text.h"
#include "satellites/tle_store_lookup.h"
#include "ui/cdc_text.h"

namespace {

// Keeps a list of fitted trials and plots RMSE against range. AddPoint appends a trial and refits
// the x axis to all ranges, while the vertical strip's values set the RMSE window. Draw runs
// Layout first, because axes, points, picking and tooltip all place themselves through ValueToView
// with the margins and pixel extents that Layout stores. A mouse press stores the nearest point's
// index in m_picked, which drives the highlight, the tooltip and the hand-over to the TLE store.
// The point list has a non-recursive lock: public methods take it, and the drawing helpers called
// late in Draw expect it to be held already.
constexpr const char* kMultiRangeFont = "Menlo";
constexpr uint32_t kMultiRangeBlack = PackedRgb(0, 0, 0);
constexpr uint32_t kMultiRangeWhite = PackedRgb(255, 255, 255);
constexpr uint32_t kMultiRangeRed = PackedRgb(255, 0, 0);
constexpr uint32_t kMultiRangeGreen = PackedRgb(128, 255, 128);
constexpr int kMultiRangeTickLength = 10;
// The scale's base as the graph has always used it.
constexpr double kMultiRangeE = 2.71828;
// Tick counts above this fall back to the automatic step.
constexpr double kMultiRangeMaxFixedTicks = 2000;

double MultiRangeTextWidth(const std::string& text, const CFont& font) {
  double w = 0, h = 0;
  MeasureText(text, font.Font(), &w, &h);
  return w;
}

double MultiRangeTextHeight(const std::string& text, const CFont& font) {
  double w = 0, h = 0;
  MeasureText(text, font.Font(), &w, &h);
  return h;
}

// The later lines are indented so that every equals sign falls under the one after "Range".
// DrawTooltip and TooltipText share this text, the first with the lock already held.
std::string MultiRangeTooltip(const MULTI_RANGE_POINT& p) {
  return FormatText("%s=%.3f %s\r\n     =%.5f ecc\r\n     =%.3f revs/day\r\n RMSE=%.7f", "Range", p.range,
                    "Earth radii", p.eccentricity, p.revsPerDay, p.rmse);
}

}  // namespace

// A span of 40 fails 15 and 30 in the first decade but is below 60, so the step is 5; a span of
// 100 passes on to the second decade and gets 10.
std::optional<double> MultiRangeXStep(double span) {
  if (span < 2) return 0.25;
  if (span < 5) return 0.5;
  for (double decade = 1; decade <= 1e7; decade *= 10) {
    if (span < 15 * decade) return decade;
    // The last decade offers no 2 or 5 multiple, so spans from 1.5e8 on leave the loop without a
    // step.
    if (decade >= 1e7) break;
    if (span < 30 * decade) return 2 * decade;
    if (span < 60 * decade) return 5 * decade;
  }
  return std::nullopt;
}

// At strip value 3 the exponential gives about 2.97 degrees. At strip value 0 it would still give
// 1e-5, so the minimum with the strip value itself lets the window start at exactly 0.
void MultiRangeYWindow(double stripLow, double stripHigh, double* low, double* high) {
  *low = std::min(stripLow, std::pow(kMultiRangeE, 4.2 * stripLow) * 1e-5);
  *high = std::pow(kMultiRangeE, 4.2 * stripHigh) * 1e-5;
}

// Without the cut-off a rounding remainder such as -1e-9 would print as "-0.0000000".
std::string MultiRangeYLabel(double value) { return FormatText("%.7f", std::fabs(value) < 1e-8 ? 0.0 : value); }

CViewMultiRange::CViewMultiRange() = default;

CViewMultiRange::~CViewMultiRange() { ClearPoints(); }

void CViewMultiRange::AddPoint(const std::string& line1, const std::string& line2, double range, double rmse,
                               double eccentricity, double revsPerDay) {
  std::lock_guard<std::mutex> lock(m_lock);
  MULTI_RANGE_POINT point;
  point.line1 = line1;
  point.line2 = line2;
  point.range = range;
  point.rmse = rmse;
  point.eccentricity = eccentricity;
  point.eccentricity2 = eccentricity;
  point.revsPerDay = revsPerDay;
  m_points.push_back(std::move(point));
  // The extremes are searched again over the whole list on each call, so ranges may arrive in any
  // order.
  double smallest = m_points.front().range, largest = smallest;
  for (const MULTI_RANGE_POINT& p : m_points) {
    smallest = std::min(smallest, p.range);
    largest = std::max(largest, p.range);
  }
  const std::optional<double> step = MultiRangeXStep(largest - smallest);
  m_bFixedXStep = step.has_value();
  if (step) {
    m_dFixedXStep = *step;
    m_xMin = 0;
    // The axis ends on the first whole step beyond the largest range. Ranges 1.5 and 4 have a span
    // of 2.5 and a step of 0.5, so the axis ends at (8 + 1) * 0.5 = 4.5 and the last point stays
    // off the edge.
    m_xMax = (std::trunc(largest / *step) + 1) * *step;
  } else {
    // Without a fixed step the axis runs exactly from the smallest to the largest range, and
    // DrawXAxis divides it by label width.
    m_xMin = smallest;
    m_xMax = largest;
  }
}

// The picked index must go with the points, or it would select an unrelated point once the list
// fills again. The axis range stays as it was until the next AddPoint.
void CViewMultiRange::ClearPoints() {
  std::lock_guard<std::mutex> lock(m_lock);
  m_points.clear();
  m_picked = -1;
}

// Overrides the range in the x mapping but leaves the fixed step alone; the next AddPoint replaces
// both.
void CViewMultiRange::SetXRange(double minimum, double maximum) {
  m_xMin = minimum;
  m_xMax = maximum;
}

void CViewMultiRange::SetVertStripRange(double low, double high) {
  m_stripLow = low;
  m_stripHigh = high;
}

void CViewMultiRange::Invalidate() {
  if (m_view) m_view->SetNeedsDisplay();
}

double CViewMultiRange::YLow() const {
  double low = 0, high = 0;
  MultiRangeYWindow(m_stripLow, m_stripHigh, &low, &high);
  return low;
}

double CViewMultiRange::YHigh() const {
  double low = 0, high = 0;
  MultiRangeYWindow(m_stripLow, m_stripHigh, &low, &high);
  return high;
}

// Hands out a copy made under the lock, so the caller can walk it while points are added.
std::vector<MULTI_RANGE_POINT> CViewMultiRange::Points() const {
  std::lock_guard<std::mutex> lock(m_lock);
  return m_points;
}

void CViewMultiRange::PlotRect(int rect[4]) const {
  rect[0] = static_cast<int>(m_left);
  rect[1] = static_cast<int>(m_top);
  rect[2] = static_cast<int>(m_right);
  rect[3] = static_cast<int>(m_bottom);
}

// Runs from Layout and makes the fonts once. The y title's font has the same face and size as the
// x title's but is turned by 90 degrees, which is why DrawTitles can measure with the unturned
// one.
void CViewMultiRange::CreateResources() {
  if (m_resourcesMade) return;
  m_fontTitle.Create(kMultiRangeFont, 11, 0);
  m_fontTick.Create(kMultiRangeFont, 9, 0);
  m_fontXTitle.Create(kMultiRangeFont, 9, 0);
  m_fontYTitle.Create(kMultiRangeFont, 9, 90);
  m_fontStatus.Create(kMultiRangeFont, 9, 0);
  m_resourcesMade = true;
}

// Works from the outside in: text sizes first, then the margins they need, then the x extent
// inside the plot. The fonts must exist before the first measurement, and the strip range must be
// set, since the widest y label decides the left edge.
void CViewMultiRange::Layout() {
  CreateResources();
  m_viewWidth = m_view ? m_view->ViewWidth() : 0;
  m_viewHeight = m_view ? m_view->ViewHeight() : 0;
  const double titleHeight = MultiRangeTextHeight(m_title, m_fontTitle);
  const double axisTitleHeight = MultiRangeTextHeight(m_xTitle, m_fontXTitle);
  const std::string lowLabel = MultiRangeYLabel(YLow()), highLabel = MultiRangeYLabel(YHigh());
  const double wL = std::max(MultiRangeTextWidth(lowLabel, m_fontTick), MultiRangeTextWidth(highLabel, m_fontTick));
  m_hL = std::max(MultiRangeTextHeight(lowLabel, m_fontTick), MultiRangeTextHeight(highLabel, m_fontTick));
  // Room on the right for a second column of labels, as wide as one of -100.000.
  const double wRight = MultiRangeTextWidth(FormatText("%.3f", -100.0), m_fontTick);
  m_top = titleHeight + 20;
  // Below the plot come a 5 px gap, the tick labels, another 5 px, the axis title and 15 px of
  // free space. DrawXAxis and DrawTitles repeat these offsets, so change them together.
  m_bottom = m_viewHeight - axisTitleHeight - m_hL - 25;
  m_left = axisTitleHeight + wL + 20;
  m_right = m_viewWidth - axisTitleHeight - wRight - 20;
  m_wX = std::max(MultiRangeTextWidth(FormatText(m_xLabelFormat.c_str(), m_xMin), m_fontTick),
                  MultiRangeTextWidth(FormatText(m_xLabelFormat.c_str(), m_xMax), m_fontTick));
  // The x mapping is drawn in by half the widest label at each side, so labels centred on the
  // first and last tick stay within the plot's width.
  m_xLeft = m_left + m_wX / 2;
  m_xRight = m_right - m_wX / 2;
}

// With x limits 0 and 20 on pixels 100 to 500, range 5 lands on 200. An RMSE at the window's low
// end maps to half a label above the tick tops; drawing then adds that half label, so the point
// sits level with the upper end of the x ticks.
void CViewMultiRange::ValueToView(double range, double rmse, double* x, double* y) const {
  *x = m_xMax > m_xMin ? m_xLeft + (m_xRight - m_xLeft) * (range - m_xMin) / (m_xMax - m_xMin) : m_xLeft;
  const double low = YLow(), high = YHigh();
  // An empty window maps every value to the top rather than dividing by zero.
  const double f = high > low ? (rmse - low) / (high - low) : 1;
  *y = m_top + (m_bottom - kMultiRangeTickLength - m_hL / 2 - m_top) * (1 - f);
}

// The 2 px inset keeps markers and joining lines off the frame, which is drawn 2 px wide.
bool CViewMultiRange::InsideInset(double x, double y) const {
  return x >= m_left + 2 && x <= m_right - 2 && y >= m_top + 2 && y <= m_bottom - 2;
}

// The font chosen before the call is selected again afterwards, so callers need not restore it.
void CViewMultiRange::Text(const std::string& text, double l, double t, double r, double b, unsigned flags,
                           CFont* font, uint32_t colour) {
  CFont* previous = m_dc.SelectFont(font);
  tagHDC hdc;
  m_dc.GetAttributes(hdc);
  hdc.SetTextColor(colour);
  double rect[4] = {l, t, r, b};
  ::DrawText(text.c_str(), -1, rect, flags | DT_NO_BACKGROUND, hdc);
  m_dc.SelectFont(previous);
}

void CViewMultiRange::SelectFill(uint32_t fill, uint32_t line, int width) {
  CBrush brush;
  brush.CreateSolid(fill);
  CPen pen;
  pen.Create(PEN_STYLE_SOLID, line, width);
  // Each swap hands back a copy of what it replaced.
  delete m_dc.SelectBrush(&brush);
  delete m_dc.SelectPen(&pen);
}

// The layer order matters: frame and axes first, then the highlight, the points over it and the
// tooltip on top. The label lists are emptied up front, so they describe this draw alone and stay
// empty when there is no data.
void CViewMultiRange::Draw() {
  Layout();
  m_drawnXLabels.clear();
  m_drawnYLabels.clear();
  SelectFill(kMultiRangeWhite, kMultiRangeBlack, 1);
  m_dc.Rectangle(0, 0, m_viewWidth, m_viewHeight);
  bool empty = false;
  {
    // The lock is dropped after this test and taken again for the last three helpers. If the list
    // is emptied in between, those helpers simply draw nothing.
    std::lock_guard<std::mutex> lock(m_lock);
    empty = m_points.empty();
  }
  if (empty) {
    tagHDC hdc;
    m_dc.GetAttributes(hdc);
    hdc.SetBkColor(kMultiRangeBlack);
    FillRect(0, 0, m_viewWidth, m_viewHeight, false, hdc);
    Text("No data available.", 0, 0, m_viewWidth, m_viewHeight, DT_CENTER_H | DT_CENTER_V, &m_fontStatus,
         kMultiRangeWhite);
    return;
  }
  Text(m_title, 0, 10, m_viewWidth, 10 + MultiRangeTextHeight(m_title, m_fontTitle), DT_CENTER_H, &m_fontTitle,
       kMultiRangeBlack);
  CPen frame;
  frame.Create(PEN_STYLE_SOLID, kMultiRangeBlack, 2);
  delete m_dc.SelectPen(&frame);
  const int l = static_cast<int>(m_left), t = static_cast<int>(m_top), r = static_cast<int>(m_right),
            b = static_cast<int>(m_bottom);
  m_dc.MoveTo(l, t);
  m_dc.PathLineTo(r, t);
  m_dc.PathLineTo(r, b);
  m_dc.PathLineTo(l, b);
  m_dc.PathLineTo(l, t);
  m_dc.StrokePath();
  m_dc.ClearPath();
  DrawXAxis();
  DrawYAxis();
  DrawTitles();
  // From here the lock is held to the end. TooltipText and Points lock it themselves, so calling
  // them from the helpers below would deadlock.
  std::lock_guard<std::mutex> lock(m_lock);
  DrawHighlight();
  DrawPoints();
  DrawTooltip();
}

void CViewMultiRange::DrawXAxis() {
  const double span = m_xMax - m_xMin;
  const double labelWidth = std::max(m_wX, 1.0);
  // The automatic count leaves about one label width free between labels: a 420 px plot with 20 px
  // labels gives 400 / 40 = 10 intervals and 11 ticks. The clamp comes before the cast, because
  // converting a huge double to int is undefined.
  const int n = std::max(static_cast<int>(std::clamp((m_right - m_left - labelWidth) / (2 * labelWidth), 1.0, 1e6)), 1);
  double step = span / n;
  int count = n + 1;
  if (m_bFixedXStep && span > 0 && m_dFixedXStep > 0) {
    const double fixedCount = std::trunc(span / m_dFixedXStep) + 1;
    const double gap = (m_xRight - m_xLeft) * m_dFixedXStep / span;
    // The fixed step is used when neighbouring ticks are at least one label apart and the count is
    // bounded. Ranges 1000 and 1001 give a step of 0.25 on an axis from 0 to 1001.25, hence 4006
    // ticks, and the automatic step stays.
    if (gap >= m_wX && fixedCount <= kMultiRangeMaxFixedTicks) {
      step = m_dFixedXStep;
      count = static_cast<int>(fixedCount);
    }
  }
  // An empty or reversed span leaves a single tick at the minimum, where the step no longer
  // matters.
  if (!(span > 0)) count = 1;
  CPen tick;
  tick.Create(PEN_STYLE_SOLID, kMultiRangeBlack, 1);
  delete m_dc.SelectPen(&tick);
  for (int k = 0; k < count; ++k) {
    const double value = m_xMin + k * step;
    double x = 0, y = 0;
    ValueToView(value, 0, &x, &y);
    m_dc.MoveTo(static_cast<int>(x), static_cast<int>(m_bottom));
    m_dc.LineTo(static_cast<int>(x), static_cast<int>(m_bottom) - kMultiRangeTickLength);
    const std::string label = FormatText(m_xLabelFormat.c_str(), value);
    const double w = MultiRangeTextWidth(label, m_fontTick);
    Text(label, x - w / 2, m_bottom + 5, x + w / 2, m_bottom + 5 + m_hL, DT_CENTER_H, &m_fontTick, kMultiRangeBlack);
    m_drawnXLabels.push_back(label);
  }
  m_dc.ClearPath();
}

void CViewMultiRange::DrawYAxis() {
  const double usable = m_bottom - m_top - m_hL - 10;
  int rows = m_hL > 0 ? static_cast<int>(usable / (2 * m_hL)) + 1 : 3;
  // An odd row count puts one row on the window's centre and equal numbers on both sides. A label
  // height of 12 in a 300 px plot gives 278 / 24 + 1 = 12 rows, raised to 13. The minimum of 3
  // also covers views too small for any row.
  if (rows % 2 == 0) ++rows;
  rows = std::max(rows, 3);
  const double low = YLow(), high = YHigh();
  const double step = (high - low) / (rows - 1);
  const double centre = (low + high) / 2;
  CPen tick, grid;
  tick.Create(PEN_STYLE_SOLID, kMultiRangeBlack, 1);
  grid.Create(PEN_STYLE_DOTTED, kMultiRangeBlack, 1);
  const int half = (rows - 1) / 2;
  for (int k = -half; k <= half; ++k) {
    const double value = centre + k * step;
    double x = 0, y = 0;
    ValueToView(m_xMin, value, &x, &y);
    y += m_hL / 2;
    delete m_dc.SelectPen(&tick);
    m_dc.MoveTo(static_cast<int>(m_left), static_cast<int>(y));
    m_dc.LineTo(static_cast<int>(m_left) + kMultiRangeTickLength, static_cast<int>(y));
    delete m_dc.SelectPen(&grid);
    m_dc.MoveTo(static_cast<int>(m_left), static_cast<int>(y));
    m_dc.LineTo(static_cast<int>(m_right), static_cast<int>(y));
    // Skips the label alone; the tick and grid line of this row are already drawn.
    if (y < m_top || y > m_bottom - m_hL / 2) continue;
    const std::string label = MultiRangeYLabel(value);
    Text(label, 0, y - m_hL / 2, m_left - 5, y + m_hL / 2, DT_RIGHT, &m_fontTick, kMultiRangeBlack);
    m_drawnYLabels.push_back(label);
  }
  m_dc.ClearPath();
}

void CViewMultiRange::DrawTitles() {
  const double xTop = m_bottom + m_hL + 10;
  Text(m_xTitle, m_left, xTop, m_right, xTop + MultiRangeTextHeight(m_xTitle, m_fontXTitle), DT_CENTER_H,
       &m_fontXTitle, kMultiRangeBlack);
  const double w = MultiRangeTextWidth(m_yTitle, m_fontXTitle), h = MultiRangeTextHeight(m_yTitle, m_fontXTitle);
  const double centre = (m_top + m_bottom) / 2;
  // The rotated title runs upward along the plot's left side.
  Text(m_yTitle, 5, centre + w / 2, 5 + h, centre + w / 2, 0, &m_fontYTitle, kMultiRangeRed);
}

// Marks the area around the picked point and draws two rows of dots rising from it. For range 10
// and RMSE 0.5 the box covers ranges 9 to 11 and RMSE 0.5 to 1; at i = 10 the dots sit at ranges
// 9.6 and 10.4 with RMSE 0.7.
void CViewMultiRange::DrawHighlight() {
  const MULTI_RANGE_POINT* picked = PickedPoint();
  if (picked == nullptr) return;
  const MULTI_RANGE_POINT& p = *picked;
  SelectFill(kMultiRangeGreen, kMultiRangeBlack, 1);
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  ValueToView(p.range - 1, p.rmse, &x0, &y0);
  ValueToView(p.range + 1, 2 * p.rmse, &x1, &y1);
  const double shift = m_hL / 2;
  const double left = std::max(x0, m_left + 2), right = std::min(x1, m_right - 2);
  // View y grows downward, so the doubled RMSE gives the top edge and the RMSE itself the bottom
  // one.
  const double top = std::max(y1 + shift, m_top + 2), bottom = std::min(y0 + shift, m_bottom - 2);
  if (right > left && bottom > top) {
    m_dc.Rectangle(static_cast<int>(left), static_cast<int>(top), static_cast<int>(right), static_cast<int>(bottom));
  }
  for (int i = 0; i < 25; ++i) {
    for (const double sign : {-1.0, 1.0}) {
      double x = 0, y = 0;
      ValueToView(p.range + sign * 0.04 * i, p.rmse * (1 + i / 25.0), &x, &y);
      y += shift;
      if (x < m_left || x > m_right || y < m_top || y > m_bottom) continue;
      const int cx = static_cast<int>(x), cy = static_cast<int>(y);
      m_dc.Ellipse(cx - 3, cy - 3, cx + 3, cy + 3);
    }
  }
}

// Positions are worked out first, since each line needs both of its ends. Lines go before the
// circles so that the markers cover the joints, and a point outside the inset breaks the line on
// both sides.
void CViewMultiRange::DrawPoints() {
  SelectFill(kMultiRangeRed, kMultiRangeRed, 2);
  struct Spot {
    int x, y;
    bool drawn, picked;
  };
  std::vector<Spot> spots;
  spots.reserve(m_points.size());
  for (const MULTI_RANGE_POINT& p : m_points) {
    double x = 0, y = 0;
    ValueToView(p.range, p.rmse, &x, &y);
    y += m_hL / 2;
    spots.push_back({static_cast<int>(x), static_cast<int>(y), InsideInset(x, y), p.picked});
  }
  for (size_t i = 1; i < spots.size(); ++i) {
    if (!spots[i].drawn || !spots[i - 1].drawn) continue;
    m_dc.MoveTo(spots[i - 1].x, spots[i - 1].y);
    m_dc.LineTo(spots[i].x, spots[i].y);
  }
  m_dc.ClearPath();
  for (const Spot& s : spots) {
    if (!s.drawn) continue;
    // The large marker follows the point's flag, which lasts until the mouse is released; the
    // highlight follows m_picked and stays longer.
    const int r = s.picked ? 7 : 3;
    m_dc.Ellipse(s.x - r, s.y - r, s.x + r, s.y + r);
  }
}

const MULTI_RANGE_POINT* CViewMultiRange::PickedPoint() const {
  if (m_picked < 0 || m_picked >= static_cast<int>(m_points.size())) return nullptr;
  return &m_points[static_cast<size_t>(m_picked)];
}

std::string CViewMultiRange::TooltipText() const {
  std::lock_guard<std::mutex> lock(m_lock);
  const MULTI_RANGE_POINT* p = PickedPoint();
  return p ? MultiRangeTooltip(*p) : std::string();
}

void CViewMultiRange::DrawTooltip() {
  const MULTI_RANGE_POINT* p = PickedPoint();
  if (m_pressX < 0 || p == nullptr) return;
  const std::string text = MultiRangeTooltip(*p);
  double tw = 0, th = 0;
  MeasureText(text, m_fontTick.Font(), &tw, &th);
  const double w = tw + 14, h = th + 14;
  const double top = m_pressY - m_hL / 2;
  // In the right quarter of the view the box opens to the left. With a view 800 px wide and a box
  // of 150, a press at 700 puts its left edge at 557, while a press at 500 puts it at 507.
  const double left = m_pressX >= 0.75 * m_viewWidth ? m_pressX + 7 - w : m_pressX + 7;
  tagHDC hdc;
  m_dc.GetAttributes(hdc);
  hdc.SetBkColor(kMultiRangeBlack);
  hdc.frameColor = ColorFromPacked(kMultiRangeWhite);
  FillRect(static_cast<long>(left), static_cast<long>(top), static_cast<long>(left + w), static_cast<long>(top + h),
           true, hdc);
  Text(text, left + 7, top + 7, left + w - 7, top + h - 7, 0, &m_fontTick, kMultiRangeWhite);
}

// Depends on the layout of the last draw. The old pick is dropped before the bounds test, so a
// press outside the plot also ends the highlight. The returned pointer leads into m_points and
// holds until the list next changes.
const MULTI_RANGE_POINT* CViewMultiRange::PickPoint(int x, int y) {
  std::lock_guard<std::mutex> lock(m_lock);
  m_picked = -1;
  if (x < m_left || x > m_right || y < m_top || y > m_bottom) return nullptr;
  double best = kPickRadius;
  for (size_t i = 0; i < m_points.size(); ++i) {
    MULTI_RANGE_POINT& p = m_points[i];
    p.picked = false;
    double px = 0, py = 0;
    ValueToView(p.range, p.rmse, &px, &py);
    const double d = std::hypot(px - x, py - y);
    // The strict comparison excludes a point exactly 15 px away and keeps the earlier one of two
    // equally near points.
    if (d < best) {
      best = d;
      m_picked = static_cast<int>(i);
    }
  }
  if (m_picked < 0) return nullptr;
  m_points[static_cast<size_t>(m_picked)].picked = true;
  return &m_points[static_cast<size_t>(m_picked)];
}

// Redraws on a miss too, because the former highlight and tooltip have to disappear.
void CViewMultiRange::OnMouseDown(int x, int y) {
  if (PickPoint(x, y)) {
    m_pressX = x;
    m_pressY = y;
  } else {
    m_pressX = m_pressY = -1;
  }
  Invalidate();
}

// m_picked is kept, so the point can still be sent to the store after the button is released.
void CViewMultiRange::OnMouseUp() {
  m_pressX = m_pressY = -1;
  {
    std::lock_guard<std::mutex> lock(m_lock);
    for (MULTI_RANGE_POINT& p : m_points) p.picked = false;
  }
  Invalidate();
}

// Copies both lines under the lock and sends them after releasing it, so the store's work does not
// hold up threads adding points.
void CViewMultiRange::AddPickedToTLEStore() {
  std::string line1, line2;
  {
    std::lock_guard<std::mutex> lock(m_lock);
    const MULTI_RANGE_POINT* p = PickedPoint();
    if (p == nullptr) return;
    line1 = p->line1;
    line2 = p->line2;
  }
  if (m_store) SendTLEToStore(*m_store, kRangeSearchTLEName, line1, line2);
}
