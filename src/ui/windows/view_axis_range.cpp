// The axis-range strip view.
#include "ui/windows/view_axis_range.h"

// Forwards drawing and mouse events to the owned control, and wires a graph's two strips through
// AttachGraphAxisRanges, which sets each span first and its callback last.
ViewAxisRange::ViewAxisRange(QWidget* parent)
    : ViewCairoSurface(parent), m_pAxisRangeCtrl(std::make_unique<CAxisRangeCtrl>()) {
  m_pAxisRangeCtrl->SetView(this);
}

// The control drops its pointer to this view before it is destroyed as a member.
ViewAxisRange::~ViewAxisRange() { m_pAxisRangeCtrl->SetView(nullptr); }

void SetAxisRangeSpan(CAxisRangeCtrl* ctrl, double low, double high) {
  ctrl->SetRangeMin(low);
  ctrl->SetRangeMax(high);
  ctrl->SetLow(low);
  ctrl->SetHigh(high);
  ctrl->Redraw();
}

void AttachGraphAxisRanges(ViewAxisRange* horz, ViewAxisRange* vert, void* owner,
                           std::function<void(double low, double high)> onHorz,
                           std::function<void(double low, double high)> onVert) {
  const struct {
    CAxisRangeCtrl* ctrl;
    bool horizontal;
    std::function<void(double, double)> report;
  } strips[] = {{horz->getAxisRangeCtrl(), true, std::move(onHorz)},
                {vert->getAxisRangeCtrl(), false, std::move(onVert)}};
  // The callback is set after the span, so the initial 0 and 1000 are not reported through it.
  for (const auto& strip : strips) {
    CAxisRangeCtrl* ctrl = strip.ctrl;
    ctrl->Attach(owner, strip.horizontal);
    ctrl->SetInverted(!strip.horizontal);
    SetAxisRangeSpan(ctrl, 0, 1000);
    // The array ends with this function, so the lambda keeps its own copies of the control pointer
    // and the function.
    ctrl->SetCallback([ctrl, report = strip.report](void*) { report(ctrl->GetLow(), ctrl->GetHigh()); });
  }
}
