// The image-evaluation scatter plot: layout, drawing and the measurement drag.
#include "processing/eval_images_graph.h"

#include <algorithm>
#include <cmath>

#include "core/format_text.h"
#include "core/message_box.h"
#include "ui/cdc_text.h"
#include "ui/res_image.h"

namespace {

// Turns a list of points and two value ranges into pixels and paints the plot, its ticks, a
// reference line and the measurement box. Draw first has ComputeLayout fill m_layout and the tick
// counts, because the painting steps and the value-to-pixel conversions read them. The setters and
// AddPoint only store state, while SetBusy and the mouse handlers can also ask the view for a
// repaint through Redraw. Mouse positions are therefore judged against the layout of the latest
// draw.
constexpr uint32_t Rgb(int r, int g, int b) {
  // Red sits in the low byte, so Rgb(245, 239, 207) is 0x00CFEFF5. Arguments must stay within
  // 0..255 or they spill into the next byte.
  return static_cast<uint32_t>(r) | (static_cast<uint32_t>(g) << 8) | (static_cast<uint32_t>(b) << 16);
}
constexpr uint32_t kBlack = Rgb(0, 0, 0);
constexpr uint32_t kWhite = Rgb(255, 255, 255);
constexpr uint32_t kRed = Rgb(255, 0, 0);
constexpr uint32_t kLineBlue = Rgb(0, 0, 255);
constexpr uint32_t kDragRed = Rgb(240, 0, 0);
constexpr const char* kFontName = "Menlo";
constexpr int kSymbolCell = 32;

void MeasureIn(const CFont& font, const std::string& text, double* w, double* h) {
  MeasureText(text, font.Font(), w, h);
}

}  // namespace

EvalImagesGraph::EvalImagesGraph() : m_backColour(Rgb(245, 239, 207)), m_plotColour(Rgb(192, 233, 245)) {}

EvalImagesGraph::~EvalImagesGraph() = default;

void EvalImagesGraph::ClearPoints() {
  m_points.clear();
  m_xmin = 0;
  m_xmax = 1;
  m_ymin = 0;
  m_ymax = 1;
  m_bFollowPoints = false;
  m_bLineShown = false;
}

void EvalImagesGraph::AddPoint(int series, double x, double y) {
  m_points.push_back({x, y, series});
  // The first point replaces the ranges instead of widening them, or the 0..1 left by ClearPoints
  // would count as data: x values 5 and 8 give 5..8, not 0..8.
  if (!m_bFollowPoints) {
    m_xmin = m_xmax = x;
    m_ymin = m_ymax = y;
    m_bFollowPoints = true;
    return;
  }
  m_xmin = std::min(m_xmin, x);
  m_xmax = std::max(m_xmax, x);
  m_ymin = std::min(m_ymin, y);
  m_ymax = std::max(m_ymax, y);
}

void EvalImagesGraph::SetLine(double slope, double intercept) {
  m_dSlope = slope;
  m_dIntercept = intercept;
  m_bLineShown = true;
}

void EvalImagesGraph::SetBusy(bool busy, int percent, bool redraw) {
  m_bBusy = busy;
  m_message = busy ? FormatText("Loading... (%i%%)", percent) : "Loading complete";
  if (redraw) Redraw();
}

void EvalImagesGraph::Redraw() {
  if (m_pView) m_pView->SetNeedsDisplay();
}

// The coordinates are copied even when the result is false. They are then zeros or those of an
// earlier draw, so check the result first.
bool EvalImagesGraph::DrewLine(double line[4]) const {
  std::copy(m_drawnLine, m_drawnLine + 4, line);
  return m_bDrewLine;
}

void EvalImagesGraph::CreateObjects() {
  m_fontTitle.Create(kFontName, 11, 0);
  m_fontAxis.Create(kFontName, 11, 0);
  m_fontAxisY.Create(kFontName, 11, 90);
  m_fontTick.Create(kFontName, 9, 0);
  m_fontMessage.Create(kFontName, 9, 0);
  if (!m_symbols.Load("symbols3", m_iSymbolColumns, kSymbolCell, kSymbolCell)) {
    MessageBox("Error", "Failed to load symbols3", MessageBoxStyle::kCritical);
  }
  // Set even when the symbols failed to load, so the error box appears once and not on every draw.
  m_bObjectsMade = true;
}

