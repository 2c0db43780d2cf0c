// The light-curve plot control.
#include "lightcurve/lightcurve_ctrl.h"

#include <cmath>
#include <limits>

#include "core/message_box.h"
#include "lightcurve/compute_phase.h"
#include "lightcurve/photometry_set.h"
#include "ui/cdc_text.h"
#include "ui/res_image.h"

namespace {

constexpr const char* kLcFontName = "Menlo";
constexpr double kLcLabelFontSize = 11.0;
constexpr double kLcCaptionFontSize = 13.0;
constexpr int kLcSymbolCell = 32;
constexpr uint32_t kLcBlack = 0xFF000000;
constexpr uint32_t kLcWhite = 0xFFFFFFFF;
constexpr uint32_t kLcRed = 0xFF0000FF;

// Fractional part with the sign kept, then folded into the first half of a split plot.
double FoldSplit(double x, bool split, bool* secondHalf) {
  if (secondHalf != nullptr) *secondHalf = false;
  if (split && x >= 0.5) {
    x = std::fmod(x, 0.5);
    if (secondHalf != nullptr) *secondHalf = true;
  }
  return x;
}

}  // namespace

// Selecting an object into the CDC hands back the previous values as a new object the caller owns;
// the control never restores them, so it frees them at once.
CLightcurveCtrl::CLightcurveCtrl() { m_context.dc = &m_dc; }

CLightcurveCtrl::~CLightcurveCtrl() { ReleaseData(); }

void CLightcurveCtrl::Redraw() {
  if (m_view != nullptr) m_view->RedrawView();
}

bool CLightcurveCtrl::SaveToPng(const std::string& path) { return m_view != nullptr && m_view->SaveViewToPng(path); }

void CLightcurveCtrl::ClearPoints() {
  m_points.clear();
  m_modelPoints.clear();
}

void CLightcurveCtrl::ReleaseData() {
  ReleaseResources();
  ClearPoints();
  m_legend.clear();
}

void CLightcurveCtrl::SetModelCurve(const LcPointList* model) {
  m_modelPoints.clear();
  if (model == nullptr) return;
  for (const LC_POINT& p : *model) {
    LC_POINT copy = p;
    copy.selected = 0;
    m_modelPoints.push_back(std::move(copy));
  }
}

void CLightcurveCtrl::AddEntry(PHOTOMETRY_SET* set, int32_t curveKey, int32_t setNumber, double firstJd, double lastJd) {
  m_legend.push_back({set, curveKey, setNumber, firstJd, lastJd});
}

void CLightcurveCtrl::SetStyle(uint32_t style, bool apply) {
  m_context.style = style;
  if (apply) {
    ReleaseResources();
    Redraw();
  }
}

double CLightcurveCtrl::GetPhase(double time) const {
  if (!(m_dPeriod > 0.0)) return 0.0;
  return ComputePhase(time, m_dEpoch, m_dPeriod, m_dShiftTime);
}

const LC_POINT* CLightcurveCtrl::FindNearestPoint(double time) const {
  const LC_POINT* nearest = nullptr;
  double best = std::numeric_limits<double>::infinity();
  for (const LC_POINT& p : m_points) {
    const double d = std::fabs(p.time - time);
    if (nearest == nullptr || d < best) {
      nearest = &p;
      best = d;
    }
  }
  return nearest;
}

double CLightcurveCtrl::TransformX(double time, bool* secondHalf) const {
  if (secondHalf != nullptr) *secondHalf = false;
  switch (m_context.plotType) {
    case 0:
      return time;
    case 1:
      return GetPhase(time);
    case 2:
      return FoldSplit(GetPhase(time), true, secondHalf);
    default:
      return 0.0;
  }
}

void CLightcurveCtrl::DataToView(double x, double y, double* column, double* row) const {
  const double low = m_dYMin;
  const double high = m_dYMax;
  const bool invert = m_bPeriodogram ? false : m_bInvertMag;
  const double span = m_dXMax - m_dXMin;
  *column = span > 0 ? m_iXPixelMin + (m_iXPixelMax - m_iXPixelMin) * (x - m_dXMin) / span : m_iXPixelMin;
  double u = 0.0;
  if (high - low >= 0) {
    u = (y - low) / (high - low);
    if (!invert) u = 1.0 - u;
  }
  *row = m_iYPixelTop + (m_iYPixelBottom - m_iYPixelTop) * u;
}

