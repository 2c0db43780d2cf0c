// The threshold-evaluation graph view.
#include "tracking/windows/view_eval_result.h"

// Forwards painting and mouse movement to the graph control, which receives this view as its
// EvalResultView.
ViewEvalResult::ViewEvalResult(QWidget* parent) : ViewCairoSurface(parent), m_graph(this) {}

void ViewEvalResult::drawSurface() { m_graph.Draw(width(), height()); }

void ViewEvalResult::mouseMovedTo(QPointF point) {
  // The casts drop fractions: 10.9 becomes 10.
  m_graph.OnMouseMove(static_cast<int>(point.x()), static_cast<int>(point.y()));
}
