// The standard-pair graph: fit and spread lines, markers, the rubber band and the selection.
#include "transforms/graph_std_pair_ctrl.h"

#include <algorithm>
#include <cmath>

#include "transforms/graph_std_pair_host.h"
#include "ui/cdc_objects.h"

namespace {

// Plots standard pairs with their fit line and lets the mouse select them. A caller resets the
// graph, adds the pairs, sets the line if there is one and draws; the ranges gathered while adding
// decide where data lands in pixels. Mouse down, move and up build a rubber band that is turned
// back into data ranges to set the selected flag. The graph holds pointers to pairs it does not
// own, so that flag is shared with whoever else uses them, and menu commands go to the host.
constexpr uint32_t kPairBlack = PackedRgb(0, 0, 0);
constexpr uint32_t kFitColour = PackedRgb(255, 127, 39);
constexpr uint32_t kSpreadColour = PackedRgb(142, 55, 238);
constexpr uint32_t kSelectionColour = PackedRgb(240, 0, 0);
constexpr uint32_t kActiveFill = PackedRgb(0, 128, 0);
constexpr uint32_t kInactiveFill = PackedRgb(224, 224, 224);
constexpr uint32_t kInactiveOutline = PackedRgb(196, 196, 196);
// A click selects the points within this many pixels of it.
constexpr int kClickHalf = 3;

// Marker radius of a point size; 0 for a single pixel.
int PairMarkerRadius(int pointSize) { return pointSize >= 2 && pointSize <= 6 ? 2 * pointSize - 1 : 0; }

}  // namespace

CGraphStdPairCtrl::CGraphStdPairCtrl() : CGraphPlotFrame("", "Time", "Magnitude") {}
CGraphStdPairCtrl::~CGraphStdPairCtrl() = default;

// Drops the pointers without deleting the pairs. Clearing m_drawingObjectsMade makes the next Draw
// create the frame objects again.
void CGraphStdPairCtrl::Reset() {
  m_drawingObjectsMade = false;
  m_points.clear();
  m_xMin = m_yMin = 0;
  m_xMax = m_yMax = 1;
  m_hasPoints = false;
  m_hasLine = false;
  m_slope = m_intercept = 0;
}

void CGraphStdPairCtrl::AddPoint(STD_MAG_PAIR* pair) {
  pair->selected = false;
  m_points.push_back(pair);
  // The first point replaces the 0 to 1 placeholder range instead of widening it; otherwise points
  // between 5 and 6 would be plotted on a range of 0 to 6.
  if (!m_hasPoints) {
    m_xMin = m_xMax = pair->x;
    m_yMin = m_yMax = pair->y;
    m_hasPoints = true;
    return;
  }
  m_xMin = std::min(m_xMin, pair->x);
  m_xMax = std::max(m_xMax, pair->x);
  m_yMin = std::min(m_yMin, pair->y);
  m_yMax = std::max(m_yMax, pair->y);
}

void CGraphStdPairCtrl::SetLine(double slope, double intercept) {
  m_slope = slope;
  m_intercept = intercept;
  m_hasLine = true;
}

// Frame objects are created once after a reset, and the layout is done before anything is painted.
// A status text takes the place of the graph, as does the message for an empty graph.
void CGraphStdPairCtrl::Draw() {
  BeginDraw();
  if (!m_drawingObjectsMade) {
    CreateFrameObjects();
    m_drawingObjectsMade = true;
  }
  m_dc.ClearPath();
  LayoutFrame();
  DrawBackground();
  if (m_showStatus) {
    DrawStatus();
  } else if (!m_points.empty()) {
    DrawGraph();
  } else {
    m_status = "No data available.";
    DrawStatus();
  }
}

void CGraphStdPairCtrl::DrawGraph() {
  DrawFrame();
  if (m_hasLine) DrawFitLines();
  DrawPoints();
  DrawSelection();
}

// Takes the deviation of the absolute residuals about their own mean, leaving out filtered and
// deactivated pairs. Residuals of 0.1 and -0.3 become 0.1 and 0.3, with mean 0.2 and squares
// summing to 0.02, so the result is about 0.141.
double CGraphStdPairCtrl::Spread() const {
  std::vector<double> residuals;
  for (const STD_MAG_PAIR* p : m_points) {
    if (p->filtered || p->deactivated) continue;
    residuals.push_back(std::fabs(m_slope * p->x + m_intercept - p->y));
  }
  if (residuals.empty()) return 0;
  double mean = 0;
  for (double r : residuals) mean += r;
  mean /= static_cast<double>(residuals.size());
  double sum = 0;
  for (double r : residuals) sum += (r - mean) * (r - mean);
  // A single residual would give a divisor of 0; with 1 the spread is 0.
  const size_t divisor = residuals.size() > 1 ? residuals.size() - 1 : 1;
  return std::sqrt(sum / static_cast<double>(divisor));
}

