// The axis-range strip view.
#include "ui/windows/view_axis_range.h"

ViewAxisRange::ViewAxisRange(QWidget* parent)
    : ViewCairoSurface(parent), m_pAxisRangeCtrl(std::make_unique<CAxisRangeCtrl>()) {
  m_pAxisRangeCtrl->SetView(this);
}

ViewAxisRange::~ViewAxisRange() { m_pAxisRangeCtrl->SetView(nullptr); }
