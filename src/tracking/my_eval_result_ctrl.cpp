// The threshold-evaluation graph.
#include "tracking/my_eval_result_ctrl.h"

#include "core/format_text.h"
#include "ui/cdc_text.h"

namespace {

// Sixteen colours from red to green; a value below bound k takes colour k, any other the last.
constexpr uint32_t kEvalScaleColors[16] = {0xff5959ff, 0xff687bfd, 0xff709afc, 0xff79b7fb, 0xff83cafa, 0xff8ed3f9,
                                           0xff8fe0f8, 0xff91eaf7, 0xff95f2ee, 0xff93f4dc, 0xff8ff8cb, 0xff92f5b7,
                                           0xff99f295, 0xff18f534, 0xffa7f426, 0xffdafaa5};
// Equal steps of 100 / 16 percent. A value on a bound belongs to the next colour: 50 is not below
// 50, so it takes colour 8.
constexpr double kDetectionBounds[15] = {6.25, 12.5,  18.75, 25,   31.25, 37.5,  43.75, 50,
                                         56.25, 62.5, 68.75, 75,   81.25, 87.5,  93.75};
// Uneven steps, fine near 1 and coarse above. The slowest run has factor 1 and takes colour 0;
// from 100 upwards the last colour applies.
constexpr double kTimeFactorBounds[15] = {1.5, 2, 3, 6, 8, 10, 15, 20, 25, 30, 35, 40, 50, 75, 100};

// The bounds must ascend, as the first one above the value decides.
uint32_t EvalScaleColor(double value, const double (&bounds)[15]) {
  for (int k = 0; k < 15; ++k) {
    if (value < bounds[k]) return kEvalScaleColors[k];
  }
  return kEvalScaleColors[15];
}

constexpr uint32_t kEvalBlack = 0x000000;
constexpr uint32_t kEvalHoverPen = 0xff0000ff;

}  // namespace

CMyEvalResultCtrl::CMyEvalResultCtrl(EvalResultView* view) : m_pView(view) {}

uint32_t CMyEvalResultCtrl::DetectionColor(double pctDetected) { return EvalScaleColor(pctDetected, kDetectionBounds); }

uint32_t CMyEvalResultCtrl::TimeFactorColor(double timeFactor) {
  // Rebuild stores 0 for a run without a positive time. Unless caught here, 0 would fall below the
  // first bound and get the colour of the slowest runs.
  if (timeFactor == 0) return kEvalScaleColors[15];
  return EvalScaleColor(timeFactor, kTimeFactorBounds);
}

// Works in two passes, because a time factor needs the largest time of all filled cells: the first
// pass places the runs and finds that time, the second derives factors and colours. The view is
// not told; Redraw is a separate call.
void CMyEvalResultCtrl::Rebuild(const std::vector<EVAL_THRESHOLD_RESULT>* runs) {
  m_cells.fill(EVAL_CELL_INFO{});
  m_dMaxTime = -1;
  if (runs == nullptr) return;
  for (int r = 0; r < kRows; ++r) {
    for (int c = 0; c < kColumns; ++c) {
      for (const EVAL_THRESHOLD_RESULT& run : *runs) {
        // Integer division rounds down to a multiple of 5: sensitivity 52 becomes 50 and goes to
        // column 10, granularity 67 becomes 65 and goes to row 7 (100 - 35).
        if (run.Sensitivity / 5 * 5 != 5 * c || run.Granularity / 5 * 5 != 100 - 5 * r) continue;
        EVAL_CELL_INFO& cell = m_cells[static_cast<size_t>(r * kColumns + c)];
        cell.filled = true;
        cell.pctDetected = run.PctDetected;
        cell.timeMs = run.TimeMs;
        cell.granularity = run.Granularity;
        cell.sensitivity = run.Sensitivity;
        if (run.TimeMs > m_dMaxTime) m_dMaxTime = run.TimeMs;
        // The first match wins. A later run for the same cell is ignored, and its time does not
        // count towards m_dMaxTime either.
        break;
      }
    }
  }
  for (EVAL_CELL_INFO& cell : m_cells) {
    // Cells without a run keep the grey of EVAL_CELL_INFO in both modes.
    if (!cell.filled) continue;
    // With a slowest run of 1200 ms, a run of 300 ms gets factor 4, which is below the bound 6 and
    // so takes colour 3.
    cell.timeFactor = cell.timeMs > 0 ? m_dMaxTime / cell.timeMs : 0;
    cell.detectionColor = DetectionColor(cell.pctDetected);
    cell.timeFactorColor = TimeFactorColor(cell.timeFactor);
  }
}

void CMyEvalResultCtrl::Redraw() {
  if (m_pView) m_pView->SetNeedsDisplay();
}

bool CMyEvalResultCtrl::CellAt(int x, int y, int& column, int& row) {
  column = row = -1;
  const int dx = x - kLeft, dy = y - kTop;
  // The signs are tested before dividing, since division truncates towards zero: dx = -5 would
  // give column 0. For x = 113, dx is 53 and the column 3.
  if (dx < 0 || dy < 0 || dx / kCellPitch >= kColumns || dy / kCellPitch >= kRows) return false;
  column = dx / kCellPitch;
  row = dy / kCellPitch;
  return true;
}

