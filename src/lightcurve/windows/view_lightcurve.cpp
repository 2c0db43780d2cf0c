// The light-curve plot's view.
#include "lightcurve/windows/view_lightcurve.h"

#include "ui/image_surface.h"

ViewLightcurve::ViewLightcurve(QWidget* parent) : ViewCairoSurface(parent), m_pCtrl(std::make_unique<CLightcurveCtrl>()) {
  m_pCtrl->SetView(this);
}

ViewLightcurve::~ViewLightcurve() = default;

void ViewLightcurve::drawSurface() {
  if (m_pCtrl) m_pCtrl->OnPaint();
}

bool ViewLightcurve::saveToPng(const std::string& path) {
  const ImageSurface* picture = renderNow();
  return picture != nullptr && picture->WritePng(path);
}