// Clips the line to the y range by moving its ends along it. With x from 0 to 2, y from 0 to 1,
// slope 1 and intercept 0, the right end (2, 2) moves back to (1, 1).
bool CGraphStdPairCtrl::LinePixels(double m, double c, int ends[4]) const {
  double x1 = m_xMin, y1 = m * m_xMin + c;
  double x2 = m_xMax, y2 = m * m_xMax + c;
  // The end that leaves the y range is moved back along the line to its edge.
  if (m >= 0) {
    if (y1 < m_yMin) {
      // A flat line never crosses the edge, so its x is kept rather than dividing by zero.
      x1 = m != 0 ? (m_yMin - c) / m : x1;
      y1 = m_yMin;
    }
    if (y2 > m_yMax) {
      x2 = m != 0 ? (m_yMax - c) / m : x2;
      y2 = m_yMax;
    }
  } else {
    if (y2 < m_yMin) {
      x2 = (m_yMin - c) / m;
      y2 = m_yMin;
    }
    if (y1 > m_yMax) {
      x1 = (m_yMax - c) / m;
      y1 = m_yMax;
    }
  }
  DataToPixel(x1, y1, &ends[0], &ends[1]);
  DataToPixel(x2, y2, &ends[2], &ends[3]);
  const auto inX = [this](int px) { return px >= m_xFirstTick && px <= m_xLastTick; };
  const auto inY = [this](int py) { return py >= m_yTopTick && py <= m_yBottomTick; };
  // Rejects lines that miss the plot. With both ranges 0 to 1, slope 1 and intercept 5, clipping
  // moves the right end to x = -4, outside the ticks.
  return inX(ends[0]) && inX(ends[2]) && inY(ends[1]) && inY(ends[3]);
}

void CGraphStdPairCtrl::DrawOneLine(double m, double c) {
  int ends[4];
  if (!LinePixels(m, c, ends)) return;
  m_dc.MoveTo(ends[0], ends[1]);
  m_dc.LineTo(ends[2], ends[3]);
}

void CGraphStdPairCtrl::DrawFitLines() {
  CPen fit, spread;
  fit.Create(PEN_STYLE_SOLID, kFitColour, 2);
  spread.Create(PEN_STYLE_SOLID, kSpreadColour, 2);
  CPen* old = m_dc.SelectPen(&fit);
  DrawOneLine(m_slope, m_intercept);
  // With fewer than two active points s is 0, and both spread lines are drawn over the fit line.
  const double s = Spread();
  delete m_dc.SelectPen(&spread);  // a swap hands back a copy of the pen it replaced
  DrawOneLine(m_slope, m_intercept - 2 * s);
  DrawOneLine(m_slope, m_intercept + 2 * s);
  m_dc.SelectPen(old);
}

void CGraphStdPairCtrl::DrawPoints() {
  CBrush activeBrush, inactiveBrush;
  activeBrush.CreateSolid(kActiveFill);
  inactiveBrush.CreateSolid(kInactiveFill);
  CPen activePen, inactivePen, ringPen, pixelPen;
  activePen.Create(PEN_STYLE_SOLID, kPairBlack, 1);
  inactivePen.Create(PEN_STYLE_SOLID, kInactiveOutline, 1);
  ringPen.Create(PEN_STYLE_SOLID, kSelectionColour, 1);
  // A single pixel is filled without an outline around it.
  pixelPen.Create(PEN_STYLE_SOLID, kPairBlack, 0);
  CBrush* oldBrush = m_dc.SelectBrush(&activeBrush);
  CPen* oldPen = m_dc.SelectPen(&activePen);
  // Sizes 2, 4 and 6 give radii 3, 7 and 11; any size outside 2 to 6 gives 0 and takes the
  // single-pixel branch below.
  const int r = PairMarkerRadius(m_pointSize);
  for (const STD_MAG_PAIR* p : m_points) {
    int px = 0, py = 0;
    DataToPixel(p->x, p->y, &px, &py);
    // Points whose centre is less than two pixels inside the plot's edge are not drawn, though
    // they stay in m_points and can still count in Spread.
    if (px < m_left + 2 || px > m_right - 2 || py < m_top + 2 || py > m_bottom - 2) continue;
    // Each swap hands back a copy of what it replaced; only the first ones, kept above, are restored.
    delete m_dc.SelectBrush(p->deactivated ? &inactiveBrush : &activeBrush);
    delete m_dc.SelectPen(p->deactivated ? &inactivePen : &activePen);
    if (r > 0) {
      m_dc.Ellipse(px - r, py - r, px + r, py + r);
    } else {
      delete m_dc.SelectPen(&pixelPen);
      m_dc.SetPixel(px + 1, py + 1, kPairBlack);
    }
    if (p->selected) {
      delete m_dc.SelectPen(&ringPen);
      // Without fill the ring leaves the marker under it visible. Fill is switched back on
      // afterwards, or the next markers would be hollow.
      m_dc.SetNoFill(true);
      m_dc.Ellipse(px - 4, py - 4, px + 5, py + 5);
      m_dc.SetNoFill(false);
    }
  }
  m_dc.SelectPen(oldPen);
  m_dc.SelectBrush(oldBrush);
}

