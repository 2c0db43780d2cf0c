// ViewGraphEvalImg, the drawing view of the image-evaluation graph: it owns the EvalImagesGraph,
// lets it draw and hands it the mouse.
#pragma once

#include <memory>

#include "processing/eval_images_graph.h"
#include "ui/windows/view_cairo_surface.h"

class ViewGraphEvalImg : public ViewCairoSurface, public EvalImagesGraphView {
  Q_OBJECT

 public:
  explicit ViewGraphEvalImg(QWidget* parent = nullptr);
  ~ViewGraphEvalImg() override;

  EvalImagesGraph* getGraphEvalImgCtrl() const { return m_pGraphEvalImgCtrl.get(); }
  // The window is closing: the graph goes.
  void willClose() { m_pGraphEvalImgCtrl.reset(); }

  int ViewWidth() const override { return width(); }
  int ViewHeight() const override { return height(); }
  void SetNeedsDisplay() override { update(); }

 protected:
  void drawSurface() override;
  void mouseMovedTo(QPointF p) override;
  void mousePressedAt(QPointF p) override;
  void mouseReleasedAt(QPointF) override;
  void mouseExited() override;

 private:
  std::unique_ptr<EvalImagesGraph> m_pGraphEvalImgCtrl;
};
