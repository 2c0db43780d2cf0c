// The shared plot frame: layout, title, frame, ticks, labels, axis titles and the mapping.
#include "photometry/graph_plot_frame.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/format_text.h"
#include "ui/cdc_text.h"

namespace {

// Lays out and draws the parts that plots have in common, and converts between data values and
// pixels. For one draw the order is BeginDraw for the view size, CreateFrameObjects once for the
// fonts, LayoutFrame for the plot rectangle, then DrawFrame. DrawFrame stores the first and last
// tick of both axes, and the two mapping functions stretch the data range between those ticks
// rather than between the frame edges. That keeps points, clicks and tick labels in agreement.
constexpr uint32_t kFrameBlack = 0;
constexpr const char* kFrameFontName = "Menlo";

}  // namespace

// Ticks stand two label widths apart, so neighbouring labels have a full label width between them.
// For left 60, right 460 and w = 40 the first tick is at 80, n is 4 and the last is at 400. Here n
// counts steps, so n + 1 ticks are drawn; a width of 0 gives -1 and no tick.
CompGraphTicks CompGraphXTicks(int left, int right, int w) {
  CompGraphTicks t;
  t.first = left + w / 2;
  t.n = w > 0 ? static_cast<int>(std::trunc(static_cast<double>(right - left - w) / (2.0 * w))) : -1;
  t.last = t.n < 0 ? t.first : t.first + 2 * t.n * w;
  return t;
}

// Counts upward from the bottom, keeping clear of the x ticks. For top 40, bottom 440, h = 20 and
// a tick length of 10, the first tick is at 420, n is 9 and the last is at 60.
CompGraphTicks CompGraphYTicks(int top, int bottom, int h, int tickLength) {
  CompGraphTicks t;
  t.first = bottom - tickLength - h / 2;
  t.n = h > 0 ? static_cast<int>(std::trunc(static_cast<double>(bottom - top - h - tickLength) / (2.0 * h))) : -1;
  t.last = t.n < 0 ? t.first : t.first - 2 * t.n * h;
  return t;
}

CGraphPlotFrame::CGraphPlotFrame(std::string title, std::string xTitle, std::string yTitle)
    : m_yTitle(std::move(yTitle)), m_xTitle(std::move(xTitle)), m_title(std::move(title)) {}

void CGraphPlotFrame::SetStatus(bool on, const std::string& text) {
  m_showStatus = on;
  m_status = text;
  Redraw();
}

// With redraw false the text is only stored and appears at the next draw. The percentage is
// ignored when on is false.
void CGraphPlotFrame::SetProgress(bool on, int percent, bool redraw) {
  m_showStatus = on;
  m_status = on ? FormatText("Loading... (%i%%)", percent) : "Loading complete";
  if (redraw) Redraw();
}

void CGraphPlotFrame::Redraw() {
  if (m_view) m_view->SetNeedsDisplay();
}

void CGraphPlotFrame::PlotRect(int rect[4]) const {
  rect[0] = m_left;
  rect[1] = m_top;
  rect[2] = m_right;
  rect[3] = m_bottom;
}

// Font sizes are read here, so a changed size shows only after this runs again. The y title uses
// the x title's size turned by 90 degrees, which lets DrawFrame measure it with the unrotated
// font.
void CGraphPlotFrame::CreateFrameObjects() {
  m_fontTitle.Create(kFrameFontName, m_titleFontSize, 0);
  m_fontStatus.Create(kFrameFontName, m_statusFontSize, 0);
  m_fontTick.Create(kFrameFontName, m_tickFontSize, 0);
  m_fontXTitle.Create(kFrameFontName, m_axisTitleFontSize, 0);
  m_fontYTitle.Create(kFrameFontName, m_axisTitleFontSize, 90);
  m_fontFootnote.Create(kFrameFontName, m_footnoteFontSize, 0);
}

void CGraphPlotFrame::Measure(const std::string& text, const CFont& font, double* w, double* h) const {
  MeasureText(text, font.Font(), w, h);
}

// Measures the labels at both ends of a range, formatted with the offset and scale DrawFrame uses,
// and takes the larger width and height.
void CGraphPlotFrame::LabelSize(const std::string& format, double a, double b, double offset, double scale, int* w,
                                int* h) const {
  double wa = 0, ha = 0, wb = 0, hb = 0;
  Measure(FormatText(format.c_str(), (a + offset) * scale), m_fontTick, &wa, &ha);
  Measure(FormatText(format.c_str(), (b + offset) * scale), m_fontTick, &wb, &hb);
  *w = static_cast<int>(std::max(wa, wb));
  *h = static_cast<int>(std::max(ha, hb));
}

