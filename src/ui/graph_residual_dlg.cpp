// The residual graph's logic: plot fitting, cell medians, grades, drawing and hover.
#include "ui/graph_residual_dlg.h"

#include <algorithm>
#include <cstdio>

namespace {

// Packed with red in the low byte: the last grade, 0xFF2020FF, has red 0xFF with green and blue
// 0x20.
constexpr uint32_t kGradeColors[9] = {0xFFFAF496, 0xFFCAF997, 0xFF63F588, 0xFF63F5CA, 0xFF63F5EB,
                                      0xFF63D5F5, 0xFF619DF8, 0xFF5C7CFC, 0xFF2020FF};
// Upper bounds (exclusive) of grades 0 … 7; grade 8 is everything from 3 up.
constexpr double kGradeBounds[8] = {0.2, 0.4, 0.6, 0.8, 1.2, 1.6, 2.0, 3.0};
constexpr uint32_t kHoverPenColor = 0xFF0000FF;
constexpr uint32_t kCellPenColor = 0xFF000000;

std::string ResidualText(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

}  // namespace

// Setting up the colours already asks the host for the first image's size, so a host passed here
// must be able to answer during construction. A null host gives an empty plot.
CGraphResidualDlg::CGraphResidualDlg(GraphResidualHost* host) : m_pHost(host) { SetUpColors(); }

void CGraphResidualDlg::SetWnd(WindowControllerLink* link, GraphResidualWindow* window) {
  CWnd::SetWnd(link);
  m_pWindow = window;
}

void CGraphResidualDlg::InitControls() {
  std::vector<std::string> items;
  for (int i = 1; i <= kMaxDivisions; ++i) items.push_back(std::to_string(i));
  // Index 0 is the entry "1". Selecting it sends no action, so m_iDivisions is not touched here;
  // it starts at 1 as well.
  if (m_pWindow) m_pWindow->SetDivisionItems(items, 0);
  CreateGradeBrushes();
}

void CGraphResidualDlg::OnPopUpDivisions() {
  if (!m_pWindow) return;
  // The pop-up index counts from 0. An index of -1 becomes 1 division, and the lower bound keeps
  // ComputeGrid from dividing by zero.
  m_iDivisions = std::clamp(m_pWindow->SelectedDivisionIndex() + 1, 1, kMaxDivisions);
  Redraw();
}

void CGraphResidualDlg::Redraw() {
  if (m_pWindow) m_pWindow->SetNeedsDisplay();
}

// Walks up the bounds until the median lies below one: 0.2 is not below the first bound and gives
// grade 1, and 1.0 gives grade 4. The negated comparison sends a NaN to grade 8.
int CGraphResidualDlg::GradeOf(double median) {
  int grade = 0;
  while (grade < 8 && !(median < kGradeBounds[grade])) ++grade;
  return grade;
}

uint32_t CGraphResidualDlg::GradeColor(int grade) { return kGradeColors[std::clamp(grade, 0, 8)]; }

void CGraphResidualDlg::CreateGradeBrushes() {
  for (int grade = 0; grade < 9; ++grade) m_brushGrade[grade].CreateSolid(GradeColor(grade));
}

double CGraphResidualDlg::MedianOf(std::vector<double>& values) {
  switch (values.size()) {
    case 0:
      return -1;
    case 1:
      return values[0];
    case 2:
      return (values[0] + values[1]) / 2;
    default:
      std::sort(values.begin(), values.end());
      // For 1, 2, 3, 4 this is index 2, the value 3.
      return values[values.size() / 2];
  }
}

GraphResidualCell CGraphResidualDlg::CellStats(const std::vector<GraphResidualRow>& rows, int column, int row,
                                               int divisions, int imageWidth, int imageHeight) {
  const int64_t n = std::max(divisions, 1);
  // Edges are whole pixels from a 64-bit product, which large images cannot overflow. A width of
  // 100 in 3 columns has edges 0, 33, 66 and 100. Neighbours compute their common edge alike, and
  // the lower edge is inclusive while the upper is exclusive, so a star on an edge counts in one
  // cell only.
  const double x0 = static_cast<double>(column * int64_t{imageWidth} / n);
  const double x1 = static_cast<double>((column + 1) * int64_t{imageWidth} / n);
  const double y0 = static_cast<double>(row * int64_t{imageHeight} / n);
  const double y1 = static_cast<double>((row + 1) * int64_t{imageHeight} / n);
  std::vector<double> values;
  for (const GraphResidualRow& r : rows) {
    if (r.figure >= kMinFigure && r.x >= x0 && r.x < x1 && r.y >= y0 && r.y < y1) values.push_back(r.maxResidual);
  }
  GraphResidualCell cell;
  cell.count = static_cast<int>(values.size());
  cell.median = MedianOf(values);
  return cell;
}

void CGraphResidualDlg::SetUpColors() {
  m_brushBackground.CreateSolid(kBackgroundColor);
  m_brushNoData.CreateSolid(kNoDataColor);
  CreateGradeBrushes();
  ComputePlotSize();
  m_bColorsReady = true;
}

void CGraphResidualDlg::ComputePlotSize() {
  int wi = 0, hi = 0;
  // Cleared before the checks, so that without a usable image the plot is empty and the fitted
  // size reads 0.
  m_iPlotWidth = m_iPlotHeight = 0;
  m_iImageWidth = m_iImageHeight = 0;
  if (!m_pHost || !m_pHost->GetFirstImageSize(&wi, &hi) || wi <= 0 || hi <= 0) return;
  m_iImageWidth = wi;
  m_iImageHeight = hi;
  // x is the height the image takes at full view width; s shrinks both sides when that is too
  // tall. In a 512 × 512 view an image of 1000 × 2000 gives x = 1024 and s = 0.5, so a plot of 256
  // × 512.
  const double x = static_cast<double>(m_iViewWidth) * hi / wi;
  const double s = m_iViewHeight < x ? m_iViewHeight / x : 1.0;
  m_iPlotWidth = static_cast<int>(m_iViewWidth * s);
  m_iPlotHeight = static_cast<int>(x * s);
}

void CGraphResidualDlg::ComputeGrid() {
  const int n = m_iDivisions;
  // Cells have whole-pixel sizes and the remainder goes to the margins: a plot 512 wide in 3
  // divisions has cells of 170, 510 in all, and starts at 1 in a view of 512. More divisions than
  // plot pixels give cells of size 0.
  m_iCellWidth = m_iPlotWidth / n;
  m_iCellHeight = m_iPlotHeight / n;
  m_iGridLeft = static_cast<int>((m_iViewWidth - n * m_iCellWidth) * 0.5);
  m_iGridTop = static_cast<int>((m_iViewHeight - n * m_iCellHeight) * 0.5);
}

void CGraphResidualDlg::DrawCell(int column, int row, const GraphResidualCell& cell) {
  // The count is tested before the grade, because the median -1 of an empty cell would otherwise
  // pass as grade 0, the best one.
  CBrush* brush = cell.count >= kMinStarsForGrade ? &m_brushGrade[GradeOf(cell.median)] : &m_brushNoData;
  const bool hover = m_bHoverValid && column == m_iHoverColumn && row == m_iHoverRow;
  CPen pen;
  pen.Create(PEN_STYLE_SOLID, hover ? kHoverPenColor : kCellPenColor, 1);
  CBrush* oldBrush = m_dc.SelectBrush(brush);
  CPen* oldPen = m_dc.SelectPen(&pen);
  const int left = m_iGridLeft + column * m_iCellWidth;
  const int top = m_iGridTop + row * m_iCellHeight;
  m_dc.Rectangle(left, top, left + m_iCellWidth, top + m_iCellHeight);
  // The pen is local while m_dc outlives this call, so the earlier pen is selected again before
  // this one is destroyed.
  m_dc.SelectPen(oldPen);
  m_dc.SelectBrush(oldBrush);
}

void CGraphResidualDlg::Draw(double width, double height) {
  const int w = static_cast<int>(width);
  const int h = static_cast<int>(height);
  // The last size starts at -1, so the first draw refits the plot for views of zero size or more.
  // Sizes are compared after truncation, so a change within the same whole pixel does not refit.
  if (w != m_iLastWidth || h != m_iLastHeight) {
    m_iLastWidth = m_iViewWidth = w;
    m_iLastHeight = m_iViewHeight = h;
    m_bColorsReady = false;
  }
  int wi = 0, hi = 0;
  const bool hasImage = m_pHost && m_pHost->GetFirstImageSize(&wi, &hi) && wi > 0 && hi > 0;
  // A different first image refits the plot as a resize does.
  if (hasImage && (wi != m_iImageWidth || hi != m_iImageHeight)) m_bColorsReady = false;
  if (!m_bColorsReady) SetUpColors();
  if (!hasImage) {
    // Poll also treats the report as absent when there is no image, so this keeps it from asking
    // for a redraw on each tick.
    m_bDrawnSource = false;
    return;
  }

  const GraphResidualSource* source = m_pHost->GetResidualSource();
  m_rows.clear();
  if (source) source->GetResidualRows(&m_rows);
  m_bDrawnSource = source != nullptr;
  m_uDrawnRevision = source ? source->GetResidualRowsRevision() : 0;
  // Computed even without a report, since OnMouseMove finds its cell from this grid.
  ComputeGrid();

  const int n = m_iDivisions;
  if (source) {
    CBrush* oldBrush = m_dc.SelectBrush(&m_brushBackground);
    m_dc.Rectangle(0, 0, m_iViewWidth, m_iViewHeight);
    m_dc.SelectBrush(oldBrush);
    for (int r = 0; r < n; ++r) {
      for (int c = 0; c < n; ++c) DrawCell(c, r, CellStats(m_rows, c, r, n, wi, hi));
    }
  }
  GraphResidualCell hovered;
  if (m_bHoverValid) {
    hovered = CellStats(m_rows, m_iHoverColumn, m_iHoverRow, n, wi, hi);
    // Once more on top, so that its red outline is not covered by its neighbours' frames.
    if (source) DrawCell(m_iHoverColumn, m_iHoverRow, hovered);
  }
  if (m_pWindow) {
    // Without a report the rows are empty, so the fields show "---" and 0.
    m_pWindow->SetMedianResidualText(m_bHoverValid && hovered.count > 0 ? ResidualText("%.3f", hovered.median) : "---");
    m_pWindow->SetNumSamplesText(std::to_string(m_bHoverValid ? hovered.count : 0));
  }
}

void CGraphResidualDlg::OnMouseMove() {
  double x = 0, y = 0;
  if (!m_pWindow || !m_pWindow->MousePosition(&x, &y)) return;
  bool valid = false;
  int c = 0, r = 0;
  // An empty grid (no image, or a plot smaller than the divisions) has no cell under the mouse.
  if (m_iCellWidth > 0 && m_iCellHeight > 0 && x >= m_iGridLeft && y >= m_iGridTop) {
    // The cast truncates toward zero, so a mouse just left of the grid would land in column 0
    // without the test above. With the grid at 1 and cells of 170, x = 345 gives column 2.
    c = static_cast<int>((x - m_iGridLeft) / m_iCellWidth);
    r = static_cast<int>((y - m_iGridTop) / m_iCellHeight);
    valid = c < m_iDivisions && r < m_iDivisions;
  }
  if (!valid) c = r = 0;
  // Moves within one cell, or outside the grid, end here without a redraw.
  if (valid == m_bHoverValid && (!valid || (c == m_iHoverColumn && r == m_iHoverRow))) return;
  m_bHoverValid = valid;
  m_iHoverColumn = c;
  m_iHoverRow = r;
  Redraw();
}

void CGraphResidualDlg::Poll() {
  if (m_iLastWidth < 0) return;  // not drawn yet: the first draw comes by itself
  int wi = 0, hi = 0;
  const bool hasImage = m_pHost && m_pHost->GetFirstImageSize(&wi, &hi) && wi > 0 && hi > 0;
  const GraphResidualSource* source = hasImage ? m_pHost->GetResidualSource() : nullptr;
  // Compares with what Draw recorded. The redraw refreshes those records, so one change does not
  // keep triggering.
  const bool changed = (hasImage && (wi != m_iImageWidth || hi != m_iImageHeight)) ||
                       (source != nullptr) != m_bDrawnSource ||
                       (source && source->GetResidualRowsRevision() != m_uDrawnRevision);
  if (changed) Redraw();
}
