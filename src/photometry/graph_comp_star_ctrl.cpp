// The comparison-star graph: layout, drawing, scaling and the click selection.
#include "photometry/graph_comp_star_ctrl.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/format_text.h"
#include "core/message_box.h"
#include "image/value_list_stats.h"
#include "photometry/graph_comp_star_host.h"
#include "ui/cdc_text.h"
#include "ui/res_image.h"

namespace {

// Keeps a list of data points with their value ranges, turns them into a plot on each draw, and
// turns clicks back into points. Draw reads the view size, creates fonts and symbols when they are
// marked as released, lays out the frame, and then shows either a status text or frame, legend,
// line and points, in that order. The tick positions that DrawFrame stores drive both DataToPixel
// and PixelToData, so a click is resolved with the mapping of the last drawn plot. The selection
// is a pointer into the point list, so code that changes the list has to move or clear it.
constexpr uint32_t kBlack = PackedRgb(0, 0, 0);
constexpr uint32_t kWhite = PackedRgb(255, 255, 255);
constexpr uint32_t kLineBlue = PackedRgb(0, 0, 255);
constexpr const char* kFontName = "Menlo";
constexpr int kSymbolCell = 32;
constexpr int kPickHalf = 7;
// Two image times this close are the same image, seconds.
constexpr double kSameTime = 0.0000001;

// Odd sizes give a marker a middle pixel: point size 2 gives 5, 6 gives 13, and a size outside 2
// to 6 gives 3.
int MarkerSize(int pointSize) { return pointSize >= 2 && pointSize <= 6 ? 2 * pointSize + 1 : 3; }

// Legend symbols stop growing at 7 pixels, so large plot markers do not overrun the legend's text
// rows.
int LegendSymbolSize(int pointSize) {
  if (pointSize == 2) return 5;
  return pointSize >= 3 && pointSize <= 6 ? 7 : 3;
}

}  // namespace

// The header row "Comp#" takes one line besides the n numbers, and 10 pixels are kept as margin.
// With n = 20, available = 200 and lineHeight = 15, 190 is less than 315, so k = 12 lines fit: 11
// numbers and a height of 180. With no room at all k is 0 and rows is -1, which DrawLegend clamps
// to 0.
CompGraphLegend CompGraphLegendRows(int n, int available, int lineHeight) {
  CompGraphLegend legend;
  if (lineHeight <= 0) return legend;
  if (available - 10 < (n + 1) * lineHeight) {
    const int k = (available - 10) / lineHeight;
    legend.rows = k - 1;
    legend.height = k * lineHeight;
  } else {
    legend.rows = n;
    legend.height = (n + 1) * lineHeight;
  }
  return legend;
}

CGraphCompStarCtrl::CGraphCompStarCtrl() : CGraphPlotFrame("Comp Star Mag vs Time", "Time", "Magnitude") {}
CGraphCompStarCtrl::~CGraphCompStarCtrl() = default;

// The symbol sheet and the fonts stay in memory; clearing the flag makes the next Draw create the
// fonts again with the current sizes.
void CGraphCompStarCtrl::Reset() {
  ReleaseDrawingObjects();
  ClearPoints();
  m_intercept = 0;
  m_slope = 0;
  m_hasLine = false;
}

// The reference line stays, since Reset alone removes it. The selection must go because it points
// into the emptied list; the selection callback is not told.
void CGraphCompStarCtrl::ClearPoints() {
  m_points.clear();
  m_selectedPoint = nullptr;
  m_xMax = 1;
  m_xMin = 0;
  m_yMax = 1;
  m_yMin = 0;
  m_hasPoints = false;
}

void CGraphCompStarCtrl::AddPoint(int series, double x, double y, double ra, double dec) {
  COMP_STAR_GRAPH_POINT p;
  p.x = x;
  p.y = y;
  p.ra = ra;
  p.dec = dec;
  p.series = series;
  // The selection points into the list: keep it valid across a reallocation.
  const ptrdiff_t selected = m_selectedPoint ? m_selectedPoint - m_points.data() : -1;
  m_points.push_back(p);
  if (selected >= 0) m_selectedPoint = &m_points[static_cast<size_t>(selected)];
  if (!m_hasPoints) {
    m_xMin = m_xMax = x;
    m_yMin = m_yMax = y;
    m_hasPoints = true;
    return;
  }
  m_xMin = std::min(m_xMin, x);
  m_xMax = std::max(m_xMax, x);
  m_yMin = std::min(m_yMin, y);
  m_yMax = std::max(m_yMax, y);
}