void CGraphPlotFrame::Text(const std::string& text, double l, double t, double r, double b, unsigned flags,
                           CFont* font) {
  CFont* previous = m_dc.SelectFont(font);
  tagHDC hdc;
  m_dc.GetAttributes(hdc);
  hdc.SetTextColor(kFrameBlack);
  hdc.SetBkColor(m_backgroundColour & 0xFFFFFF);
  double rect[4] = {l, t, r, b};
  ::DrawText(text.c_str(), -1, rect, flags, hdc);
  m_dc.SelectFont(previous);
}

// Reserves room for labels and titles around the plot, so the ranges, the fonts and the view size
// must be set before. The comparison-star graph moves m_right further in afterwards to fit its
// legend.
void CGraphPlotFrame::LayoutFrame() {
  int w = 0, h = 0;
  LabelSize(m_yLabelFormat, m_yMin, m_yMax, m_yOffset, m_yScale, &w, &h);
  double tw = 0, th = 0;
  Measure("test", m_fontXTitle, &tw, &th);
  m_xTitleHeight = static_cast<int>(th);
  m_top = 40;
  if (m_showTitle) {
    Measure("test", m_fontTitle, &tw, &th);
    m_top = static_cast<int>(th) + 20;
  }
  // With a label height of 14, a title height of 16 and a view 400 high, the bottom is at 345. A
  // footnote 12 high moves it to 313.
  m_bottom = m_viewHeight - (h + m_xTitleHeight) - 25;
  if (m_showFootnote && !m_footnote.empty()) {
    double fw = 0, fh = 0;
    Measure(m_footnote, m_fontFootnote, &fw, &fh);
    m_bottom = m_viewHeight - (h + m_xTitleHeight + static_cast<int>(fh)) - 45;
  }
  m_left = w + m_xTitleHeight + 20;
  m_right = m_viewWidth - 40;
  m_xTickLength = 10;
  m_yTickLength = 10;
}

// Without a view the size is 0 by 0. The label lists are emptied so that they hold the labels of
// one draw.
void CGraphPlotFrame::BeginDraw() {
  m_drawnXLabels.clear();
  m_drawnYLabels.clear();
  m_viewWidth = m_view ? m_view->ViewWidth() : 0;
  m_viewHeight = m_view ? m_view->ViewHeight() : 0;
}

void CGraphPlotFrame::DrawBackground() {
  CBrush brush;
  brush.CreateSolid(m_backgroundColour & 0xFFFFFF);
  CPen pen;
  pen.Create(PEN_STYLE_SOLID, kFrameBlack, 1);
  CBrush* oldBrush = m_dc.SelectBrush(&brush);
  CPen* oldPen = m_dc.SelectPen(&pen);
  m_dc.Rectangle(0, 0, m_viewWidth, m_viewHeight);
  // The old pen and brush go back before the local ones are destroyed, so the context is not left
  // with a dangling selection.
  m_dc.SelectPen(oldPen);
  m_dc.SelectBrush(oldBrush);
}

void CGraphPlotFrame::DrawStatus() {
  Text(m_status, 0, 0, m_viewWidth, m_viewHeight, DT_CENTER_H | DT_CENTER_V | DT_NO_BACKGROUND, &m_fontStatus);
}

