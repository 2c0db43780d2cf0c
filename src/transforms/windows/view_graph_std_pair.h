// ViewGraphStdPair, the drawing view of the standard-pair graph: it owns the CGraphStdPairCtrl,
// lets it draw, hands it the mouse (with the Shift key at mouse-up) and offers the context menu.
#pragma once

#include <QMenu>
#include <memory>

#include "transforms/graph_std_pair_ctrl.h"
#include "ui/windows/view_cairo_surface.h"

class ViewGraphStdPair : public ViewCairoSurface, public GraphPlotView {
  Q_OBJECT

 public:
  // host is not owned and outlives the view.
  explicit ViewGraphStdPair(GraphStdPairHost* host, QWidget* parent = nullptr);
  ~ViewGraphStdPair() override;

  CGraphStdPairCtrl* getGraphStdPairCtrl() const { return m_pGraphStdPairCtrl.get(); }
  // The window is closing: the graph goes.
  void willClose() { m_pGraphStdPairCtrl.reset(); }
  QMenu* contextMenu() const { return m_menu; }

  int ViewWidth() const override { return width(); }
  int ViewHeight() const override { return height(); }
  void SetNeedsDisplay() override { update(); }

 protected:
  void drawSurface() override;
  void mouseMovedTo(QPointF p) override;
  void mousePressedAt(QPointF p) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  std::unique_ptr<CGraphStdPairCtrl> m_pGraphStdPairCtrl;
  QMenu* m_menu = nullptr;
};
