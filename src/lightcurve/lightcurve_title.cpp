// The light-curve plot's title box.
#include "lightcurve/lightcurve_title.h"

#include "lightcurve/lc_graph_settings.h"
#include "lightcurve/lightcurve_ctrl.h"
#include "ui/cdc.h"
#include "ui/cdc_text.h"

// Builds the title line from the caption and the object label, centres its box in the view and
// draws it. Layout and Draw each compose the text anew, so a changed caption or label shows at the
// next drawing, but the box fits it only after the next Layout. Measuring needs the font, so
// CreateResources has to come before Layout.
CLightcurveTitle::CLightcurveTitle(CLightcurveCtrl& owner) : CLightcurveBox(owner, &LC_GRAPH_SETTINGS::bDisplayTitle) {}

std::string CLightcurveTitle::ComposeTitle(const LC_GRAPH_SETTINGS& graph) const {
  std::string label;
  m_owner.GetObjectLabel(graph, &label);
  std::string title;
  // Tested first, so a plot without an object label keeps its caption even when the plot type is
  // to be omitted.
  if (label.empty()) {
    title = m_caption;
  } else if (graph.bOmitPlotType != 0) {
    title = label;
  } else {
    title = m_caption + ": " + label;
  }
  return LcBoundedText(title, 1024);
}

void CLightcurveTitle::MeasureText(const std::string& text, double* width, double* height) const {
  m_owner.MeasureIn(m_resources.font, text, width, height);
}

void CLightcurveTitle::Layout(const LC_GRAPH_SETTINGS& graph) {
  if (IsPinned()) return;
  double w = 0, h = 0;
  MeasureText(ComposeTitle(graph), &w, &h);
  const int viewWidth = m_context->viewWidth;
  // Cut to whole pixels twice, so the box can be slightly narrower than the text: a width of 301.6
  // in a view of 800 gives 150, and the box runs from 250 to 550.
  const int halfText = static_cast<int>(w) / 2;
  m_left = viewWidth / 2 - halfText;
  m_right = viewWidth / 2 + halfText;
  m_top = m_iTopMargin;
  m_bottom = m_iTopMargin + static_cast<int>(h);
}

void CLightcurveTitle::Draw(const LC_GRAPH_SETTINGS& graph) {
  if (graph.bDisplayTitle == 0) return;
  CDC& dc = *m_context->dc;
  CFont* previousFont = dc.SelectFont(&m_resources.font);
  const std::string title = ComposeTitle(graph);
  int l = 0, t = 0, r = 0, b = 0;
  GetRect(&l, &t, &r, &b);
  CPen* previousPen = nullptr;
  if (IsDragging()) {
    previousPen = dc.SelectPen(&m_resources.highlightPen);
    dc.Rectangle(l, t, r, b);
  } else {
    previousPen = dc.SelectPen(&m_resources.framePen);
  }
  // DrawText works with these attributes, not with dc itself, so they are read after the font is
  // selected.
  tagHDC hdc;
  dc.GetAttributes(hdc);
  hdc.SetBkColor(m_context->textBackground);
  hdc.SetTextColor(0xFF000000);
  double rect[4];
  SetRect(rect, l, t, r, b);
  DrawText(title.c_str(), -1, rect, DT_CENTER_H, hdc);
  if (m_bSelected) DrawHandles(graph, l, t, r, b);
  dc.SelectFont(previousFont);
  dc.SelectPen(previousPen);
}

void CLightcurveTitle::CreateResources(const LC_GRAPH_SETTINGS& graph) { m_resources.Create(graph.nSizeTitle); }

void CLightcurveTitle::ReleaseResources() { m_resources.Release(); }
