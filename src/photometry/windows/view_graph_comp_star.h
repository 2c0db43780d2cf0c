// ViewGraphCompStar, the drawing view of the comparison-star graph: it owns the CGraphCompStarCtrl,
// lets it draw, hands it the clicks and offers "Add to Active Comp Stars" on a right click.
#pragma once

#include <QMenu>
#include <memory>

#include "photometry/graph_comp_star_ctrl.h"
#include "ui/windows/view_cairo_surface.h"

class ViewGraphCompStar : public ViewCairoSurface, public GraphCompStarView {
  Q_OBJECT

 public:
  explicit ViewGraphCompStar(GraphCompStarHost* host, QWidget* parent = nullptr);
  ~ViewGraphCompStar() override;

  CGraphCompStarCtrl* getGraphCompStarCtrl() const { return m_pGraphCompStarCtrl.get(); }
  // The window is closing: the graph goes.
  void willClose() { m_pGraphCompStarCtrl.reset(); }
  QMenu* contextMenu() const { return m_menu; }
  // "Add to Active Comp Stars" of the context menu.
  void onAddToActiveCompStars();

  int ViewWidth() const override { return width(); }
  int ViewHeight() const override { return height(); }
  void SetNeedsDisplay() override { update(); }

 protected:
  void drawSurface() override;
  void mousePressedAt(QPointF p) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  std::unique_ptr<CGraphCompStarCtrl> m_pGraphCompStarCtrl;
  QMenu* m_menu = nullptr;
};
