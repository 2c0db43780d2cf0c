// The X/Y graph's draw pass: background, axes, labels, points, read-out, crosshair and the
// threshold mark. The plotting area spans x from the plot left to the view width and y from 0 to
// the plot height (view height minus the plot top); the band below holds labels and texts.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>

#include "core/appearance.h"
#include "ui/cdc_text.h"
#include "ui/plot_graph_dlg.h"

namespace {

// Pixel offsets stay within this, so casts never overflow; an unmappable value lands far outside.
constexpr double kPixelLimit = 1e9;
// Lies below -kPixelLimit, so no clamped offset can equal it, and far enough above INT_MIN that
// adding the plot left does not overflow.
constexpr int kOffPlot = INT_MIN / 2;

int OffsetToPixel(double offset) {
  if (!std::isfinite(offset)) return kOffPlot;
  return static_cast<int>(std::clamp(offset, -kPixelLimit, kPixelLimit));
}

std::string FormatLabel(double value) {
  char text[64];
  std::snprintf(text, sizeof(text), "%.1f", value);
  return text;
}

}  // namespace

// With the plot from 50 to 1050 and a range of 0 to 10, x = 2.5 maps to 50 + 1000 * 0.25 = 300.
// Equal bounds would divide by zero and give the sentinel instead.
int CPlotGraphDlg::MapX(double x) const {
  if (m_dMaxX == m_dMinX) return kOffPlot;
  return m_iPlotLeft + OffsetToPixel((m_iPlotRight - m_iPlotLeft) * (x - m_dMinX) / (m_dMaxX - m_dMinX));
}

int CPlotGraphDlg::MapY(double y) const {
  if (m_dMaxY == m_dMinY) return kOffPlot;
  const int h = m_iPlotBottom - m_iPlotTop;
  const int offset = OffsetToPixel(h * (y - m_dMinY) / (m_dMaxY - m_dMinY));
  // Pixels grow downwards, so the offset is taken from the height: h = 400, range 0 to 100 and y =
  // 25 give 400 - 100 = 300. The sentinel is passed on as it is, because subtracting it would
  // produce a large positive pixel.
  return offset == kOffPlot ? kOffPlot : h - offset;
}

void CPlotGraphDlg::Draw() {
  const bool hasView = m_pWindow && m_pWindow->HasView();
  // The view size is read again in each pass and must be stored before anything is drawn, as MapX,
  // MapY and the helpers compute from these members. Without a view both are 0 and h turns
  // negative, which the label loops guard against.
  m_iPlotRight = hasView ? m_pWindow->ViewWidth() : 0;
  m_iPlotBottom = hasView ? m_pWindow->ViewHeight() : 0;
  const int h = m_iPlotBottom - m_iPlotTop;

  const bool dark = IsDarkAppearance();
  m_dc.SetTextColor(dark ? 0xFFFFFFFF : 0xFF000000);
  m_dc.SetBkColor(dark ? 0xFF000000 : 0xFFFFFFFF);
  CBrush brush;
  brush.CreateSolid(dark ? 0xFF000000 : 0xFFFFFFFF);
  CPen pen;
  pen.Create(PEN_STYLE_SOLID, dark ? 0xFFFFFFFF : 0xFF000000, 1);
  CBrush* oldBrush = m_dc.SelectBrush(&brush);
  CPen* oldPen = m_dc.SelectPen(&pen);

  m_dc.Rectangle(0, 0, m_iPlotRight, m_iPlotBottom);
  m_dc.MoveTo(m_iPlotLeft, h);
  m_dc.LineTo(m_iPlotRight, h);
  m_dc.MoveTo(m_iPlotLeft, 0);
  m_dc.LineTo(m_iPlotLeft, h);
  DrawLabels(h);
  DrawPoints(h);
  DrawReadout(h);
  DrawThresholdResult(h);

  // The pen and brush are locals, so the previous ones have to be selected again before they are
  // destroyed.
  m_dc.SelectPen(oldPen);
  m_dc.SelectBrush(oldBrush);
}

