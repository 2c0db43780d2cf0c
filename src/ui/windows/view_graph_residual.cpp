// The residual graph's view.
#include "ui/windows/view_graph_residual.h"

#include "ui/graph_residual_dlg.h"

// Asks the source for the logic on every event, so an unset source or null logic means no action.
void ViewGraphResidual::drawSurface() {
  if (CGraphResidualDlg* dlg = m_logic ? m_logic() : nullptr) dlg->Draw(width(), height());
}

void ViewGraphResidual::mouseMovedTo(QPointF) {
  if (CGraphResidualDlg* dlg = m_logic ? m_logic() : nullptr) dlg->OnMouseMove();
}
