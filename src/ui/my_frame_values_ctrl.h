// CMyFrameValuesCtrl, the logic of the frame-values strip: the raw 16-bit values of a 5 × 5
// neighbourhood of one pixel, drawn as a grid of framed cells with the number centred in each,
// black on white or, in dark appearance, white on black. Main thread only.
#pragma once

#include <cstdint>
#include <vector>

#include "core/wnd.h"
#include "ui/cdc.h"
#include "ui/frame_values_view.h"

class CMyFrameValuesCtrl : public CWnd {
 public:
  static constexpr int kColumns = 5, kRows = 5;

  CMyFrameValuesCtrl();
  void HandleMessage(int, int64_t, int64_t) override {}

  // The view whose bounds the grid fills (not owned; null draws into a 0 × 0 view).
  void SetView(FrameValuesView* view) { m_pView = view; }
  // Copies the neighbourhood of (centreX, centreY) from a row-major image; cells outside the
  // image hold 0. No redraw.
  void Fill(const uint16_t* pixels, int imageWidth, int imageHeight, int centreX, int centreY);
  void Draw();

  int Columns() const { return m_iColumns; }
  int Rows() const { return m_iRows; }
  // The value of cell (column, row).
  uint16_t Value(int column, int row) const { return m_values[column + row * m_iColumns]; }
  double CellWidth() const { return m_dCellWidth; }
  double CellHeight() const { return m_dCellHeight; }
  double LastColumnExtra() const { return m_dLastColumnExtra; }
  double LastRowExtra() const { return m_dLastRowExtra; }

 private:
  // Cell size and the last column's and row's extra from the view size; the cells overlap by one
  // pixel.
  void Layout();
  void MakeResources();

  std::vector<uint16_t> m_values;
  CFont m_font;
  CBrush m_brushLight, m_brushDark;
  CPen m_penLight, m_penDark;
  double m_dLastColumnExtra = 0, m_dLastRowExtra = 0;
  int m_iColumns = kColumns, m_iRows = kRows;
  double m_dCellWidth = 0, m_dCellHeight = 0;
  int m_iViewWidth = 10, m_iViewHeight = 10;
  bool m_bResourcesReady = false;
  CDC m_dc;
  FrameValuesView* m_pView = nullptr;
};
