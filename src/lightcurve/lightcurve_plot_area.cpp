// The light-curve plot's data rectangle as a box.
#include "lightcurve/lightcurve_plot_area.h"

#include <cstdlib>

// Lets the user resize the data rectangle by its border. A press on the border stores the handle
// and selects the box, moves then copy the box's rectangle into the shared context, and the
// release applies the drag. Hit tests and handles use the rectangle in that context, not the
// stored one.
int CLightcurvePlotArea::HitTestEdge(int x, int y, int left, int top, int right, int bottom) {
  const auto near = [](int a, int b) { return std::abs(a - b) <= 5; };
  // The spans end exactly at the corners, while near reaches 5 pixels beyond: with left at 100, x
  // = 95 is near the left edge but outside alongX.
  const bool alongX = left <= x && x <= right;
  const bool alongY = top <= y && y <= bottom;
  if (near(x, left) && near(y, top)) return 0;
  if (alongX && near(y, top)) return 1;
  if (near(x, right) && near(y, top)) return 2;
  if (alongY && near(x, right)) return 3;
  if (near(x, right) && near(y, bottom)) return 4;
  if (alongX && near(y, bottom)) return 5;
  if (near(x, left) && near(y, bottom)) return 6;
  if (alongY && near(x, left)) return 7;
  return kNoHandle;
}

void CLightcurvePlotArea::Layout() {
  if (IsPinned()) return;
  m_left = m_context->plotLeft;
  m_top = m_context->plotTop;
  m_right = m_context->plotRight;
  m_bottom = m_context->plotBottom;
}

void CLightcurvePlotArea::Draw(const LC_GRAPH_SETTINGS& graph) {
  const LC_PLOT_CONTEXT& c = *m_context;
  if (m_bSelected) DrawHandles(graph, c.plotLeft, c.plotTop, c.plotRight, c.plotBottom);
}

bool CLightcurvePlotArea::OnMouseMove(const LC_GRAPH_SETTINGS& /*graph*/, bool claimed, double x, double y) {
  // A move claimed elsewhere is ignored, cursor included, unless this box is selected and has to
  // keep following the mouse.
  if (claimed && !m_bSelected) return false;
  const LC_PLOT_CONTEXT& c = *m_context;
  const int edge =
      HitTestEdge(static_cast<int>(x), static_cast<int>(y), c.plotLeft, c.plotTop, c.plotRight, c.plotBottom);
  if (edge != kNoHandle) m_context->currentCursor = HandleCursor(edge);
  if (!m_bSelected) return false;
  // Overwrites the context fields in place, so c shows the new rectangle from here on, while the
  // hit test above used the old one.
  GetRect(&m_context->plotLeft, &m_context->plotTop, &m_context->plotRight, &m_context->plotBottom);
  return true;
}

bool CLightcurvePlotArea::OnMouseDown(const LC_GRAPH_SETTINGS& /*graph*/, bool claimed, double x, double y) {
  // A press taken by another element also ends this box's selection, so later moves no longer
  // write its rectangle into the context.
  if (claimed) {
    m_iDragHandle = kNoHandle;
    m_bSelected = false;
    return false;
  }
  m_iDragHandle = kNoHandle;
  const LC_PLOT_CONTEXT& c = *m_context;
  const int edge =
      HitTestEdge(static_cast<int>(x), static_cast<int>(y), c.plotLeft, c.plotTop, c.plotRight, c.plotBottom);
  if (edge != kNoHandle) {
    m_iDragHandle = edge;
    m_bSelected = true;
    return true;
  }
  m_bSelected = false;
  return false;
}

bool CLightcurvePlotArea::OnMouseUp(const LC_GRAPH_SETTINGS& /*graph*/, double /*x*/, double /*y*/) {
  // Without a held handle there is no drag to apply, and the release is left unclaimed.
  if (m_iDragHandle == kNoHandle) return false;
  ApplyDrag();
  return true;
}