// Linear and not clamped: with range 1..5 on pixels 100..500, x = 2 gives 200 and x = 0 gives 0.
// An empty or reversed range puts every value at xPixMin, which avoids dividing by zero.
double EvalImagesGraph::MapX(double x) const {
  if (m_xmax <= m_xmin) return m_layout.xPixMin;
  return m_layout.xPixMin + (m_layout.xPixMax - m_layout.xPixMin) * (x - m_xmin) / (m_xmax - m_xmin);
}

double EvalImagesGraph::MapY(double y) const {
  const double span = m_ymax - m_ymin;
  const double fraction = span > 0 ? (y - m_ymin) / span : 0;
  // Pixels grow downwards, hence 1 - fraction: ymin lands on the bottom tick and ymax on the top
  // one. A range without height puts everything on the bottom tick.
  return m_layout.yTickTop + (m_layout.yTickBottom - m_layout.yTickTop) * (1 - fraction);
}

// Inverse of MapX. A pixel between the plot's edge and xPixMin gives a value below xmin, as
// nothing is clamped.
double EvalImagesGraph::ValueAtX(double px) const {
  const double width = m_layout.xPixMax - m_layout.xPixMin;
  if (width <= 0) return m_xmin;
  return m_xmin + (px - m_layout.xPixMin) * (m_xmax - m_xmin) / width;
}

double EvalImagesGraph::ValueAtY(double py) const {
  const double height = m_layout.yTickBottom - m_layout.yTickTop;
  if (height <= 0) return m_ymin;
  return m_ymin + (1 - (py - m_layout.yTickTop) / height) * (m_ymax - m_ymin);
}

// Works outwards from measured text, including the labels of both range ends, so the fonts must
// exist and the ranges and formats must be set beforehand.
void EvalImagesGraph::ComputeLayout(int width, int height) {
  double w = 0, h = 0;
  MeasureIn(m_fontTitle, "test", &w, &m_dTitleHeight);
  MeasureIn(m_fontAxis, "test", &w, &m_dAxisLabelHeight);
  double yMinW = 0, yMinH = 0, yMaxW = 0, yMaxH = 0;
  MeasureIn(m_fontTick, FormatText(m_yFormat.c_str(), m_ymin), &yMinW, &yMinH);
  MeasureIn(m_fontTick, FormatText(m_yFormat.c_str(), m_ymax), &yMaxW, &yMaxH);
  double xMinW = 0, xMaxW = 0;
  MeasureIn(m_fontTick, FormatText(m_xFormat.c_str(), m_xmin), &xMinW, &m_dXLabelHeight);
  MeasureIn(m_fontTick, FormatText(m_xFormat.c_str(), m_xmax), &xMaxW, &h);
  m_dXLabelHeight = std::max(m_dXLabelHeight, h);
  m_dYLabelWidth = std::max(yMinW, yMaxW);
  m_dYLabelHeight = std::max(yMinH, yMaxH);

  EvalGraphLayout& L = m_layout;
  L.top = static_cast<int>(m_dTitleHeight + 20);
  L.bottom = static_cast<int>(height - m_dAxisLabelHeight - m_dXLabelHeight - 25);
  L.left = static_cast<int>(m_dAxisLabelHeight + m_dYLabelWidth + 20);
  L.right = width - 40;

  // The floor of 24 keeps the divisor below above zero when the labels measure as nothing.
  m_iXLabelWidth = std::max(24, static_cast<int>(std::max(xMinW, xMaxW)));
  const double lw = m_iXLabelWidth;
  // Steps are two label widths apart, with half a label kept free at each end. For left 60, right
  // 600 and lw 30, (540 - 30) / 60 truncates to 8, so the ticks run from pixel 75 to 555.
  m_iXTickCount = static_cast<int>(std::trunc(((L.right - L.left) - lw) / (2 * lw)));
  L.xPixMin = L.left + lw / 2;
  L.xPixMax = m_iXTickCount < 0 ? L.xPixMin : L.xPixMin + 2 * lw * m_iXTickCount;

  const double lh = m_dYLabelHeight;
  L.yTickBottom = L.bottom - 10 - lh / 2;
  // The same scheme vertically: top 40, bottom 340 and lh 12 give 11 steps, from 324 up to 60. A
  // count of -1 makes the tick loops draw nothing, while 0 still draws one mark.
  m_iYTickCount = lh > 0 ? static_cast<int>(std::trunc(((L.bottom - L.top) - lh - 10) / (2 * lh))) : -1;
  L.yTickTop = m_iYTickCount < 0 ? L.yTickBottom : L.yTickBottom - 2 * lh * m_iYTickCount;
}