// The automatic branch works out y again from the points, because an earlier fixed span may have
// overwritten it. The x range is not recomputed, only widened when it is a single value. Without
// points y becomes -0.5 to 0.5.
void CGraphCompStarCtrl::SetScaling(bool automatic, double span) {
  if (automatic) {
    m_yMin = m_yMax = 0;
    for (size_t i = 0; i < m_points.size(); ++i) {
      const double y = m_points[i].y;
      m_yMin = i == 0 ? y : std::min(m_yMin, y);
      m_yMax = i == 0 ? y : std::max(m_yMax, y);
    }
    if (m_xMin == m_xMax) {
      const double v = m_xMin;
      m_xMax = v + 0.5;
      m_xMin = v - 0.5;
    }
    if (m_yMin == m_yMax) {
      const double v = m_yMin;
      m_yMax = v + 0.5;
      m_yMin = v - 0.5;
    }
    return;
  }
  ValueList ys;
  for (const COMP_STAR_GRAPH_POINT& p : m_points) ys.push_back(p.y);
  double centre = 0;
  // The median keeps one outlier from moving the window: y values 12.1, 12.3 and 14.0 with a span
  // of 0.5 give 12.05 to 12.55, and the point at 14.0 falls outside the plot.
  ListPercentile(ys, &centre, 0.5);
  m_yMin = centre - span / 2;
  m_yMax = centre + span / 2;
}

void CGraphCompStarCtrl::SetLine(double slope, double intercept) {
  m_slope = slope;
  m_intercept = intercept;
  m_hasLine = true;
}

void CGraphCompStarCtrl::CreateDrawingObjects() {
  CreateFrameObjects();
  m_fontLegend.Create(kFontName, m_legendFontSize, 0);
  if (m_symbols.IsEmpty() && !m_symbols.Load("symbols1", m_symbolColumns, kSymbolCell, kSymbolCell)) {
    MessageBox("Error", "Failed to load symbols1.png", MessageBoxStyle::kCritical);
  }
  // Set even when the sheet failed to load, so the message does not return at every draw.
  m_drawingObjectsMade = true;
  Layout();
}

void CGraphCompStarCtrl::ReleaseDrawingObjects() { m_drawingObjectsMade = false; }

void CGraphCompStarCtrl::Layout() {
  LayoutFrame();
  if (m_multiSeries) {
    LayoutLegend(m_seriesCount, m_bottom - m_top);
    // Replaces the right edge set by LayoutFrame. In a view 800 wide with a gap of 20 and a legend
    // 80 wide, the plot ends at 680 and the legend runs from 700 to 780, leaving 20 pixels free.
    m_right = m_viewWidth - (m_legendGap + m_legendWidth) - 20;
  }
}

void CGraphCompStarCtrl::LayoutLegend(int n, int available) {
  double w1 = 0, h1 = 0, w2 = 0, h2 = 0;
  Measure("Comp#", m_fontLegend, &w1, &h1);
  Measure(FormatText("%i", n), m_fontLegend, &w2, &h2);
  const int lineHeight = static_cast<int>(std::max(h1, h2));
  // The text starts 32 pixels into the box, after the symbol column, which leaves 10 pixels to its
  // right.
  m_legendWidth = static_cast<int>(std::max(w1, w2)) + 42;
  const CompGraphLegend legend = CompGraphLegendRows(n, available, lineHeight);
  m_legendRows = legend.rows;
  m_legendHeight = legend.height;
}

// The order matters: BeginDraw supplies the view size and the fonts must exist before Layout
// measures text with them. Layout runs at each draw because the view size, the ranges and the
// label widths may have changed.
void CGraphCompStarCtrl::Draw() {
  m_drawnPoints.clear();
  m_legendShown = 0;
  BeginDraw();
  if (!m_drawingObjectsMade) CreateDrawingObjects();
  m_dc.ClearPath();
  Layout();
  DrawBackground();
  if (m_showStatus) {
    DrawStatus();
  } else if (!m_points.empty()) {
    DrawGraph();
  } else {
    if (m_clickMode == kCompGraphClickActive) m_status = "No data for this item.  Go to Graph->Generate Data";
    if (m_clickMode == kCompGraphClickFinder) m_status = "No data.  Please use a photometry catalog such as ATLAS.";
    DrawStatus();
  }
}

