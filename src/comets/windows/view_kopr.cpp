// The growth-curve plot's view.
#include "comets/windows/view_kopr.h"

#include "comets/view_kopr.h"

// Forwards painting and the mouse press and release to a plot engine held by plain pointer, does
// nothing while that pointer is null, and asks for a repaint after each mouse event.
void ViewKOPR::drawSurface() {
  if (m_pViewKOPR) m_pViewKOPR->Draw(width(), height());
}

void ViewKOPR::mousePressedAt(QPointF pos) {
  if (!m_pViewKOPR) return;
  m_pViewKOPR->PickPoint(static_cast<int>(pos.x()), static_cast<int>(pos.y()));
  update();
}

void ViewKOPR::mouseReleasedAt(QPointF) {
  if (!m_pViewKOPR) return;
  m_pViewKOPR->OnMouseUp();
  update();
}

bool ViewKOPR::saveToPng(const std::string& path) {
  const ImageSurface* surface = renderNow();
  return surface != nullptr && surface->WritePng(path);
}
