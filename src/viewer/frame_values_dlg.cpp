// The frame-values window's logic.
#include "viewer/frame_values_dlg.h"

#include "ui/my_frame_values_ctrl.h"

// Fills the grid control when both it and pixels exist, then requests a redraw; without pixels the
// grid is not refilled.
void CFrameValuesDlg::Update(int x, int y, const uint16_t* pixels, int width, int height) {
  CMyFrameValuesCtrl* ctrl = m_pWindow ? m_pWindow->GetFrameValuesCtrl() : nullptr;
  if (pixels != nullptr && ctrl != nullptr) ctrl->Fill(pixels, width, height, x, y);
  Redraw();
}

void CFrameValuesDlg::Redraw() {
  if (m_pWindow) m_pWindow->SetNeedsDisplay();
}