void CLightcurveCtrl::ViewToData(double column, double row, double* x, double* y) const {
  const bool invert = m_bPeriodogram ? false : m_bInvertMag;
  *x = m_dXMin + (column - m_iXPixelMin) / (m_iXPixelMax - m_iXPixelMin) * (m_dXMax - m_dXMin);
  const double v = (row - m_iYPixelTop) / (m_iYPixelBottom - m_iYPixelTop);
  *y = m_dYMin + (m_dYMax - m_dYMin) * (invert ? v : 1.0 - v);
}

void CLightcurveCtrl::CreateResources() {
  m_borderPen.Create(100, kLcBlack, 1);
  m_framePen.Create(100, kLcBlack, 2);
  m_maskPen.Create(100, kLcWhite, 1);
  m_blackPen.Create(100, kLcBlack, 1);
  m_redPen.Create(100, kLcRed, 1);
  m_backgroundBrush.CreateSolid(kLcWhite);
  m_hollowBrush.CreateHollow();
  m_blackBrush.CreateSolid(kLcBlack);
  m_redBrush.CreateSolid(kLcRed);
  // The model curve is red in the plain style, black otherwise.
  const uint32_t curve = m_context.style == 2 ? kLcRed : kLcBlack;
  m_curvePen.Create(100, curve, 1);
  m_curveBrush.CreateSolid(curve);
  m_labelFont.Create(kLcFontName, kLcLabelFontSize, 0);
  m_captionFont.Create(kLcFontName, kLcCaptionFontSize, 0);
  m_verticalCaptionFont.Create(kLcFontName, kLcCaptionFontSize, 90);
  // A sheet that fails stays empty and is tried again at the next creation; drawing goes on.
  if (m_classicSymbols.IsEmpty() && !m_classicSymbols.Load("symbols1", 64, kLcSymbolCell, kLcSymbolCell)) {
    MessageBox("Error", "Failed to load symbols1.png", MessageBoxStyle::kCritical);
  }
  if (m_outlinedSymbols.IsEmpty() && !m_outlinedSymbols.Load("symbols2", 32, kLcSymbolCell, kLcSymbolCell)) {
    MessageBox("Error", "Failed to load symbols2.png", MessageBoxStyle::kCritical);
  }
  m_bResourcesCreated = true;
}

void CLightcurveCtrl::UpdateLayout() {
  double w = 0, h = 0;
  MeasureText("99999.00", m_labelFont.Font(), &w, &h);
  m_iLabelHeight = static_cast<int>(h);
  const int labelWidth = static_cast<int>(w);
  double cw = 0, ch = 0;
  MeasureText("test", m_captionFont.Font(), &cw, &ch);
  const int caption = static_cast<int>(ch);
  m_context.plotLeft = caption + labelWidth + 20;
  m_context.plotRight = m_context.viewWidth - 40;
  m_context.plotTop = 40;
  double nw = 0, nh = 0;
  if (!m_notes.empty()) MeasureText(m_notes, m_labelFont.Font(), &nw, &nh);
  const int notes = static_cast<int>(nh);
  m_context.plotBottom = m_context.viewHeight - (notes == 0 ? 25 : 45) - caption - notes - m_iLabelHeight;
  m_iXPixelMin = m_context.plotLeft;
  m_iXPixelMax = m_context.plotRight;
  m_iYPixelTop = m_context.plotTop;
  m_iYPixelBottom = m_context.plotBottom - m_iLabelHeight / 2 - 10;
}

