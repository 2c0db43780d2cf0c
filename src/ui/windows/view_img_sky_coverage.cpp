// The sky-coverage chart's view.
#include "ui/windows/view_img_sky_coverage.h"

// Passes paint passes and left-button releases to the chart object, and skips both once willClose
// has destroyed it.
ViewImgSkyCoverage::ViewImgSkyCoverage(QWidget* parent)
    : ViewCairoSurface(parent), m_pImgSkyCoverage(std::make_unique<CImgSkyCoverage>()) {
  m_pImgSkyCoverage->SetView(this);
}

ViewImgSkyCoverage::~ViewImgSkyCoverage() = default;

void ViewImgSkyCoverage::willClose() { m_pImgSkyCoverage.reset(); }

// Gives the position stored by the last mouse event, not the live cursor, and so always succeeds.
bool ViewImgSkyCoverage::MousePosition(double* x, double* y) const {
  const QPointF p = lastMousePos();
  *x = p.x();
  *y = p.y();
  return true;
}

void ViewImgSkyCoverage::drawSurface() {
  if (m_pImgSkyCoverage) m_pImgSkyCoverage->Draw();
}

void ViewImgSkyCoverage::mouseReleasedAt(QPointF) {
  if (m_pImgSkyCoverage) m_pImgSkyCoverage->OnMouseUp();
}
