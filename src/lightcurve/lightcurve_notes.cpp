// The light-curve plot's notes box.
#include "lightcurve/lightcurve_notes.h"

#include "lightcurve/lc_graph_settings.h"
#include "lightcurve/lightcurve_ctrl.h"
#include "ui/cdc.h"

// Places, measures and draws the notes text in a box under the plot. Layout works from the plot
// rectangle in the shared context, so that has to be set first, and drawing gets the box through
// GetRect. The font and pens come from CreateResources, which has to run before measuring or
// drawing.
CLightcurveNotes::CLightcurveNotes(CLightcurveCtrl& owner) : CLightcurveBox(owner, &LC_GRAPH_SETTINGS::bDisplayNotes) {}

void CLightcurveNotes::Measure(const LC_GRAPH_SETTINGS& graph, double* width, double* height) const {
  *width = *height = 0;
  if (m_text.empty() || graph.bDisplayNotes == 0) return;
  m_owner.MeasureIn(m_resources.font, m_text, width, height);
}

void CLightcurveNotes::Layout(const LC_GRAPH_SETTINGS& graph, const LC_SETTINGS_MAGNITUDE& /*magnitude*/) {
  if (IsPinned()) return;
  double labelWidth = 0, labelHeight = 0, captionWidth = 0, captionHeight = 0, w = 0, h = 0;
  m_owner.MeasureYLabels(&labelWidth, &labelHeight);
  m_owner.MeasureCaption("test", &captionWidth, &captionHeight);
  Measure(graph, &w, &h);
  m_left = m_context->plotLeft;
  // Leaves room for a line of axis labels and a caption plus 25 pixels: a plot bottom of 500 with
  // heights of 14.6 and 16.2 gives 500 + 14 + 16 + 25 = 555.
  m_top = m_context->plotBottom + static_cast<int>(labelHeight) + static_cast<int>(captionHeight) + 25;
  m_right = m_context->viewWidth - 40;
  // Hidden or empty notes measure 0, which leaves a box of no height.
  m_bottom = m_top + static_cast<int>(h);
}

void CLightcurveNotes::DrawNotes(const LC_GRAPH_SETTINGS& graph) {
  if (graph.bDisplayNotes == 0) return;
  CDC& dc = *m_context->dc;
  int l = 0, t = 0, r = 0, b = 0;
  GetRect(&l, &t, &r, &b);
  CPen* previousPen = nullptr;
  if (IsDragging()) {
    CBrush hollow;
    hollow.CreateHollow();
    CBrush* previousBrush = dc.SelectBrush(&hollow);
    previousPen = dc.SelectPen(&m_resources.highlightPen);
    dc.Rectangle(l, t, r, b);
    // The hollow brush dies with this block, so the previous one goes back into the device context
    // first.
    dc.SelectBrush(previousBrush);
  } else {
    previousPen = dc.SelectPen(&m_resources.framePen);
  }
  m_owner.DrawTextIn(m_resources.font, m_text, l, t, r, b, 0);
  if (m_bSelected) DrawHandles(graph, l, t, r, b);
  dc.SelectPen(previousPen);
}

void CLightcurveNotes::CreateResources(const LC_GRAPH_SETTINGS& graph) { m_resources.Create(graph.nSizeNotes); }

void CLightcurveNotes::ReleaseResources() { m_resources.Release(); }