void CLightcurveCtrl::OnPaint() {
  m_context.viewWidth = m_view != nullptr ? m_view->ViewWidth() : 0;
  m_context.viewHeight = m_view != nullptr ? m_view->ViewHeight() : 0;
  if (!m_bResourcesCreated) CreateResources();
  m_dc.ClearPath();
  UpdateLayout();
  const int width = m_context.viewWidth;
  const int height = m_context.viewHeight;
  delete m_dc.SelectBrush(&m_backgroundBrush);
  delete m_dc.SelectPen(&m_borderPen);
  m_dc.Rectangle(0, 0, width, height);
  if (!m_bPeriodogram && m_bShowErrors && m_context.plotType != 2) DrawPoints(1);
  DrawPoints(0);
  DrawModelCurve();
  // Everything outside the plot rectangle is covered again.
  delete m_dc.SelectPen(&m_maskPen);
  delete m_dc.SelectBrush(&m_backgroundBrush);
  m_dc.Rectangle(0, 0, width, m_context.plotTop);
  m_dc.Rectangle(0, 0, m_context.plotLeft, height);
  m_dc.Rectangle(0, m_context.plotBottom, width, height);
  m_dc.Rectangle(m_context.plotRight, 0, width, height);
  delete m_dc.SelectBrush(&m_hollowBrush);
  delete m_dc.SelectPen(&m_borderPen);
  m_dc.Rectangle(0, 0, width, height);
  delete m_dc.SelectPen(&m_framePen);
  m_dc.MoveTo(m_context.plotLeft, m_context.plotBottom);
  m_dc.LineTo(m_context.plotRight, m_context.plotBottom);
  m_dc.MoveTo(m_context.plotLeft, m_context.plotTop);
  m_dc.LineTo(m_context.plotRight, m_context.plotTop);
  m_dc.MoveTo(m_context.plotLeft, m_context.plotTop);
  m_dc.LineTo(m_context.plotLeft, m_context.plotBottom);
  m_dc.MoveTo(m_context.plotRight, m_context.plotTop);
  m_dc.LineTo(m_context.plotRight, m_context.plotBottom);
  m_dc.ClearPath();
  DrawCaptions();
}

bool CLightcurveCtrl::PixelInsidePlot(double x, double y, int* column, int* row) const {
  double c = 0, r = 0;
  DataToView(x, y, &c, &r);
  *column = static_cast<int>(c);
  *row = static_cast<int>(r) + m_iLabelHeight / 2;
  return *column >= m_context.plotLeft + 2 && *column <= m_context.plotRight - 2 && *row >= m_context.plotTop + 2 &&
         *row <= m_context.plotBottom - 2;
}

void CLightcurveCtrl::DrawPoints(int pass) {
  const int code = m_iSymbolSizeCode;
  const int size = code >= 2 && code <= 6 ? 2 * code + 1 : 3;
  delete m_dc.SelectBrush(&m_blackBrush);
  delete m_dc.SelectPen(&m_blackPen);
  m_dc.ClearPath();
  bool previous = false;
  for (const LC_POINT& p : m_points) {
    bool secondHalf = false;
    const double x = TransformX(p.time, &secondHalf);
    int c = 0, r = 0;
    if (!PixelInsidePlot(x, p.magnitude, &c, &r)) continue;
    if (m_bPeriodogram && pass == 0) {
      if (previous) {
        m_dc.PathLineTo(c, r);
      } else {
        m_dc.PathMoveTo(c, r);
      }
      previous = true;
      if (m_points.size() > 800) continue;
    }
    if (pass == 1) {
      DrawErrorBar(p, c);
    } else {
      DrawSymbol(c, r, secondHalf, p.selected != 0, p.curveKey, size);
    }
  }
  if (m_bPeriodogram && pass == 0) {
    delete m_dc.SelectPen(&m_blackPen);
    m_dc.StrokePath();
  }
  m_dc.ClearPath();
}

void CLightcurveCtrl::DrawErrorBar(const LC_POINT& p, int column) {
  double c = 0, row1 = 0, row2 = 0;
  DataToView(0, p.magnitude - p.magError / 2, &c, &row1);
  DataToView(0, p.magnitude + p.magError / 2, &c, &row2);
  const int r1 = static_cast<int>(row1);
  const int r2 = static_cast<int>(row2);
  int upper = m_bInvertMag ? r1 : r2;
  int lower = m_bInvertMag ? r2 : r1;
  if (upper < m_context.plotTop) upper = m_context.plotTop;
  if (lower > m_context.plotBottom) lower = m_context.plotBottom;
  const int half = m_iLabelHeight / 2;
  delete m_dc.SelectPen(&m_blackPen);
  m_dc.MoveTo(column, upper + half);
  m_dc.LineTo(column, lower + half);
  m_dc.ClearPath();
}