// Colours and angle go into a local tagHDC, and the previous font is selected again at the end.
// The inner call needs its :: because this member's name would otherwise hide the global function.
void EvalImagesGraph::DrawText(const std::string& text, double left, double top, double right, double bottom,
                               unsigned flags, CFont* font, uint32_t textColour, bool background, uint32_t backColour,
                               bool rotated) {
  CFont* previous = m_dc.SelectFont(font);
  tagHDC hdc;
  m_dc.GetAttributes(hdc);
  hdc.SetTextColor(textColour);
  hdc.SetBkColor(backColour);
  hdc.angle = rotated ? 90 : 0;
  double rect[4] = {left, top, right, bottom};
  ::DrawText(text.c_str(), -1, rect, flags | (background ? 0u : DT_NO_BACKGROUND), hdc);
  m_dc.SelectFont(previous);
}

void EvalImagesGraph::Rect(uint32_t fill, bool filled, uint32_t outline, int penWidth, int l, int t, int r, int b) {
  CBrush brush;
  brush.CreateSolid(fill);
  CPen pen;
  pen.Create(PEN_STYLE_SOLID, outline, penWidth);
  CBrush* oldBrush = m_dc.SelectBrush(&brush);
  CPen* oldPen = m_dc.SelectPen(&pen);
  m_dc.SetNoFill(!filled);
  m_dc.Rectangle(l, t, r, b);
  m_dc.SetNoFill(false);
  // The old pen and brush go back before the local ones are destroyed on return.
  m_dc.SelectPen(oldPen);
  m_dc.SelectBrush(oldBrush);
}

void EvalImagesGraph::Line(uint32_t colour, int penWidth, int x1, int y1, int x2, int y2) {
  CPen pen;
  pen.Create(PEN_STYLE_SOLID, colour, penWidth);
  CPen* old = m_dc.SelectPen(&pen);
  m_dc.MoveTo(x1, y1);
  m_dc.LineTo(x2, y2);
  m_dc.SelectPen(old);
}

void EvalImagesGraph::Draw() {
  if (!m_bObjectsMade) CreateObjects();
  // The records are emptied before the view is checked, so a draw that stops early reports no
  // points, ticks, line or drag box.
  m_drawnPoints.clear();
  m_drawnXTicks.clear();
  m_bDrewLine = false;
  m_bDrewDragBox = false;
  if (!m_pView) return;
  const int width = m_pView->ViewWidth(), height = m_pView->ViewHeight();
  ComputeLayout(width, height);

  Rect(m_backColour, true, kBlack, 1, 0, 0, width, height);
  // While busy, the message set by SetBusy stays; an idle graph without points replaces it. Either
  // way the text covers the whole view and the plot is skipped.
  if (m_bBusy || m_points.empty()) {
    if (!m_bBusy) m_message = "No data.  Please run the image evaluation routine.";
    Rect(kBlack, true, kBlack, 1, 0, 0, width, height);
    DrawText(m_message, 0, 0, width, height, DT_CENTER_H | DT_CENTER_V, &m_fontMessage, kRed, false);
    return;
  }
  const EvalGraphLayout& L = m_layout;
  DrawText(m_title, 10, 10, width - 10, 10 + m_dTitleHeight, DT_CENTER_H, &m_fontTitle, kBlack, true, m_backColour);
  Rect(kBlack, false, kBlack, 2, L.left, L.top, L.right, L.bottom);
  Rect(m_plotColour, true, kBlack, 1, L.left, L.top, L.right, L.bottom);
  DrawTicks();
  DrawPointsAndLine();
  // Painted last so that the box and its readout lie on top of the points.
  if (m_bDragActive) DrawDrag();
}