// Keeps the rectangle one pixel inside the frame, because a drag may go on beyond the plot once it
// has started.
void CGraphStdPairCtrl::DrawSelection() {
  if (!m_selection.active) return;
  const int left = std::max(std::min(m_selection.x0, m_selection.x1), m_left + 1);
  const int right = std::min(std::max(m_selection.x0, m_selection.x1), m_right - 1);
  const int top = std::max(std::min(m_selection.y0, m_selection.y1), m_top + 1);
  const int bottom = std::min(std::max(m_selection.y0, m_selection.y1), m_bottom - 1);
  CPen pen;
  pen.Create(PEN_STYLE_SOLID, kSelectionColour, 1);
  CPen* old = m_dc.SelectPen(&pen);
  m_dc.SetNoFill(true);
  m_dc.Rectangle(left, top, right, bottom);
  m_dc.SetNoFill(false);
  m_dc.SelectPen(old);
}

bool CGraphStdPairCtrl::InsidePlot(int x, int y) const {
  return x >= m_left && x <= m_right && y >= m_top && y <= m_bottom;
}

// Only a press inside the plot starts a selection; after one outside, the move and release
// handlers find it inactive and just redraw.
void CGraphStdPairCtrl::OnMouseDown(int x, int y) {
  if (InsidePlot(x, y)) m_selection = {true, x, y, x, y};
  Redraw();
}

void CGraphStdPairCtrl::OnMouseMoved(int x, int y) {
  if (m_selection.active) {
    m_selection.x1 = x;
    m_selection.y1 = y;
  }
  Redraw();
}

void CGraphStdPairCtrl::OnMouseUp(bool shift) {
  if (m_selection.active) {
    Selection s = m_selection;
    // A click without a drag selects within a few pixels of it.
    if (s.x0 == s.x1) {
      s.x0 -= kClickHalf;
      s.x1 += kClickHalf;
    }
    if (s.y0 == s.y1) {
      s.y0 -= kClickHalf;
      s.y1 += kClickHalf;
    }
    SelectInRect(std::min(s.x0, s.x1), std::min(s.y0, s.y1), std::max(s.x0, s.x1), std::max(s.y0, s.y1), shift);
  }
  m_selection = {};
  Redraw();
}

// Tests the points in data units after converting two opposite corners. Hits are added to the
// selection with shift and replace it without; filtered and deactivated points can be hit too.
void CGraphStdPairCtrl::SelectInRect(int left, int top, int right, int bottom, bool shift) {
  left = std::max(left, m_left + 1);
  right = std::min(right, m_right - 1);
  top = std::max(top, m_top + 1);
  bottom = std::min(bottom, m_bottom - 1);
  double ax = 0, ay = 0, bx = 0, by = 0;
  PixelToData(left, top, &ax, &ay);
  PixelToData(right, bottom, &bx, &by);
  // Pixel and data axes can run in opposite directions, so the corners are put in order again
  // after conversion.
  const double loX = std::min(ax, bx), hiX = std::max(ax, bx), loY = std::min(ay, by), hiY = std::max(ay, by);
  int count = 0;
  double ra = 0, dec = 0;
  for (STD_MAG_PAIR* p : m_points) {
    if (p->x >= loX && p->x <= hiX && p->y >= loY && p->y <= hiY) {
      p->selected = true;
      ++count;
      // Each hit overwrites the last, so the viewer goes to the pair added latest among those hit.
      ra = p->ra1;
      dec = p->dec1;
    } else if (!shift) {
      p->selected = false;
    }
  }
  // An empty rectangle clears the whole selection, even with shift held.
  if (count == 0) {
    for (STD_MAG_PAIR* p : m_points) p->selected = false;
  } else if (m_host != nullptr) {
    m_host->GotoRADec(ra, dec);
  }
}

void CGraphStdPairCtrl::OnMenuDeactivate() {
  if (m_host) m_host->SetSelectedPairFlags(true, false);
}

// Delete asks for the deactivated flag as well, which is the one Spread and the marker colours
// look at; restore clears both.
void CGraphStdPairCtrl::OnMenuDelete() {
  if (m_host) m_host->SetSelectedPairFlags(true, true);
}

void CGraphStdPairCtrl::OnMenuRestore() {
  if (m_host) m_host->SetSelectedPairFlags(false, false);
}

void CGraphStdPairCtrl::ResetSelection() {
  for (STD_MAG_PAIR* p : m_points) p->selected = false;
  Redraw();
}
