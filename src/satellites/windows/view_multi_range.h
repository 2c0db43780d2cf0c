// ViewMultiRange, the drawing view of the multi-range graph: it owns the CViewMultiRange, lets it
// draw, hands it presses and releases, and offers "Add to TLE Propagator" for a point under a
// right click.
#pragma once

#include <QMenu>
#include <QPoint>
#include <memory>

#include "satellites/view_multi_range.h"
#include "ui/windows/view_cairo_surface.h"

class ViewMultiRange : public ViewCairoSurface, public MultiRangeView {
  Q_OBJECT

 public:
  explicit ViewMultiRange(QWidget* parent = nullptr);
  ~ViewMultiRange() override;

  CViewMultiRange* getViewMultiRange() const { return m_pModel.get(); }
  // The window is closing: the graph and its points go.
  void willClose() { m_pModel.reset(); }
  // Picks at pos; the menu with its one item when a point was picked, else null.
  QMenu* menuForPosition(QPoint pos);

  int ViewWidth() const override { return width(); }
  int ViewHeight() const override { return height(); }
  void SetNeedsDisplay() override { update(); }

 protected:
  void drawSurface() override;
  void mousePressedAt(QPointF p) override;
  void mouseReleasedAt(QPointF p) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  std::unique_ptr<CViewMultiRange> m_pModel;
  QMenu* m_menu = nullptr;
};