void CGraphPlotFrame::DrawFrame() {
  if (m_showTitle) {
    double tw = 0, th = 0;
    Measure(m_title, m_fontTitle, &tw, &th);
    Text(m_title, 10, m_titleTop, m_viewWidth - 10, m_titleTop + th, DT_CENTER_H, &m_fontTitle);
  }
  {
    CPen axis;
    axis.Create(PEN_STYLE_SOLID, kFrameBlack, 2);
    CPen* old = m_dc.SelectPen(&axis);
    m_dc.MoveTo(m_left, m_bottom);
    m_dc.LineTo(m_right, m_bottom);
    m_dc.MoveTo(m_left, m_top);
    m_dc.LineTo(m_right, m_top);
    m_dc.MoveTo(m_left, m_top);
    m_dc.LineTo(m_left, m_bottom);
    m_dc.MoveTo(m_right, m_top);
    m_dc.LineTo(m_right, m_bottom);
    m_dc.SelectPen(old);
  }
  int xw = 0, xh = 0;
  LabelSize(m_xLabelFormat, m_xMin, m_xMax, m_xOffset, m_xScale, &xw, &xh);
  const CompGraphTicks xt = CompGraphXTicks(m_left, m_right, xw);
  // DataToPixel and PixelToData read these, so they must be stored before any point or line is
  // drawn.
  m_xFirstTick = xt.first;
  m_xLastTick = xt.last;
  for (int k = 0; k <= xt.n; ++k) {
    const int x = xt.first + 2 * k * xw;
    m_dc.MoveTo(x, m_bottom - m_xTickLength);
    m_dc.LineTo(x, m_bottom);
  }
  int yw = 0, yh = 0;
  LabelSize(m_yLabelFormat, m_yMin, m_yMax, m_yOffset, m_yScale, &yw, &yh);
  const CompGraphTicks yt = CompGraphYTicks(m_top, m_bottom, yh, m_yTickLength);
  m_yBottomTick = yt.first;
  m_yTopTick = yt.last;
  for (int k = 0; k <= yt.n; ++k) {
    const int y = yt.first - 2 * k * yh;
    m_dc.MoveTo(m_left, y);
    m_dc.LineTo(m_left + m_yTickLength, y);
  }
  if (m_showTickLabels) {
    // One label alone has no step to divide.
    const double xStep = xt.n > 0 ? (m_xMax - m_xMin) / xt.n * m_xScale : 0;
    // The labels divide the range by the number of steps: 0 to 100 with n = 4 gives 0, 25, 50, 75
    // and 100, the values that DataToPixel places on those ticks.
    for (int k = 0; k <= xt.n; ++k) {
      const std::string label = FormatText(m_xLabelFormat.c_str(), (m_xMin + m_xOffset) * m_xScale + k * xStep);
      Text(label, m_left + 2 * k * xw, m_bottom + 5, m_left + 2 * k * xw + xw, m_bottom + 5 + xh, DT_NO_BACKGROUND,
           &m_fontTick);
      m_drawnXLabels.push_back(label);
    }
    // Labels are written from the bottom up. With an inverted axis the bottom is the maximum, so
    // the step turns negative: 12 to 14 with n = 4 reads 14, 13.5, 13, 12.5 and 12.
    const double base = m_invertY ? m_yMax : m_yMin;
    double yStep = yt.n > 0 ? (m_yMax - m_yMin) / yt.n * m_yScale : 0;
    if (m_invertY) yStep = -yStep;
    for (int k = 0; k <= yt.n; ++k) {
      const std::string label = FormatText(m_yLabelFormat.c_str(), (base + m_yOffset) * m_yScale + k * yStep);
      // Repeats the geometry of CompGraphYTicks so that the label's middle meets its tick; spacing
      // changed in one place must be changed in the other.
      const int top = m_bottom - (m_yTickLength + yh) - 2 * k * yh;
      Text(label, m_left - yw - 5, top, m_left - 5, top + yh, DT_NO_BACKGROUND, &m_fontTick);
      m_drawnYLabels.push_back(label);
    }
  }
  if (m_showAxisTitles) {
    // The x title sits below the tick labels, using the y label height that LayoutFrame reserved
    // for that row.
    const int lh = m_showTickLabels ? yh : 0;
    Text(m_xTitle, m_left, m_bottom + lh + 10, m_right, m_bottom + lh + 15 + m_xTitleHeight, DT_CENTER_H,
         &m_fontXTitle);
    double tw = 0, th = 0;
    Measure(m_yTitle, m_fontXTitle, &tw, &th);
    // The text starts half its length below the middle and runs up: 60 pixels long with the middle
    // at 200, it goes from 230 to 170.
    const int centre = (m_top + m_bottom) / 2;
    const double x = m_showTickLabels ? 5 : (m_left + 5) / 2;
    // The rotated title runs upward along the plot's left side.
    Text(m_yTitle, x, centre + tw / 2, x + th, centre + tw / 2, DT_NO_BACKGROUND, &m_fontYTitle);
  }
}

// Values outside the range are extrapolated past the end ticks, not clamped, so callers must check
// the result against the plot rectangle.
void CGraphPlotFrame::DataToPixel(double x, double y, int* px, int* py) const {
  const double fx = m_xMax - m_xMin > 0 ? (x - m_xMin) / (m_xMax - m_xMin) : 0;
  *px = static_cast<int>(m_xFirstTick + (m_xLastTick - m_xFirstTick) * fx);
  // A zero y span maps every point to one end rather than dividing by zero.
  double fy = m_yMax - m_yMin > 0 ? (y - m_yMin) / (m_yMax - m_yMin) : 0;
  // Pixel y grows downward, so the fraction is flipped for a normal axis, putting the maximum at
  // the top. An inverted axis keeps it and has the maximum at the bottom.
  if (!m_invertY) fy = 1 - fy;
  *py = static_cast<int>(m_yTopTick + (m_yBottomTick - m_yTopTick) * fy);
}

// The inverse of DataToPixel, apart from its rounding to whole pixels. When an axis has a single
// tick the span is 0 and a fixed end of the range is returned instead of dividing by zero.
void CGraphPlotFrame::PixelToData(double px, double py, double* x, double* y) const {
  const int xSpan = m_xLastTick - m_xFirstTick;
  *x = m_xMin + (xSpan != 0 ? (px - m_xFirstTick) / xSpan : 0) * (m_xMax - m_xMin);
  const int ySpan = m_yBottomTick - m_yTopTick;
  double f = ySpan != 0 ? (py - m_yTopTick) / ySpan : 0;
  if (!m_invertY) f = 1 - f;
  *y = f * (m_yMax - m_yMin) + m_yMin;
}
