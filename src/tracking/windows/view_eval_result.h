// ViewEvalResult, the graph view of the threshold-evaluation results window: it owns the graph
// control, draws through it and passes mouse movements to it.
#pragma once

#include "tracking/my_eval_result_ctrl.h"
#include "ui/windows/view_cairo_surface.h"

class ViewEvalResult : public ViewCairoSurface, public EvalResultView {
  Q_OBJECT

 public:
  explicit ViewEvalResult(QWidget* parent = nullptr);

  CMyEvalResultCtrl* graph() { return &m_graph; }
  void SetNeedsDisplay() override { update(); }

 protected:
  void drawSurface() override;
  void mouseMovedTo(QPointF point) override;

 private:
  CMyEvalResultCtrl m_graph;
};
