// The comparison-star graph's drawing view.
#include "photometry/windows/view_graph_comp_star.h"

#include <QContextMenuEvent>

// Forwards the view's painting and mouse input to the graph controller it owns, and its menu
// action adds the controller's selection to the active comparison stars. After willClose the
// controller is gone while the view may still get events, so each forwarder tests the pointer
// first.
ViewGraphCompStar::ViewGraphCompStar(GraphCompStarHost* host, QWidget* parent)
    : ViewCairoSurface(parent), m_pGraphCompStarCtrl(std::make_unique<CGraphCompStarCtrl>()) {
  m_pGraphCompStarCtrl->SetView(this);
  m_pGraphCompStarCtrl->SetHost(host);
  m_menu = new QMenu(this);
  QAction* add = m_menu->addAction("Add to Active Comp Stars");
  connect(add, &QAction::triggered, this, [this] { onAddToActiveCompStars(); });
}

ViewGraphCompStar::~ViewGraphCompStar() = default;

void ViewGraphCompStar::onAddToActiveCompStars() {
  if (m_pGraphCompStarCtrl) m_pGraphCompStarCtrl->AddSelectedToActive();
}

void ViewGraphCompStar::drawSurface() {
  if (m_pGraphCompStarCtrl) m_pGraphCompStarCtrl->Draw();
}

void ViewGraphCompStar::mousePressedAt(QPointF p) {
  if (m_pGraphCompStarCtrl) m_pGraphCompStarCtrl->OnMouseDown(static_cast<int>(p.x()), static_cast<int>(p.y()));
}

void ViewGraphCompStar::contextMenuEvent(QContextMenuEvent* event) {
  // The right click selects first (keeping the selection beside the points), then the menu opens.
  if (m_pGraphCompStarCtrl) m_pGraphCompStarCtrl->OnRightMouseDown(event->pos().x(), event->pos().y());
  // popup returns at once, so the action runs later, when the graph may already be gone;
  // onAddToActiveCompStars checks for that.
  m_menu->popup(event->globalPos());
}