void CMyEvalResultCtrl::OnMouseMove(int x, int y) {
  int column = -1, row = -1;
  // The result can be ignored: outside the grid CellAt sets both to -1, which is also the state
  // for no hovered cell. Leaving the grid thus counts as a change and removes the outline.
  CellAt(x, y, column, row);
  if (column == m_iHoverColumn && row == m_iHoverRow) return;
  m_iHoverColumn = column;
  m_iHoverRow = row;
  Redraw();
}

std::string CMyEvalResultCtrl::HoverText() const {
  if (m_iHoverColumn < 0 || m_iHoverRow < 0) return {};
  const EVAL_CELL_INFO& cell = Cell(m_iHoverColumn, m_iHoverRow);
  if (!cell.filled) return "[unknown]";
  return FormatText("[S=%i,G=%i,D=%.0f%%,T=%.0fms (%.1fX)]", cell.sensitivity, cell.granularity, cell.pctDetected,
                    cell.timeMs, cell.timeFactor);
}

void CMyEvalResultCtrl::MakeFonts() {
  m_fontTitle.Create("Menlo", 11, 0);
  m_fontXLabel.Create("Menlo", 10, 0);
  m_fontYLabel.Create("Menlo", 10, 90);
  m_fontXNumbers.Create("Menlo", 9, 0);
  m_fontYNumbers.Create("Menlo", 9, 90);
  m_fontInfo.Create("Menlo", 9, 0);
  m_bFontsReady = true;
}

void CMyEvalResultCtrl::Draw(int width, int height) {
  // The fonts are made at the first drawing and kept for later ones.
  if (!m_bFontsReady) MakeFonts();
  m_iWidth = width;
  m_iHeight = height;
  const int w = width, h = height;
  m_dc.Rectangle(0, 0, w, h);

  // Texts in a font, black, without a background fill.
  auto drawText = [this](const std::string& text, CFont& font, double left, double top, double right, double bottom,
                         unsigned flags) {
    // The font handed back is a temporary copy: selecting it again releases it.
    CFont* old = m_dc.SelectFont(&font);
    m_dc.SetTextColor(kEvalBlack);
    tagHDC hdc;
    // Fetched after the font and colour are set, because DrawText is given only this hdc and not
    // the CDC.
    m_dc.GetAttributes(hdc);
    double rect[4] = {left, top, right, bottom};
    DrawText(text.c_str(), -1, rect, flags | DT_NO_BACKGROUND, hdc);
    m_dc.SelectFont(old);
  };
  drawText(m_title, m_fontTitle, 0, 10, w, h, DT_CENTER_H);
  drawText(m_xLabel, m_fontXLabel, 0, h - 35, w, h, DT_CENTER_H);
  double labelWidth = 0, labelHeight = 0;
  MeasureText(m_yLabel, m_fontYLabel.Font(), &labelWidth, &labelHeight);
  drawText(m_yLabel, m_fontYLabel, 20, labelWidth, w, h, DT_CENTER_V);

  for (int r = 0; r < kRows; ++r) {
    for (int c = 0; c < kColumns; ++c) {
      const EVAL_CELL_INFO& cell = Cell(c, r);
      CBrush brush;
      // Any mode other than kModeTimeFactor shows the detection colours.
      brush.CreateSolid(m_iMode == kModeTimeFactor ? cell.timeFactorColor : cell.detectionColor);
      CBrush* old = m_dc.SelectBrush(&brush);
      const int x = kLeft + kCellPitch * c, y = kTop + kCellPitch * r;
      // One pixel more than the pitch, so neighbours share their border line: the first cell runs
      // from 60 to 77 and the second starts at 76.
      m_dc.Rectangle(x, y, x + 17, y + 17);
      // The brush lives for one pass of the loop only, so the previous one is selected again
      // before it goes.
      m_dc.SelectBrush(old);
    }
  }

  for (int c = 0; c < kColumns; c += 2) {
    const std::string text = FormatText("%i", 5 * c);
    drawText(text, m_fontXNumbers, kLeft + kCellPitch * c, h - 47, kLeft + kCellPitch * c, h - 47, 0);
  }
  for (int i = 0; i < kRows; i += 2) {
    const std::string text = FormatText("%i", 5 * i);
    // i counts upwards from the bottom, against the row index: the number 5i belongs to row 20 -
    // i. For i = 4 that is 20, the granularity of row 16.
    drawText(text, m_fontYNumbers, 46, h - 50 - kCellPitch * i, 46, h - 50 - kCellPitch * i, 0);
  }

  // Drawn after all cells, as a neighbour drawn later would cover the shared border of the
  // outline.
  if (m_iHoverColumn >= 0 && m_iHoverRow >= 0) {
    CPen pen;
    pen.Create(PEN_STYLE_SOLID, kEvalHoverPen, 1);
    CPen* oldPen = m_dc.SelectPen(&pen);
    // Without a fill the cell's colour stays visible inside the outline. The setting is undone
    // below because m_dc is kept for the next drawing.
    m_dc.SetNoFill(true);
    const int x = kLeft + kCellPitch * m_iHoverColumn, y = kTop + kCellPitch * m_iHoverRow;
    m_dc.Rectangle(x, y, x + 17, y + 17);
    m_dc.SetNoFill(false);
    m_dc.SelectPen(oldPen);
    drawText(HoverText(), m_fontInfo, 0, h - 15, w, h, DT_CENTER_H);
  }
}