void EvalImagesGraph::DrawTicks() {
  const EvalGraphLayout& L = m_layout;
  // y ticks: m + 1 marks 2h apart from the bottom tick up, labelled from ymin.
  for (int k = 0; k <= m_iYTickCount; ++k) {
    const double py = L.yTickBottom - 2 * m_dYLabelHeight * k;
    Line(kBlack, 1, L.left, static_cast<int>(py), L.left + 10, static_cast<int>(py));
  }
  // x ticks from trunc(xmin) in whole steps. Too narrow a plot for two labels gets one tick at
  // xmin rather than a step divided by zero.
  std::vector<double> ticks;
  if (m_iXTickCount <= 0) {
    ticks.push_back(m_xmin);
  } else {
    // Rounds to a whole step of at least 1, since a step of 0 would never end the loop. Range
    // 1..30 with a count of 8 gives 3.625, rounded to 4, and ticks at 1, 5, 9 up to 29.
    const double step = std::max(1.0, std::trunc((m_xmax - m_xmin) / m_iXTickCount + 0.5));
    for (double v = std::trunc(m_xmin); v <= m_xmax; v += step) ticks.push_back(v);
  }
  for (const double v : ticks) {
    const double px = MapX(v);
    // Truncating xmin can start the ticks below the range, such as 2 for 2.7. Such a tick is kept
    // only if it still falls inside the plot.
    if (px < L.left) continue;
    Line(kBlack, 1, static_cast<int>(px), L.bottom, static_cast<int>(px), L.bottom - 10);
    m_drawnXTicks.push_back(v);
  }
  // Tick labels.
  for (const double v : m_drawnXTicks) {
    const double px = MapX(v);
    DrawText(FormatText(m_xFormat.c_str(), v), px - m_iXLabelWidth, L.bottom + 5, px + m_iXLabelWidth,
             L.bottom + 5 + m_dXLabelHeight, DT_CENTER_H, &m_fontTick, kBlack, false);
  }
  // Label k uses the same height as mark k: for 0..10 and a count of 5, k = 2 is labelled 4.
  for (int k = 0; k <= m_iYTickCount; ++k) {
    const double py = L.yTickBottom - 2 * m_dYLabelHeight * k;
    // One tick has no step: it carries ymin alone.
    const double value = m_iYTickCount == 0 ? m_ymin : m_ymin + k * (m_ymax - m_ymin) / m_iYTickCount;
    const double x = L.left - m_dYLabelWidth - 5;
    DrawText(FormatText(m_yFormat.c_str(), value), x, py - m_dYLabelHeight / 2, L.left - 5, py + m_dYLabelHeight / 2,
             0, &m_fontTick, kBlack, false);
  }
  // Axis labels: x centred 10 pixels under the tick labels, y a quarter turn along the plot.
  const double xLabelTop = L.bottom + 5 + m_dXLabelHeight + 10;
  DrawText(m_xLabel, L.left + 10, xLabelTop, L.right - 10, xLabelTop + m_dAxisLabelHeight, DT_CENTER_H, &m_fontAxis,
           kBlack, false);
  double w = 0, h = 0;
  MeasureIn(m_fontAxis, m_yLabel, &w, &h);
  const double centre = (L.top + L.bottom) / 2.0;
  DrawText(m_yLabel, 5, centre + w / 2, 5 + h, centre + w / 2, 0, &m_fontAxisY, kBlack, false, 0, true);
}

void EvalImagesGraph::DrawPointsAndLine() {
  const EvalGraphLayout& L = m_layout;
  for (const EvalGraphPoint& p : m_points) {
    const double px = MapX(p.x), py = MapY(p.y);
    // The test is on pixels, so a point slightly outside the ranges still shows if it lies inside
    // the frame. Written as a negated condition, it also skips NaN, which must not reach the casts
    // to int.
    if (!(px >= L.left + 2 && px <= L.right - 2 && py >= L.top + 2 && py <= L.bottom - 2)) continue;
    const int ix = static_cast<int>(px), iy = static_cast<int>(py);
    int w = 0, h = 0;
    if (const RES_IMAGE* sprite = m_symbols.GetSprite(m_iSymbol, true, m_iSymbolSize, &w, &h)) {
      DrawResImage(*sprite, ix - w / 2, iy - h / 2);
    }
    // Recorded whether or not a sprite was found, so the list tells which points passed the pixel
    // test.
    m_drawnPoints.emplace_back(ix, iy);
  }
  if (!m_bLineShown) return;
  double x1 = m_xmin, y1 = m_dSlope * m_xmin + m_dIntercept;
  double x2 = m_xmax, y2 = m_dSlope * m_xmax + m_dIntercept;
  if (m_dSlope == 0) {
    // A level line outside the range has no crossing to move to: it is not drawn.
    if (y1 < m_ymin || y1 > m_ymax) return;
  } else {
    // For a rising line the ends slide along it to the range limits: slope 2, intercept 0, x 0..10
    // and y 4..12 move the start to x = 2 and the end to x = 6.
    if (y1 < m_ymin) {
      x1 = (m_ymin - m_dIntercept) / m_dSlope;
      y1 = m_ymin;
    }
    if (y2 > m_ymax) {
      x2 = (m_ymax - m_dIntercept) / m_dSlope;
      y2 = m_ymax;
    }
  }
  m_drawnLine[0] = MapX(x1);
  m_drawnLine[1] = MapY(y1);
  m_drawnLine[2] = MapX(x2);
  m_drawnLine[3] = MapY(y2);
  Line(kLineBlue, 2, static_cast<int>(m_drawnLine[0]), static_cast<int>(m_drawnLine[1]),
       static_cast<int>(m_drawnLine[2]), static_cast<int>(m_drawnLine[3]));
  m_bDrewLine = true;
}

