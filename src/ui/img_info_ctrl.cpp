// Drawing of an image-list information tile.
#include "ui/img_info_ctrl.h"

#include "core/appearance.h"
#include "ui/cdc_text.h"

namespace {

constexpr unsigned kTileTextFlags = 0x2125;  // centred both ways, no background fill

}  // namespace

CImgInfoCtrl::CImgInfoCtrl() = default;

void CImgInfoCtrl::SetText(const std::string& text) { m_szText = text.substr(0, kMaxText); }

// Index 0 of m_crBack is the light background and index 1 the dark one, the same choice Draw
// makes. Each pen has the opposite colour to its brush, so the frame stands out.
void CImgInfoCtrl::CreateResources() {
  m_penLight.Create(PEN_STYLE_SOLID, 0xFF000000, 1);
  m_brushLight.CreateSolid(m_crBack[0]);
  m_penDark.Create(PEN_STYLE_SOLID, 0xFFFFFFFF, 1);
  m_brushDark.CreateSolid(m_crBack[1]);
  m_font.Create("Menlo", m_iFontSize, 0);
  m_bCreated = true;
}

// The old objects are released only if they were created. The new set is made at once, so
// HasResources() is true on return.
void CImgInfoCtrl::ResetResources() {
  if (m_bCreated) {
    m_penLight.ReleaseColor();
    m_brushLight.ReleaseColor();
    m_penDark.ReleaseColor();
    m_brushDark.ReleaseColor();
    m_font.ReleaseFont();
    m_bCreated = false;
  }
  CreateResources();
}

void CImgInfoCtrl::Invalidate() {
  if (m_view) m_view->SetNeedsDisplay();
}

void CImgInfoCtrl::Draw() {
  // The size is read anew at each draw, and is stored even when the tile turns out empty, so
  // LastWidth() and LastHeight() reflect the latest call.
  m_iWidth = m_view ? m_view->TileWidth() : 0;
  m_iHeight = m_view ? m_view->TileHeight() : 0;
  if (!m_bCreated) CreateResources();
  // An empty tile has nothing to show; centred text would spill around the origin.
  if (m_iWidth <= 0 || m_iHeight <= 0) return;
  const bool dark = IsDarkAppearance();
  const uint32_t back = m_crBack[dark ? 1 : 0];
  const uint32_t fore = dark ? 0xFFFFFFFF : 0xFF000000;
  m_dc.SetBkColor(back);

  CBrush* oldBrush = m_dc.SelectBrush(dark ? &m_brushDark : &m_brushLight);
  CPen* oldPen = m_dc.SelectPen(dark ? &m_penDark : &m_penLight);
  m_dc.Rectangle(0, 0, m_iWidth, m_iHeight);
  m_dc.SelectBrush(oldBrush);
  m_dc.SelectPen(oldPen);

  CFont* oldFont = m_dc.SelectFont(&m_font);
  tagHDC hdc;
  // DrawText works from hdc, so the attributes are fetched after the font is selected, and the
  // tile's own colours are then set on them.
  m_dc.GetAttributes(hdc);
  hdc.SetTextColor(fore);
  hdc.SetBkColor(back);
  double rect[4];
  SetRect(rect, 0, 0, m_iWidth, m_iHeight);
  DrawText(m_szText.c_str(), static_cast<int>(m_szText.size()), rect, kTileTextFlags, hdc);
  m_dc.SelectFont(oldFont);
}
