// The light-curve plot's view.
#include "lightcurve/windows/view_lightcurve.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>

#include "ui/image_surface.h"

ViewLightcurve::ViewLightcurve(QWidget* parent) : ViewCairoSurface(parent), m_pCtrl(std::make_unique<CLightcurveCtrl>()) {
  m_pCtrl->SetView(this);
  m_defaultMenu = new QMenu(this);
  connect(m_defaultMenu->addAction("Reset Selection"), &QAction::triggered, this, [this] {
    if (m_pCtrl) m_pCtrl->ResetSelection();
  });
  m_legendMenu = new QMenu(this);
  connect(m_legendMenu->addAction("More Options..."), &QAction::triggered, this, [this] {
    if (m_pCtrl) m_pCtrl->ShowLegendOptions();
  });
}

ViewLightcurve::~ViewLightcurve() = default;

void ViewLightcurve::drawSurface() {
  if (m_pCtrl) m_pCtrl->OnPaint();
}

bool ViewLightcurve::saveToPng(const std::string& path) {
  const ImageSurface* picture = renderNow();
  return picture != nullptr && picture->WritePng(path);
}

void ViewLightcurve::mouseMovedTo(QPointF p) {
  if (m_pCtrl) m_pCtrl->OnMouseMove(p.x(), p.y());
}

void ViewLightcurve::mousePressedAt(QPointF p) {
  if (m_pCtrl) m_pCtrl->OnMouseDown(p.x(), p.y());
}

void ViewLightcurve::mouseReleasedAt(QPointF p) {
  if (m_pCtrl) m_pCtrl->OnMouseUp(p.x(), p.y(), m_bShiftAtRelease);
}

void ViewLightcurve::mousePressEvent(QMouseEvent* event) {
  // A right press, or a press with Control held, is where a context menu is asked for.
  if (event->button() == Qt::RightButton || (event->modifiers() & Qt::ControlModifier) != 0) {
    m_menuPoint = event->position().toPoint();
  }
  ViewCairoSurface::mousePressEvent(event);
}

void ViewLightcurve::mouseReleaseEvent(QMouseEvent* event) {
  m_bShiftAtRelease = (event->modifiers() & Qt::ShiftModifier) != 0;
  ViewCairoSurface::mouseReleaseEvent(event);
}

QMenu* ViewLightcurve::menuForPosition(QPoint pos) {
  if (!m_pCtrl) return nullptr;
  if (m_pCtrl->WantsLegendMenu(pos.x(), pos.y())) return m_legendMenu;
  if (m_pCtrl->WantsDefaultMenu(pos.x(), pos.y())) return m_defaultMenu;
  return nullptr;
}

void ViewLightcurve::contextMenuEvent(QContextMenuEvent* event) {
  m_menuPoint = event->pos();
  if (QMenu* menu = menuForPosition(event->pos())) menu->popup(event->globalPos());
}