void EvalImagesGraph::DrawDrag() {
  const EvalGraphLayout& L = m_layout;
  // The inner std::max keeps the upper bound from dropping below the lower one in a tiny plot,
  // where std::clamp would be undefined.
  auto clampX = [&](int x) { return std::clamp(x, L.left + 1, std::max(L.left + 1, L.right - 1)); };
  auto clampY = [&](int y) { return std::clamp(y, L.top + 1, std::max(L.top + 1, L.bottom - 1)); };
  const int left = clampX(std::min(m_iDragStartX, m_iDragX)), right = clampX(std::max(m_iDragStartX, m_iDragX));
  const int top = clampY(std::min(m_iDragStartY, m_iDragY)), bottom = clampY(std::max(m_iDragStartY, m_iDragY));
  Rect(kDragRed, false, kDragRed, 1, left, top, right, bottom);

  // The lower edge of the box holds the smaller value because pixels grow downwards, so yStart
  // comes from bottom.
  const double yStart = ValueAtY(bottom), yStop = ValueAtY(top);
  const std::string text = FormatText(
      "    Line=[%.2f]\r\nImgStart=[%.1f]\r\n ImgStop=[%.1f]\r\n  YStart=[%.1f]\r\n   YStop=[%.1f]\r\nY_Extent=[%.2f]",
      m_dIntercept, ValueAtX(left), ValueAtX(right), yStart, yStop, yStop - yStart);
  double w = 0, h = 0;
  MeasureIn(m_fontTick, text, &w, &h);
  const int boxW = static_cast<int>(w) + 14, boxH = static_cast<int>(h) + 14;
  int boxX = right + 7, boxY = top;
  // The readout goes right of the selection, else left of it, else above. With the plot at
  // 60..600, right 500 and boxW 150, 657 is too far; left 300 then gives 143, but left 100 gives
  // -57 and so the place above.
  if (boxX + boxW > L.right) {
    boxX = left - 7 - boxW;
    if (boxX < L.left) {
      boxX = left;
      boxY = top - 7 - boxH;
    }
  }
  DrawText("", boxX, boxY, boxX + boxW, boxY + boxH, 0, &m_fontTick, kWhite, true, kBlack);
  DrawText(text, boxX + 7, boxY + 7, boxX + boxW - 7, boxY + boxH - 7, 0, &m_fontTick, kWhite, false);
  m_bDrewDragBox = true;
}

void EvalImagesGraph::OnMouseDown(int x, int y) {
  const EvalGraphLayout& L = m_layout;
  // Only a press inside the plot, edges included, starts a drag; moves and releases without one
  // are ignored.
  if (x < L.left || x > L.right || y < L.top || y > L.bottom) return;
  m_bDragActive = true;
  m_iDragStartX = m_iDragX = x;
  m_iDragStartY = m_iDragY = y;
  Redraw();
}

void EvalImagesGraph::OnMouseMoved(int x, int y) {
  if (!m_bDragActive) return;
  m_iDragX = x;
  m_iDragY = y;
  Redraw();
}

// The drag stays active after leaving the view. DrawDrag clamps this position to the plot's top
// left corner, so the box stretches there until the mouse returns or is released.
void EvalImagesGraph::OnMouseExited() { OnMouseMoved(-100, -100); }

void EvalImagesGraph::OnMouseUp() {
  if (!m_bDragActive) return;
  m_bDragActive = false;
  Redraw();
}
