// The minimum-threshold curve view.
#include "tracking/windows/view_min_threshold.h"

#include "core/appearance.h"
#include "tracking/min_threshold_dlg.h"

// Hands the view's current size and the theme to the connected logic.
void ViewMinThreshold::drawSurface() {
  if (m_pDlg) m_pDlg->DrawView(width(), height(), IsDarkAppearance());
}
