// The standard-pair graph's drawing view.
#include "transforms/windows/view_graph_std_pair.h"

#include <QContextMenuEvent>
#include <QMouseEvent>

// Passes drawing, mouse and menu events from Qt on to the graph controller that the view creates
// and owns. The controller gets its view and host before any menu action is connected. After
// willClose the view lives on without a controller, so each handler that uses it tests the pointer
// first.
ViewGraphStdPair::ViewGraphStdPair(GraphStdPairHost* host, QWidget* parent)
    : ViewCairoSurface(parent), m_pGraphStdPairCtrl(std::make_unique<CGraphStdPairCtrl>()) {
  m_pGraphStdPairCtrl->SetView(this);
  m_pGraphStdPairCtrl->SetHost(host);
  m_menu = new QMenu(this);
  const auto add = [this](const char* title, void (CGraphStdPairCtrl::*action)()) {
    connect(m_menu->addAction(title), &QAction::triggered, this, [this, action] {
      // The menu belongs to the view and can outlast the controller, so the test is made when the
      // action fires.
      if (m_pGraphStdPairCtrl) (m_pGraphStdPairCtrl.get()->*action)();
    });
  };
  add("Deactivate", &CGraphStdPairCtrl::OnMenuDeactivate);
  add("Delete", &CGraphStdPairCtrl::OnMenuDelete);
  add("Restore", &CGraphStdPairCtrl::OnMenuRestore);
  m_menu->addSeparator();
  add("Reset Selection", &CGraphStdPairCtrl::ResetSelection);
}

ViewGraphStdPair::~ViewGraphStdPair() = default;

void ViewGraphStdPair::drawSurface() {
  if (m_pGraphStdPairCtrl) m_pGraphStdPairCtrl->Draw();
}

void ViewGraphStdPair::mouseMovedTo(QPointF p) {
  if (m_pGraphStdPairCtrl) m_pGraphStdPairCtrl->OnMouseMoved(static_cast<int>(p.x()), static_cast<int>(p.y()));
}

void ViewGraphStdPair::mousePressedAt(QPointF p) {
  if (m_pGraphStdPairCtrl) m_pGraphStdPairCtrl->OnMouseDown(static_cast<int>(p.x()), static_cast<int>(p.y()));
}

void ViewGraphStdPair::mouseReleaseEvent(QMouseEvent* event) {
  ViewCairoSurface::mouseReleaseEvent(event);
  if (event->button() != Qt::LeftButton || !m_pGraphStdPairCtrl) return;
  const QPointF p = event->position();
  // Brings the controller to the release point first, as OnMouseUp is given no position, only the
  // Shift state.
  m_pGraphStdPairCtrl->OnMouseMoved(static_cast<int>(p.x()), static_cast<int>(p.y()));
  m_pGraphStdPairCtrl->OnMouseUp((event->modifiers() & Qt::ShiftModifier) != 0);
}

// popup returns at once; the choice arrives later through the triggered connections.
void ViewGraphStdPair::contextMenuEvent(QContextMenuEvent* event) { m_menu->popup(event->globalPos()); }
