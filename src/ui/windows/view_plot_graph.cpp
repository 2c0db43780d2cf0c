// The X/Y graph's view.
#include "ui/windows/view_plot_graph.h"

#include "ui/plot_graph_dlg.h"

// Fetches the logic anew for each draw or mouse move and does nothing without it.
void ViewPlotGraph::drawSurface() {
  if (CPlotGraphDlg* dlg = m_logic ? m_logic() : nullptr) dlg->Draw();
}

void ViewPlotGraph::mouseMovedTo(QPointF) {
  if (CPlotGraphDlg* dlg = m_logic ? m_logic() : nullptr) dlg->OnMouseMove();
}