// DrawFrame comes first because it sets the tick positions that DataToPixel needs for the line and
// the points. Points come last so that they lie on top of the line.
void CGraphCompStarCtrl::DrawGraph() {
  DrawFrame();
  if (m_multiSeries) DrawLegend();
  if (m_hasLine) DrawLine();
  DrawPoints();
}

void CGraphCompStarCtrl::DrawLegend() {
  const int x0 = m_right + m_legendGap;
  const int W = m_legendWidth;
  {
    CBrush brush;
    brush.CreateSolid(kWhite);
    CPen pen;
    pen.Create(PEN_STYLE_SOLID, kBlack, 1);
    CBrush* oldBrush = m_dc.SelectBrush(&brush);
    CPen* oldPen = m_dc.SelectPen(&pen);
    m_dc.Rectangle(x0, m_top, x0 + W, m_bottom);
    // Three offset lines along the bottom and right edges form a shadow three pixels thick.
    for (int i = 0; i < 3; ++i) {
      m_dc.MoveTo(x0 + 4, m_bottom + i);
      m_dc.LineTo(x0 + W + 3, m_bottom + i);
      m_dc.MoveTo(x0 + W + i, m_bottom + 2);
      m_dc.LineTo(x0 + W + i, m_top + 3);
    }
    m_dc.SelectPen(oldPen);
    m_dc.SelectBrush(oldBrush);
  }
  const int shown = std::max(0, std::min(m_seriesCount, m_legendRows));
  std::string text = "Comp#";
  for (int i = 1; i <= shown; ++i) text += FormatText("\r\n%i", i);
  double tw = 0, th = 0;
  Measure(text, m_fontLegend, &tw, &th);
  Text(text, x0 + 32, m_top + 5, m_viewWidth - 5, m_bottom - 5, DT_NO_BACKGROUND, &m_fontLegend);
  // The measured text holds the header and the numbers, hence shown + 1 rows. With th = 60 and
  // three numbers L is 15, and the symbol of row 1 is centred 22.5 pixels below the start of the
  // text.
  const double L = th / (shown + 1);
  const int size = LegendSymbolSize(m_pointSize);
  for (int i = 1; i <= shown; ++i) {
    int w = 0, h = 0;
    if (const RES_IMAGE* sprite = m_symbols.GetSprite(i, false, size, &w, &h)) {
      DrawResImage(*sprite, x0 + 2, static_cast<int>(m_top + 5 + i * L + L / 2) - h / 2);
    }
  }
  m_legendShown = shown;
}

void CGraphCompStarCtrl::DrawLine() {
  double x1 = m_xMin, y1 = m_slope * m_xMin + m_intercept;
  double x2 = m_xMax, y2 = m_slope * m_xMax + m_intercept;
  // A rising line is cut where it crosses the y range. With slope 2, intercept 0, x from 0 to 10
  // and y from 5 to 15, the ends move to (2.5, 5) and (7.5, 15).
  if (y1 < m_yMin) {
    x1 = m_slope != 0 ? (m_yMin - m_intercept) / m_slope : 0;
    y1 = m_yMin;
  }
  if (y2 > m_yMax) {
    x2 = m_slope != 0 ? (m_yMax - m_intercept) / m_slope : 0;
    y2 = m_yMax;
  }
  int px1 = 0, py1 = 0, px2 = 0, py2 = 0;
  DataToPixel(x1, y1, &px1, &py1);
  DataToPixel(x2, y2, &px2, &py2);
  CPen pen;
  pen.Create(PEN_STYLE_SOLID, kLineBlue, 2);
  CPen* old = m_dc.SelectPen(&pen);
  m_dc.MoveTo(px1, py1);
  m_dc.LineTo(px2, py2);
  m_dc.SelectPen(old);
}

