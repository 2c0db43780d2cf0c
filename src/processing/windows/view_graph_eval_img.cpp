// The image-evaluation graph's drawing view.
#include "processing/windows/view_graph_eval_img.h"

// Owns the graph and passes drawing and mouse events on to it, with positions cut to whole pixels,
// while the graph reaches back through the view set here. Once willClose has destroyed the graph,
// events can still arrive, so the handlers test the pointer and then do nothing.
ViewGraphEvalImg::ViewGraphEvalImg(QWidget* parent)
    : ViewCairoSurface(parent), m_pGraphEvalImgCtrl(std::make_unique<EvalImagesGraph>()) {
  m_pGraphEvalImgCtrl->SetView(this);
}

ViewGraphEvalImg::~ViewGraphEvalImg() = default;

void ViewGraphEvalImg::drawSurface() {
  if (m_pGraphEvalImgCtrl) m_pGraphEvalImgCtrl->Draw();
}

void ViewGraphEvalImg::mouseMovedTo(QPointF p) {
  if (m_pGraphEvalImgCtrl) m_pGraphEvalImgCtrl->OnMouseMoved(static_cast<int>(p.x()), static_cast<int>(p.y()));
}

void ViewGraphEvalImg::mousePressedAt(QPointF p) {
  if (m_pGraphEvalImgCtrl) m_pGraphEvalImgCtrl->OnMouseDown(static_cast<int>(p.x()), static_cast<int>(p.y()));
}

void ViewGraphEvalImg::mouseReleasedAt(QPointF) {
  if (m_pGraphEvalImgCtrl) m_pGraphEvalImgCtrl->OnMouseUp();
}

void ViewGraphEvalImg::mouseExited() {
  if (m_pGraphEvalImgCtrl) m_pGraphEvalImgCtrl->OnMouseExited();
}
