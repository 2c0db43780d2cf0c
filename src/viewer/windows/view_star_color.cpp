// The star colour panel.
#include "viewer/windows/view_star_color.h"

#include "core/appearance.h"
#include "ui/cdc.h"

ViewStarColor::ViewStarColor(QWidget* parent)
    : ViewCairoSurface(parent), m_pStarColorCtrl(std::make_unique<CStarColorCtrl>()) {}

ViewStarColor::~ViewStarColor() = default;

void ViewStarColor::drawSurface() {
  if (!m_pStarColorCtrl) return;
  // The drawing context's default font is Menlo 11; a system without it draws in its closest match.
  CDC dc;
  tagHDC hdc;
  dc.GetAttributes(hdc);
  hdc.context = this;
  const bool dark = IsDarkAppearance();
  hdc.SetBkColor(dark ? 0x000000 : 0xFFFFFF);
  hdc.frameColor = ColorFromPacked(dark ? 0xFFFFFF : 0x000000);
  hdc.SetTextColor(dark ? 0xFFFFFF : 0x000000);
  hdc.angle = 0;
  const double rect[4] = {0, 0, static_cast<double>(width()), static_cast<double>(height())};
  m_pStarColorCtrl->Draw(hdc, rect);
}
