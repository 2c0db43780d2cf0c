// The information tile view.
#include "ui/windows/view_img_info.h"

// Hands paint passes to the tile's control, which willClose may destroy before the view itself
// goes.
ViewImgInfo::ViewImgInfo(QWidget* parent) : ViewCairoSurface(parent), m_pImgInfoCtrl(std::make_unique<CImgInfoCtrl>()) {
  m_pImgInfoCtrl->SetView(this);
  setMinimumHeight(22);
}

ViewImgInfo::~ViewImgInfo() = default;

void ViewImgInfo::willClose() { m_pImgInfoCtrl.reset(); }

void ViewImgInfo::drawSurface() {
  if (m_pImgInfoCtrl) m_pImgInfoCtrl->Draw();
}
