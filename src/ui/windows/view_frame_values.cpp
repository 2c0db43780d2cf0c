// The frame-values strip's view.
#include "ui/windows/view_frame_values.h"

// Draws the strip through a control that lives until willClose; a paint pass after that finds a
// null pointer and draws nothing.
ViewFrameValues::ViewFrameValues(QWidget* parent)
    : ViewCairoSurface(parent), m_pMyFrameValuesCtrl(std::make_unique<CMyFrameValuesCtrl>()) {
  m_pMyFrameValuesCtrl->SetView(this);
}

ViewFrameValues::~ViewFrameValues() = default;

void ViewFrameValues::willClose() { m_pMyFrameValuesCtrl.reset(); }

void ViewFrameValues::drawSurface() {
  if (m_pMyFrameValuesCtrl) m_pMyFrameValuesCtrl->Draw();
}
