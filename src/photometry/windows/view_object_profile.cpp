// The object profile window's drawing view.
#include "photometry/windows/view_object_profile.h"

#include "ui/cdc.h"

// Paints the view through CDC: the attached logic draws the profile, and without one a black
// rectangle with a white one-pixel frame covers the view.
void ViewObjectProfile::drawSurface() {
  CDC dc;
  if (m_pDlg) {
    m_pDlg->Draw(dc, width(), height());
    return;
  }
  CBrush black;
  black.CreateSolid(PackedRgb(0, 0, 0));
  CPen white;
  white.Create(PEN_STYLE_SOLID, PackedRgb(255, 255, 255), 1);
  CBrush* oldBrush = dc.SelectBrush(&black);
  CPen* oldPen = dc.SelectPen(&white);
  dc.Rectangle(0, 0, width(), height());
  // The old pen and brush go back before the local ones are destroyed, as dc outlives both.
  dc.SelectPen(oldPen);
  dc.SelectBrush(oldBrush);
}
