// The multi-range graph's drawing view.
#include "satellites/windows/view_multi_range.h"

#include <QContextMenuEvent>

// Passes paint, press, release and right-click events to the graph model, which this view owns and
// which calls back for redraws through MultiRangeView. After willClose the model is null, so the
// handlers test it first.
ViewMultiRange::ViewMultiRange(QWidget* parent)
    : ViewCairoSurface(parent), m_pModel(std::make_unique<CViewMultiRange>()) {
  m_pModel->SetView(this);
  m_menu = new QMenu(this);
  connect(m_menu->addAction("Add to TLE Propagator"), &QAction::triggered, this, [this] {
    if (m_pModel) m_pModel->AddPickedToTLEStore();
  });
}

ViewMultiRange::~ViewMultiRange() = default;

void ViewMultiRange::drawSurface() {
  if (m_pModel) m_pModel->Draw();
}

void ViewMultiRange::mousePressedAt(QPointF p) {
  if (m_pModel) m_pModel->OnMouseDown(static_cast<int>(p.x()), static_cast<int>(p.y()));
}

void ViewMultiRange::mouseReleasedAt(QPointF) {
  if (m_pModel) m_pModel->OnMouseUp();
}

QMenu* ViewMultiRange::menuForPosition(QPoint pos) {
  // The pick also sets which point the menu action will add, so it has to come before the menu
  // opens.
  if (!m_pModel || m_pModel->PickPoint(pos.x(), pos.y()) == nullptr) return nullptr;
  m_pModel->Invalidate();
  return m_menu;
}

// popup returns at once and the action runs later, when the model may be gone; hence the test in
// its handler.
void ViewMultiRange::contextMenuEvent(QContextMenuEvent* event) {
  if (QMenu* menu = menuForPosition(event->pos())) menu->popup(event->globalPos());
}