void CLightcurveCtrl::DrawSymbol(int column, int row, bool secondHalf, bool selected, int32_t curveKey, int size) {
  if (m_bPeriodogram) {
    delete m_dc.SelectBrush(&m_blackBrush);
    m_dc.Rectangle(column - size / 2, row - size / 2, column + size / 2 + 1, row + size / 2 + 1);
    return;
  }
  // The symbol of a set is its legend row's number; second-half points of a split plot and the
  // classic style use the filled sheet, the outlined style the outlined one.
  int symbol = 1;
  for (size_t i = 0; i < m_legend.size(); ++i) {
    if (m_legend[i].curveKey == curveKey) symbol = static_cast<int>(i) + 1;
  }
  const bool outlined = m_context.plotType == 2 && m_context.splitHalves ? !secondHalf : m_context.style == 1;
  const PlotSymbolSet& sheet = outlined ? m_outlinedSymbols : m_classicSymbols;
  int w = 0, h = 0;
  if (const RES_IMAGE* sprite = sheet.GetSprite(symbol, true, size, &w, &h)) {
    DrawResImage(*sprite, column - w / 2, row - h / 2);
  } else {
    // Without the sheet the point is still shown, as a small square.
    delete m_dc.SelectBrush(&m_blackBrush);
    m_dc.Rectangle(column - size / 2, row - size / 2, column + size / 2 + 1, row + size / 2 + 1);
  }
  if (selected) {
    delete m_dc.SelectBrush(&m_hollowBrush);
    delete m_dc.SelectPen(&m_redPen);
    m_dc.Ellipse(column - size, row - size, column + size, row + size);
    delete m_dc.SelectPen(&m_blackPen);
  }
}

void CLightcurveCtrl::DrawModelCurve() {
  delete m_dc.SelectBrush(&m_curveBrush);
  delete m_dc.SelectPen(&m_curvePen);
  const bool split = m_context.plotType == 2;
  bool previousDrawn = false;
  int previousColumn = 0, previousRow = 0;
  for (const LC_POINT& p : m_modelPoints) {
    bool secondHalf = false;
    double x = std::fmod(p.time - m_dShift + 2.0, 1.0);
    x = FoldSplit(x, split, &secondHalf);
    int c = 0, r = 0;
    if (!PixelInsidePlot(x, p.magnitude, &c, &r)) {
      previousDrawn = false;
      continue;
    }
    m_dc.Rectangle(c - 1, r - 1, c + 1, r + 1);
    if (previousDrawn && previousColumn < c) {
      if (split && m_context.splitHalves) {
        delete m_dc.SelectPen(secondHalf ? &m_redPen : &m_blackPen);
        delete m_dc.SelectBrush(secondHalf ? &m_redBrush : &m_blackBrush);
      }
      m_dc.MoveTo(previousColumn, previousRow);
      m_dc.LineTo(c, r);
      m_dc.ClearPath();
    }
    previousDrawn = true;
    previousColumn = c;
    previousRow = r;
  }
  delete m_dc.SelectPen(&m_blackPen);
  delete m_dc.SelectBrush(&m_blackBrush);
}

void CLightcurveCtrl::DrawCaptions() {
  tagHDC hdc;
  m_dc.SetTextColor(kLcBlack);
  delete m_dc.SelectFont(&m_captionFont);
  m_dc.GetAttributes(hdc);
  double w = 0, h = 0;
  MeasureText(m_title, m_captionFont.Font(), &w, &h);
  TextOut((m_context.viewWidth - static_cast<int>(w)) / 2, 10, m_title.c_str(), -1, hdc);
  MeasureText(m_xAxisTitle, m_captionFont.Font(), &w, &h);
  TextOut((m_context.plotLeft + m_context.plotRight - static_cast<int>(w)) / 2,
          m_context.plotBottom + m_iLabelHeight + 5, m_xAxisTitle.c_str(), -1, hdc);
  delete m_dc.SelectFont(&m_labelFont);
  m_dc.GetAttributes(hdc);
  if (!m_notes.empty()) TextOut(m_context.plotLeft, m_context.plotBottom + m_iLabelHeight + 25, m_notes.c_str(), -1, hdc);
  TextOut(5, m_context.plotTop - 20, m_yAxisTitle.c_str(), -1, hdc);
}