void CGraphCompStarCtrl::DrawPoints() {
  const int size = MarkerSize(m_pointSize);
  bool previousDrawn = false;
  int prevX = 0, prevY = 0;
  for (const COMP_STAR_GRAPH_POINT& p : m_points) {
    int px = 0, py = 0;
    DataToPixel(p.x, p.y, &px, &py);
    // DataToPixel does not clamp, so points beyond a fixed y span are filtered here. A skipped
    // point also breaks the connecting line, so its neighbours are not joined across the gap.
    const bool inside = px >= m_left + 2 && px <= m_right - 2 && py >= m_top + 2 && py <= m_bottom - 2;
    if (!inside) {
      previousDrawn = false;
      continue;
    }
    // Selection wins over the series. Series are 0-based and symbols start at 1, so series 0 gets
    // symbol 1, the one beside legend number 1.
    const int symbol = p.selected ? m_selectedSymbol : p.series < 0 ? m_defaultSymbol : p.series + 1;
    int w = 0, h = 0;
    if (const RES_IMAGE* sprite = m_symbols.GetSprite(symbol, true, size, &w, &h)) {
      DrawResImage(*sprite, px - w / 2, py - h / 2);
    }
    if (m_connectPoints && previousDrawn) {
      m_dc.MoveTo(prevX, prevY);
      m_dc.LineTo(px, py);
    }
    previousDrawn = true;
    prevX = px;
    prevY = py;
    m_drawnPoints.push_back({px, py, symbol});
  }
}

// A right click that hits nothing puts the previous selection back, so it is saved before being
// cleared. A left click on an empty spot in either click mode leaves nothing selected.
void CGraphCompStarCtrl::SelectAt(int x, int y, bool rightClick) {
  if (rightClick) {
    for (COMP_STAR_GRAPH_POINT& p : m_points) p.savedSelected = p.selected;
  }
  m_selectedPoint = nullptr;
  COMP_STAR_GRAPH_POINT* found = nullptr;
  if (m_clickMode == kCompGraphClickActive || m_clickMode == kCompGraphClickFinder) {
    for (COMP_STAR_GRAPH_POINT& p : m_points) p.selected = false;
    // The pick box reaches 7 pixels to each side and is kept inside the frame.
    const int x1 = std::max(x - kPickHalf, m_left + 1), x2 = std::min(x + kPickHalf, m_right - 1);
    const int y1 = std::max(y - kPickHalf, m_top + 1), y2 = std::min(y + kPickHalf, m_bottom - 1);
    double ax = 0, ay = 0, bx = 0, by = 0;
    PixelToData(x1, y1, &ax, &ay);
    PixelToData(x2, y2, &bx, &by);
    // The y axis may run either way, so the converted corners are sorted before they serve as
    // limits.
    const double loX = std::min(ax, bx), hiX = std::max(ax, bx), loY = std::min(ay, by), hiY = std::max(ay, by);
    const double cx = (loX + hiX) / 2, cy = (loY + hiY) / 2;
    double best = std::numeric_limits<double>::infinity();
    for (COMP_STAR_GRAPH_POINT& p : m_points) {
      if (p.x < loX || p.x > hiX || p.y < loY || p.y > hiY) continue;
      // Distance is measured in data units from the middle of the clamped box; on a tie the
      // earlier point stays.
      const double d = std::hypot(p.x - cx, p.y - cy);
      if (d < best) {
        best = d;
        found = &p;
      }
    }
    if (found != nullptr) {
      if (m_clickMode == kCompGraphClickActive && m_currentStar != nullptr && m_host != nullptr) {
        const std::vector<double> times = m_host->GetImageTimes();
        for (size_t i = 0; i < times.size(); ++i) {
          // In this mode a point's x is the seconds since the first image. With times 1000, 1060
          // and 1120, x = 60 picks index 1. Without a match the point is still selected, but the
          // host is not asked to move.
          if (std::fabs(times[i] - times[0] - found->x) <= kSameTime) {
            m_host->SelectImageAlone(static_cast<int>(i));
            m_host->GotoRADec(found->ra, found->dec);
            break;
          }
        }
      } else if (m_clickMode == kCompGraphClickFinder && m_host != nullptr) {
        m_host->GotoRADec(found->ra, found->dec);
      }
      found->selected = true;
      m_selectedPoint = found;
    }
  }
  if (rightClick && found == nullptr) {
    for (COMP_STAR_GRAPH_POINT& p : m_points) {
      p.selected = p.savedSelected;
      p.savedSelected = false;
      if (p.selected) m_selectedPoint = &p;
    }
  }
  // Called for misses too, with null when nothing is selected. The pointer refers into the point
  // list, so a receiver must not keep it once points are added or cleared.
  if (m_selectionCallback) m_selectionCallback(m_callbackUserData, m_selectedPoint);
  Redraw();
}

void CGraphCompStarCtrl::AddSelectedToActive() {
  if (m_selectedPoint != nullptr && m_host != nullptr) m_host->AddCompStarAt(m_selectedPoint->ra, m_selectedPoint->dec);
}
