// The frame-values strip: neighbourhood copy, layout and drawing.
#include "ui/my_frame_values_ctrl.h"

#include <string>

#include "core/appearance.h"
#include "ui/cdc_text.h"

namespace {

// Paints a square neighbourhood of pixel values as a numbered grid. Fill stores the values column
// + row * columns; Draw reads the view's bounds, lets Layout turn them into cell sizes, then
// frames and labels the cells. Pens, brushes and font are members made at the first Draw and
// reused. Fill leaves the screen alone, so new values appear at the next Draw.
constexpr uint32_t kFrameValuesWhite = 0xFFFFFFFF;
constexpr uint32_t kFrameValuesBlack = 0xFF000000;
// Centred both ways, without background.
constexpr unsigned kFrameValuesTextFlags = 0x2025;

}  // namespace

CMyFrameValuesCtrl::CMyFrameValuesCtrl() : m_values(static_cast<size_t>(kColumns) * kRows, 0) {}

void CMyFrameValuesCtrl::Fill(const uint16_t* pixels, int imageWidth, int imageHeight, int centreX, int centreY) {
  // Integer halving centres the grid: centreX 10 with 5 columns gives x0 = 8, so columns show x =
  // 8 to 12.
  const int x0 = centreX - m_iColumns / 2;
  const int y0 = centreY - m_iRows / 2;
  for (int i = 0; i < m_iColumns; ++i) {
    for (int j = 0; j < m_iRows; ++j) {
      const int x = x0 + i, y = y0 + j;
      const bool inside = pixels && x >= 0 && x < imageWidth && y >= 0 && y < imageHeight;
      // Widening y before the multiplication keeps the index of a large image out of int overflow.
      m_values[i + j * m_iColumns] = inside ? pixels[static_cast<size_t>(y) * imageWidth + x] : 0;
    }
  }
}

void CMyFrameValuesCtrl::Layout() {
  const double w = m_iViewWidth, h = m_iViewHeight;
  m_dCellWidth = w / m_iColumns;
  m_dCellHeight = h / m_iRows;
  // Neighbours share a one-pixel border, so the columns fall short of the view. For w = 100 the
  // cell is 20, the span 4 * 19 + 20 = 96 and the extra 4.
  m_dLastColumnExtra = w - ((m_iColumns - 1) * (m_dCellWidth - 1) + m_dCellWidth);
  m_dLastRowExtra = h - ((m_iRows - 1) * (m_dCellHeight - 1) + m_dCellHeight);
}

void CMyFrameValuesCtrl::MakeResources() {
  m_font.Create("Menlo", 12, 0);
  m_brushLight.CreateSolid(kFrameValuesWhite);
  m_brushDark.CreateSolid(kFrameValuesBlack);
  m_penLight.Create(PEN_STYLE_SOLID, kFrameValuesWhite, 1);
  m_penDark.Create(PEN_STYLE_SOLID, kFrameValuesBlack, 1);
  m_bResourcesReady = true;
}

void CMyFrameValuesCtrl::Draw() {
  m_iViewWidth = m_pView ? static_cast<int>(m_pView->BoundsWidth()) : 0;
  m_iViewHeight = m_pView ? static_cast<int>(m_pView->BoundsHeight()) : 0;
  Layout();
  if (!m_bResourcesReady) MakeResources();

  const bool dark = IsDarkAppearance();
  CBrush* oldBrush = m_dc.SelectBrush(dark ? &m_brushDark : &m_brushLight);
  CPen* oldPen = m_dc.SelectPen(dark ? &m_penDark : &m_penLight);
  m_dc.Rectangle(0, 0, m_iViewWidth, m_iViewHeight);
  // Putting the first pen back here lets the next SelectPen hand it out again for the final
  // restore.
  m_dc.SelectPen(oldPen);
  CFont* oldFont = m_dc.SelectFont(&m_font);
  oldPen = m_dc.SelectPen(dark ? &m_penLight : &m_penDark);
  const uint32_t oldText = m_dc.SetTextColor(dark ? kFrameValuesWhite : kFrameValuesBlack);
  const uint32_t oldBk = m_dc.SetBkColor(dark ? kFrameValuesBlack : kFrameValuesWhite);
  tagHDC hdc;
  m_dc.GetAttributes(hdc);

  for (int i = 0; i < m_iColumns; ++i) {
    for (int j = 0; j < m_iRows; ++j) {
      const double x = (m_dCellWidth - 1) * i;
      const double y = (m_dCellHeight - 1) * j;
      // With w = 100 the last column starts at 76 and is 24 wide, ending at the view's edge.
      const double w = m_dCellWidth + (i == m_iColumns - 1 ? m_dLastColumnExtra : 0);
      const double h = m_dCellHeight + (j == m_iRows - 1 ? m_dLastRowExtra : 0);
      m_dc.RectangleF(x, y, x + w, y + h);
      double rect[4] = {x, y, x + w, y + h};
      const std::string text = std::to_string(static_cast<int>(m_values[i + j * m_iColumns]));
      DrawText(text.c_str(), -1, rect, kFrameValuesTextFlags, hdc);
    }
  }

  m_dc.SetBkColor(oldBk);
  m_dc.SetTextColor(oldText);
  m_dc.SelectPen(oldPen);
  m_dc.SelectFont(oldFont);
  m_dc.SelectBrush(oldBrush);
}