void CPlotGraphDlg::DrawLabels(int plotHeight) {
  tagHDC hdc;
  m_dc.GetAttributes(hdc);
  const int width = m_iPlotRight - m_iPlotLeft;
  if (width >= 50) {
    for (int i = 0; i < width / 50; ++i) {
      // Labels stand every 50 pixels: a width of 200 and a range of 0 to 10 give 0.0, 2.5, 5.0 and
      // 7.5. The right end gets no label.
      const std::string label = FormatLabel(m_dMinX + (m_dMaxX - m_dMinX) * 50.0 * i / width);
      TextOut(m_iPlotLeft + 50 * i, plotHeight + 7, label.c_str(), -1, hdc);
    }
  }
  if (plotHeight >= 20) {
    for (int k = 0; k < plotHeight / 20; ++k) {
      const std::string label = FormatLabel(m_dMinY + (m_dMaxY - m_dMinY) * 20.0 * k / plotHeight);
      double rect[4];
      // The box reaches from 8 pixels above the label's height on the axis to 12 below, so
      // successive boxes, 20 apart, touch without overlapping.
      SetRect(rect, 5, plotHeight - 20 * k - 8, m_iPlotLeft - 3, plotHeight - 20 * k + 12);
      DrawText(label.c_str(), -1, rect, 0x202, hdc);
    }
  }
}

void CPlotGraphDlg::DrawPoints(int plotHeight) {
  const int half = m_iMarkerHalfSize;
  for (const PLOT_POINT& p : m_points) {
    const int px = MapX(p.x), py = MapY(p.y);
    // Drops points outside the current range, such as after a slider move, and those at the
    // sentinel. The test uses the centre, so a marker at the edge may stick out by its half size.
    if (px < m_iPlotLeft || px > m_iPlotRight || py < 0 || py > plotHeight) continue;
    m_dc.Rectangle(px - half, py - half, px + half, py + half);
  }
}

void CPlotGraphDlg::DrawReadout(int plotHeight) {
  // The outer max makes the left edge win when the view is narrower than the plot left.
  const int mx = std::max(m_iPlotLeft, std::min(m_iMouseX, m_iPlotRight));
  const int my = std::max(0, std::min(m_iMouseY, plotHeight));
  const int width = m_iPlotRight - m_iPlotLeft;
  // Reverses MapX: with the plot from 50 to 1050 and a range of 0 to 10, mouse x 300 reads 2.5. A
  // plot without width shows the minimum instead of dividing by zero.
  const double x = width != 0 ? m_dMinX + (m_dMaxX - m_dMinX) * (mx - m_iPlotLeft) / width : m_dMinX;
  const double y = plotHeight != 0 ? m_dMinY + (m_dMaxY - m_dMinY) * (plotHeight - my) / plotHeight : m_dMinY;
  char text[700];
  std::snprintf(text, sizeof(text), "[%s=%f, %s=%f]", m_szXName.c_str(), x, m_szYName.c_str(), y);
  tagHDC hdc;
  m_dc.GetAttributes(hdc);
  TextOut(5, plotHeight + 30, text, -1, hdc);
  m_dc.MoveTo(m_iPlotLeft, my);
  m_dc.LineTo(m_iPlotRight, my);
  m_dc.MoveTo(mx, 0);
  m_dc.LineTo(mx, plotHeight);
}

void CPlotGraphDlg::DrawThresholdResult(int plotHeight) {
  char text[400];
  if (m_bFound) {
    // A sweep along x finds an x position, marked by a vertical line; the others get a horizontal
    // one.
    const bool vertical = m_iDirection == PLOT_SWEEP_RIGHT_TO_LEFT || m_iDirection == PLOT_SWEEP_LEFT_TO_RIGHT;
    const std::string& axis = vertical ? m_szXName : m_szYName;
    std::snprintf(text, sizeof(text), "[%.1f%% at %s=%f]", m_dResultFraction * 100, axis.c_str(), m_dResultPos);
    CPen red;
    red.Create(PEN_STYLE_DASHED, 0xFF0000FF, 1);
    CPen* oldPen = m_dc.SelectPen(&red);
    if (vertical) {
      const int px = MapX(m_dResultPos);
      // A position outside the displayed range gets no line, while its text still appears.
      if (px >= m_iPlotLeft && px <= m_iPlotRight) {
        m_dc.MoveTo(px, 0);
        m_dc.LineTo(px, plotHeight);
      }
    } else {
      const int py = MapY(m_dResultPos);
      if (py >= 0 && py <= plotHeight) {
        m_dc.MoveTo(m_iPlotLeft, py);
        m_dc.LineTo(m_iPlotRight, py);
      }
    }
    // The red pen ends with this block, so the earlier pen must be selected again first.
    m_dc.SelectPen(oldPen);
  } else {
    // Also shown before any evaluation, since m_bFound starts as false.
    std::snprintf(text, sizeof(text), "<no threshold>");
  }
  tagHDC hdc;
  m_dc.GetAttributes(hdc);
  double rect[4];
  SetRect(rect, 5, plotHeight + 30, m_iPlotRight - 5, plotHeight + 80);
  DrawText(text, -1, rect, 0x2202, hdc);
}
