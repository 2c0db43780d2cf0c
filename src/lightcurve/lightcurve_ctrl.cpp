// The light-curve plot control.
#include "lightcurve/lightcurve_ctrl.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

#include "core/format_text.h"
#include "core/message_box.h"
#include "core/time_utils.h"
#include "lightcurve/compute_phase.h"
#include "lightcurve/lc_graph_settings.h"
#include "lightcurve/lc_settings_magnitude.h"
#include "lightcurve/lightcurve_dlg.h"
#include "lightcurve/lightcurve_legend_settings.h"
#include "lightcurve/photo_measurements_dlg.h"
#include "lightcurve/photometry_dlg.h"
#include "orbits/session_planner_dlg.h"
#include "lightcurve/photometry_set.h"
#include "ui/cdc_text.h"
#include "ui/res_image.h"

namespace {

// Draws the light curve or periodogram and turns mouse input into selections, offsets, deletions
// and session markers. OnPaint drives the drawing: it creates missing resources, UpdateLayout sets
// the plot rectangle and time ticks, ComputeYTicks sets the shown value range, and then data, a
// white mask, the frame and the boxes follow in that order. DataToView and ViewToData hold the
// mapping that drawing and mouse code share, so both depend on the limits and pixel spans of the
// last layout. Settings come from the light-curve window, or are defaults while there is none.
constexpr const char* kLcFontName = "Menlo";
constexpr int kLcSymbolCell = 32;
constexpr uint32_t kLcBlack = 0xFF000000;
constexpr uint32_t kLcWhite = 0xFFFFFFFF;
constexpr uint32_t kLcRed = 0xFF0000FF;
constexpr uint32_t kLcSelectionRed = 0xFF0000F0;  // (240, 0, 0)
// The colours of the sprite symbols' slots 0..8 (red lowest).
constexpr uint32_t kLcSymbolColors[9] = {0xFF000080, 0xFF008000, 0xFF800000, 0xFF800080, 0xFF808000,
                                         0xFF808080, 0xFF0000FF, 0xFFFF0000, 0xFF000000};
constexpr const char* kLcReadoutUnits[6] = {"sec", "min", "hrs", "days", "wks", "yrs"};

// Fractional part with the sign kept, then folded into the first half of a split plot.
double FoldSplit(double x, bool split, bool* secondHalf) {
  if (secondHalf != nullptr) *secondHalf = false;
  // The caller passes a phase already reduced to one turn. 0.7 becomes 0.2 with secondHalf set,
  // 0.5 becomes 0 of the second half, and values below 0.5 pass unchanged.
  if (split && x >= 0.5) {
    x = std::fmod(x, 0.5);
    if (secondHalf != nullptr) *secondHalf = true;
  }
  return x;
}

// A label value printed with one of the owners' formats (each takes one double).
std::string FormatLabelValue(const std::string& format, double value) {
  char text[512];
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
  // The format must consume exactly one double. Longer results are cut at 511 characters and still
  // terminated.
  std::snprintf(text, sizeof text, format.c_str(), value);
#pragma GCC diagnostic pop
  return text;
}

// Zero and negative values have no logarithm and land where the value 10 would, since log10(10) is
// 1.
double LogOrOne(double v) { return v > 0 ? std::log10(v) : 1.0; }

// A mapped coordinate as a whole pixel, truncated; far off-view and non-numbers land off the view.
int ToPixel(double v) { return std::isfinite(v) ? static_cast<int>(std::clamp(v, -1e8, 1e8)) : -100000000; }

}  // namespace

// The context carries the device context to the boxes, so the pointer has to be set before any of
// them draws.
CLightcurveCtrl::CLightcurveCtrl() { m_context.dc = &m_dc; }

CLightcurveCtrl::~CLightcurveCtrl() { ReleaseData(); }

void CLightcurveCtrl::GetObjectLabel(const LC_GRAPH_SETTINGS& graph, std::string* text) const {
  // The length is bounded by the array, so a title that fills the whole field without a NUL is not
  // read past its end.
  if (graph.nTitleMode == 1) {
    *text = LcBoundedText(std::string(graph.szTitle, strnlen(graph.szTitle, sizeof graph.szTitle)), 512);
    return;
  }
  // Title modes other than 0 and 1 leave the caller's text as it was.
  if (graph.nTitleMode != 0) return;
  CLightcurveDlg* dlg = Dlg();
  CPhotometryDlg* photometry = m_host != nullptr ? m_host->GetDlgPhotometry() : nullptr;
  std::string label;
  if (dlg == nullptr || photometry == nullptr || !photometry->GetObjectLabel(dlg->GetPhotometryParam(), &label) ||
      label.empty()) {
    label = "<Unnamed object>";
  }
  *text = label;
}

CLightcurveDlg* CLightcurveCtrl::Dlg() const { return m_host != nullptr ? m_host->GetDlgLightcurve() : nullptr; }

// Returns a reference to the window's live record, so a change made there shows at the next paint
// without a copy here. The defaults are static so that the reference stays valid when there is no
// window.
const LC_GRAPH_SETTINGS& CLightcurveCtrl::GraphSettings() const {
  static const LC_GRAPH_SETTINGS kDefaults;
  const CLightcurveDlg* dlg = Dlg();
  return dlg != nullptr ? dlg->GetGraphSettings() : kDefaults;
}

const LC_SETTINGS_MAGNITUDE& CLightcurveCtrl::MagnitudeSettings() const {
  static const LC_SETTINGS_MAGNITUDE kDefaults;
  const CLightcurveDlg* dlg = Dlg();
  return dlg != nullptr ? dlg->GetMagnitudeSettings() : kDefaults;
}

const SETTINGS_LIGHTCURVE_LEGEND& CLightcurveCtrl::LegendSettings() const {
  static const SETTINGS_LIGHTCURVE_LEGEND kDefaults;
  const CLightcurveDlg* dlg = Dlg();
  return dlg != nullptr ? dlg->GetLegendSettings() : kDefaults;
}

void CLightcurveCtrl::Redraw() {
  if (m_view != nullptr) m_view->RedrawView();
}

void CLightcurveCtrl::ReleaseResources() {
  // The flag makes a second call harmless. Clearing it below is what makes the next OnPaint run
  // CreateResources again, which is how new font sizes and colours reach the pens and fonts.
  if (!m_bResourcesCreated) return;
  m_legendBox.ReleaseResources();
  m_titleBox.ReleaseResources();
  m_notesBox.ReleaseResources();
  m_bResourcesCreated = false;
}

bool CLightcurveCtrl::SaveToPng(const std::string& path) { return m_view != nullptr && m_view->SaveViewToPng(path); }

void CLightcurveCtrl::ClearPoints() {
  m_points.clear();
  m_modelPoints.clear();
}

void CLightcurveCtrl::ReleaseData() {
  ReleaseResources();
  ClearPoints();
  m_legendBox.ClearEntries();
}

void CLightcurveCtrl::SetModelCurve(const LcPointList* model) {
  m_modelPoints.clear();
  if (model == nullptr) return;
  // The points are copied, so the caller may drop its list afterwards; the entries and sets they
  // point to remain the owners'.
  for (const LC_POINT& p : *model) {
    LC_POINT copy = p;
    copy.selected = 0;
    m_modelPoints.push_back(std::move(copy));
  }
}

void CLightcurveCtrl::AddEntry(PHOTOMETRY_SET* set, int32_t curveKey, int32_t setNumber, double firstJd, double lastJd) {
  m_legendBox.AddEntry(set, curveKey, setNumber, firstJd, lastJd);
}

void CLightcurveCtrl::SetStyle(uint32_t style, bool apply) {
  m_context.style = style;
  // The default curve colour depends on the style, so the resources must be rebuilt for it to take
  // effect. Without `apply`, existing pens stay until something else releases them.
  if (apply) {
    ReleaseResources();
    Redraw();
  }
}

double CLightcurveCtrl::GetPhase(double time) const {
  // Without a period every time is at phase 0 (the rule would divide by zero).
  if (m_dPeriod == 0.0 || !std::isfinite(m_dPeriod)) return 0.0;
  return ComputePhase(time, m_dEpoch, m_dPeriod, m_dShiftTime);
}

// Returns a pointer into m_points, valid until that list changes, or null for an empty list. Of
// two points equally near, the earlier in the list wins.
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

// Gives the axis coordinate of a time: the time itself in a raw plot, its phase in a phased plot,
// and the phase folded to the first half in a split plot. Drawing, selection and markers all go
// through it, so they agree on where a time lies.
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

// Maps data to the view, where rows grow downwards. With an inverted axis from 10 to 12, magnitude
// 10.5 lies a quarter of the way down (u = 0.25); without inversion it lies at 0.75. A periodogram
// uses the plain data limits and is not inverted.
void CLightcurveCtrl::DataToView(double x, double y, double* column, double* row) const {
  const double low = m_bPeriodogram ? m_dYMin : m_dYShownMin;
  const double high = m_bPeriodogram ? m_dYMax : m_dYShownMax;
  const bool invert = m_bPeriodogram ? false : m_bInvertMag;
  double x0 = m_dXMin, x1 = m_dXMax;
  // On a log axis the limits are converted along with the value, so the fraction is taken between
  // logarithms: 100 on an axis from 10 to 1000 falls in the middle.
  if (m_bLogX) {
    x = LogOrOne(x);
    x0 = LogOrOne(x0);
    x1 = LogOrOne(x1);
  }
  const double span = x1 - x0;
  *column = span > 0 ? m_iXPixelMin + (m_iXPixelMax - m_iXPixelMin) * (x - x0) / span : m_iXPixelMin;
  // An empty range (the empty plot's 0 to 0) maps every value to one row.
  double u = 0.0;
  if (high - low > 0) {
    u = (y - low) / (high - low);
    if (!invert) u = 1.0 - u;
  } else if (high - low == 0 && !invert) {
    u = 1.0;
  }
  *row = m_iYPixelTop + (m_iYPixelBottom - m_iYPixelTop) * u;
}

// The reverse of DataToView; the choice of limits, inversion and log scale must stay the same in
// both. A plot rectangle without width or height gives the start of the axis instead of dividing
// by zero.
void CLightcurveCtrl::ViewToData(double column, double row, double* x, double* y) const {
  const double low = m_bPeriodogram ? m_dYMin : m_dYShownMin;
  const double high = m_bPeriodogram ? m_dYMax : m_dYShownMax;
  const bool invert = m_bPeriodogram ? false : m_bInvertMag;
  const double x0 = m_bLogX ? LogOrOne(m_dXMin) : m_dXMin;
  const double x1 = m_bLogX ? LogOrOne(m_dXMax) : m_dXMax;
  const int columns = m_iXPixelMax - m_iXPixelMin;
  const int rows = m_iYPixelBottom - m_iYPixelTop;
  *x = columns != 0 ? x0 + (column - m_iXPixelMin) / columns * (x1 - x0) : x0;
  // The interpolation above ran on logarithms, so the result is raised back to a data value.
  if (m_bLogX) *x = std::pow(10.0, *x);
  const double v = rows != 0 ? (row - m_iYPixelTop) / rows : 0.0;
  *y = low + (high - low) * (invert ? v : 1.0 - v);
}

// A measuring function set from outside takes precedence over the text engine, and the layout then
// follows its sizes.
void CLightcurveCtrl::MeasureIn(const CFont& font, const std::string& text, double* width, double* height) const {
  if (m_measure) {
    m_measure(font, text, width, height);
  } else {
    MeasureText(text, font.Font(), width, height);
  }
}

void CLightcurveCtrl::DrawTextIn(const CFont& font, const std::string& text, int left, int top, int right, int bottom,
                                 unsigned flags) {
  CFont* previous = m_dc.SelectFont(const_cast<CFont*>(&font));
  const uint32_t color = m_dc.SetTextColor(kLcBlack);
  // The attributes are read after the font and colour are selected, because DrawText works from
  // this structure.
  tagHDC hdc;
  m_dc.GetAttributes(hdc);
  double rect[4];
  SetRect(rect, left, top, right, bottom);
  DrawText(text.c_str(), -1, rect, flags | DT_NO_BACKGROUND, hdc);
  m_dc.SetTextColor(color);
  m_dc.SelectFont(previous);
}

void CLightcurveCtrl::CreateResources() {
  const LC_GRAPH_SETTINGS& graph = GraphSettings();
  m_borderPen.Create(100, kLcBlack, 1);
  m_backgroundBrush.CreateSolid(kLcWhite);
  m_hollowBrush.CreateHollow();
  m_framePen.Create(100, kLcBlack, 2);
  m_titleBox.CreateResources(graph);
  m_labelFont.Create(kLcFontName, static_cast<double>(graph.nSizeMarkLabel), 0);
  m_captionFont.Create(kLcFontName, static_cast<double>(graph.nSizeAxisLabel), 0);
  m_verticalCaptionFont.Create(kLcFontName, static_cast<double>(graph.nSizeAxisLabel), 90);
  m_notesBox.CreateResources(graph);
  m_legendBox.CreateResources(graph);
  // The model curve: red when asked, and by default in the plain style; black otherwise.
  const bool red = graph.nColorCurve == 2 || (graph.nColorCurve == 0 && m_context.style == 2);
  const uint32_t curve = red ? kLcRed : kLcBlack;
  m_curvePen.Create(100, curve, 1);
  m_curveBrush.CreateSolid(curve);
  m_ringPen.Create(100, kLcSelectionRed, 1);
  m_selectionPen.Create(100, kLcSelectionRed, 1);
  m_markerBrush.CreateSolid(kLcBlack);
  m_markerSelectedBrush.CreateSolid(kLcRed);
  m_blackBrush.CreateSolid(kLcBlack);
  m_blackPen.Create(100, kLcBlack, 1);
  m_redBrush.CreateSolid(kLcRed);
  m_redPen.Create(100, kLcRed, 1);
  for (int i = 0; i < 9; ++i) m_symbolPens[i].Create(100, kLcSymbolColors[i], 1);
  m_groupPens.Create();
  m_maskPen.Create(100, kLcWhite, 1);
  m_axisPen.Create(100, kLcBlack, 1);
  // The layout measures text, so it has to come after the fonts and the boxes' own resources have
  // been created.
  UpdateLayout();
  // A sheet that fails stays empty and is tried again at the next creation; drawing goes on.
  if (m_classicSymbols.IsEmpty() && !m_classicSymbols.Load("symbols1", 64, kLcSymbolCell, kLcSymbolCell)) {
    MessageBox("Error", "Failed to load symbols1.png", MessageBoxStyle::kCritical);
  }
  if (m_outlinedSymbols.IsEmpty() && !m_outlinedSymbols.Load("symbols2", 32, kLcSymbolCell, kLcSymbolCell)) {
    MessageBox("Error", "Failed to load symbols2.png", MessageBoxStyle::kCritical);
  }
  // Set even if a symbol sheet failed to load; otherwise the error message would return with each
  // paint.
  m_bResourcesCreated = true;
}

void CLightcurveCtrl::MeasureYLabels(double* width, double* height) const {
  double w = 0, h = 0;
  // A wide sample value gives the label height, which does not depend on the final labels; the
  // width is measured below from the two end labels.
  MeasureIn(m_labelFont, FormatLabelValue(m_yLabelFormat, 99999.0), &w, &h);
  *height = h;
  const int H = static_cast<int>(h);
  // Labels are set two label heights apart. A plot 420 pixels high with labels of 14 and ticks of
  // 10 gives (420 - 14 - 10) / 28 = 14 steps and so 15 labels. A height of zero would divide by
  // zero and gives no steps.
  int n = H > 0 ? (m_context.plotBottom - m_context.plotTop - H - m_iXTickLength) / (2 * H) : 0;
  n = std::max(n, 0);
  int c = n + 1;
  // The same case as in ComputeYTicks: with centred labels and an odd number of steps there is one
  // label fewer, so that one falls on the middle.
  if (!m_bPeriodogram && n % 2 == 1 && m_bCenterZero) c = n;
  const double mid = m_bPeriodogram ? (m_dYMax + m_dYMin) / 2 : (m_dYShownMax + m_dYShownMin) / 2;
  // The step and shown range are those stored by an earlier ComputeYTicks, since OnPaint runs the
  // layout first. The halving is an integer division: 15 labels reach 7 steps to either side of
  // the middle.
  double lo = mid - (c / 2) * m_dYTickStep;
  double hi = mid + (c / 2) * m_dYTickStep;
  // Centred labels show distances from the middle, so the ends to measure are, for example, -0.7
  // and +0.7 rather than 10.3 and 11.7.
  if (m_bCenterZero && !m_bPeriodogram) {
    const double centre = (lo + hi) / 2;
    lo -= centre;
    hi -= centre;
  }
  double wl = 0, wh = 0, ignored = 0;
  MeasureIn(m_labelFont, FormatLabelValue(m_yLabelFormat, lo), &wl, &ignored);
  MeasureIn(m_labelFont, FormatLabelValue(m_yLabelFormat, hi), &wh, &ignored);
  *width = std::max(wl, wh);
}

// Sets the margins from measured text and then lets the boxes place themselves inside them. The
// label sizes must be known before the rectangle, and the rectangle before the boxes and the time
// ticks.
void CLightcurveCtrl::UpdateLayout() {
  const LC_GRAPH_SETTINGS& graph = GraphSettings();
  double w = 0, h = 0;
  MeasureYLabels(&w, &h);
  m_iLabelWidth = static_cast<int>(w);
  m_iLabelHeight = static_cast<int>(h);
  double cw = 0, ch = 0;
  MeasureCaption("test", &cw, &ch);
  const int caption = static_cast<int>(ch);
  // A plot rectangle the user has sized stays, once the first layout has made one.
  if (m_bLayoutPending || !m_plotArea.IsPinned()) {
    m_bLayoutPending = false;
    // From the view's edge inwards: the rotated caption, the value labels and 20 pixels of
    // spacing.
    m_context.plotLeft = caption + m_iLabelWidth + 20;
    m_context.plotRight = m_context.viewWidth - 40;
    double tw = 0, th = 0;
    m_titleBox.MeasureText("test", &tw, &th);
    m_context.plotTop = graph.bDisplayTitle != 0 ? static_cast<int>(th) + 20 : 40;
    double nw = 0, nh = 0;
    m_notesBox.Measure(graph, &nw, &nh);
    const int notes = static_cast<int>(nh);
    // A view 600 high with a caption of 15 and labels of 14 ends the plot at 600 - 25 - 15 - 14 =
    // 546 without notes, and at 600 - 45 - 15 - 30 - 14 = 496 with notes 30 high.
    m_context.plotBottom = m_context.viewHeight - (notes == 0 ? 25 : 45) - caption - notes - m_iLabelHeight;
  }
  if (graph.bDisplayLegend != 0 && !m_plotArea.IsPinned() && !m_bPeriodogram) {
    m_legendBox.UpdateSize(graph, LegendSettings());
  }
  m_iYTickLength = 10;
  m_iXTickLength = 10;
  m_legendBox.Layout();
  m_plotArea.Layout();
  m_titleBox.Layout(graph);
  m_notesBox.Layout(graph, MagnitudeSettings());
  // Comes last because it uses plotLeft, plotRight and the label font.
  ComputeXTicks();
}

// JD labels apply to the raw plot alone. The plot type is the window's, so without a window the
// mode is off.
bool CLightcurveCtrl::JdLabelMode() const {
  const CLightcurveDlg* dlg = Dlg();
  return dlg != nullptr && m_bJdLabels && dlg->GetPlotType() == 0 && !m_bPeriodogram;
}

// Returns -1 when there is no window or no curve; callers use the result as a number without
// testing for it.
double CLightcurveCtrl::EarliestCurveTime() const {
  CLightcurveDlg* dlg = Dlg();
  if (dlg == nullptr) return -1.0;
  const LC_POINT* earliest = dlg->GetPhotometryParam().leastTime;
  return earliest != nullptr ? earliest->time : -1.0;
}

void CLightcurveCtrl::ComputeXTicks() {
  const LC_GRAPH_SETTINGS& graph = GraphSettings();
  const bool jd = JdLabelMode();
  // A label scale of 0 counts as 1, since the axis code divides by the scale to get from labels
  // back to data.
  const double scale = m_dXLabelScale != 0 ? m_dXLabelScale : 1.0;
  const double measureScale = jd ? 1.0 : scale;
  // The conditional yields a temporary string, and binding it to a const reference keeps it alive
  // to the end of the function.
  const std::string& format = jd ? std::string("%.3f") : m_xLabelFormat;
  double w0 = 0, w1 = 0, ignored = 0;
  MeasureIn(m_labelFont, FormatLabelValue(format, (m_dXMin + m_dXLabelOffset) * measureScale), &w0, &ignored);
  MeasureIn(m_labelFont, FormatLabelValue(format, (m_dXMax + m_dXLabelOffset) * measureScale), &w1, &ignored);
  // At least 1, because the width is a divisor in the tick count below.
  m_iXLabelWidth = std::max(1, static_cast<int>(std::max(w0, w1)));
  const int wx = m_iXLabelWidth;
  // The pixel span does not depend on the ticks; it is set first so that the probe below maps
  // with this paint's plot rectangle.
  m_iXPixelMin = m_context.plotLeft + wx / 2;
  // Half a label is kept free at both ends, so that the first and last labels, centred on their
  // ticks, stay within the plot's width.
  m_iXPixelMax = m_context.plotRight - wx / 2;
  // At least the two ends are ticked.
  const int n = std::max(2, (m_context.plotRight - m_context.plotLeft - wx) / (2 * wx) + 1);
  // These are the automatic ticks: a plot 600 wide with labels of 50 gives (600 - 50) / 100 + 1 =
  // 6 ticks, a fifth of the range apart. As n is at least 2, the divisor is not zero.
  const double step = (m_dXMax - m_dXMin) / (n - 1);
  // A fixed interval of the window's plot type (the control's own while the window is closed).
  const CLightcurveDlg* dlg = Dlg();
  const int32_t plotType = dlg != nullptr ? dlg->GetPlotType() : m_context.plotType;
  // The raw plot has an interval in days and the phased plots one in phase, each with its own
  // switch.
  const bool fixedOn = plotType == 0 ? graph.bHorzFixedInterval != 0 : graph.bHorzFixedIntervalPhase != 0;
  const double interval = plotType == 0 ? graph.dHorzFixedInterval : graph.dHorzFixedIntervalPhase;
  double fixedCount = n;
  double fixedStep = step;
  if (fixedOn && interval > 0 && !m_bPeriodogram && !m_bLogX) {
    // Counts the ticks that fit from the axis start: a range of 2.3 with an interval of 0.5 gives
    // trunc(4.6) + 1 = 5 ticks, the last at 2.0. A log axis is left out because equal steps would
    // not be equally spaced on it.
    fixedCount = std::trunc((m_dXMax - m_dXMin) / interval) + 1;
    fixedStep = interval;
  }
  const double labelStep = fixedStep * scale;
  // The average gap of four probe ticks: labels wider than it would overlap.
  double v = (m_dXMin + m_dXLabelOffset) * scale;
  double gaps = 0;
  int previous = 0;
  for (int i = 0; i < 4; ++i, v += labelStep) {
    double column = 0, row = 0;
    // The label value is turned back into a data value before mapping; scale and offset affect the
    // text, not the position.
    DataToView(v / scale - m_dXLabelOffset, 0, &column, &row);
    const int c = ToPixel(column - wx / 2);
    if (i > 0) gaps += c - previous;
    previous = c;
  }
  const double averageGap = gaps / 3.0;
  // Falls back to the automatic ticks when the fixed ones would overlap or number 2001 or more, so
  // a tiny interval cannot make the paint loop run endlessly long.
  if (wx > averageGap || fixedCount >= 2001) {
    m_iXTickCount = n;
    m_dXLabelStep = step * scale;
  } else {
    m_iXTickCount = static_cast<int32_t>(fixedCount);
    m_dXLabelStep = labelStep;
  }
}

// Chooses the tick step, the tick count and the shown range, which is usually wider than the data.
// The automatic values come first; a fixed range, a fixed interval or both then replace parts of
// them. It needs the plot rectangle and label height from UpdateLayout.
void CLightcurveCtrl::ComputeYTicks() {
  const LC_GRAPH_SETTINGS& graph = GraphSettings();
  const bool centre = m_bCenterZero;
  const bool periodogram = m_bPeriodogram;
  const int H = m_iLabelHeight;
  const int avail = (m_context.plotBottom - m_context.plotTop) - H - m_iXTickLength;
  // A view too small for two labels still gets one step.
  const int n = std::max(1, H > 0 ? avail / (2 * H) : 1);
  double spacing = 2.0 * H;
  int count = n + 1;
  const double span = m_dYMax - m_dYMin;
  double step = span / n;
  // An odd number of steps would put the middle between two labels. With centred labels one label
  // is dropped, so that the middle gets the zero, and the spacing is widened to fill the height.
  if (centre && !periodogram && n % 2 == 1) {
    spacing = static_cast<double>(n + 1) / n * 2.0 * H;
    count = n;
  }
  const int k = count;
  double mid = (m_dYMax + m_dYMin) / 2;
  // The shown range reaches half a step beyond the end labels: data from 10 to 12 in 4 steps gives
  // a step of 0.5, 5 labels and a range of 11 - 1.25 to 11 + 1.25.
  m_dYShownMin = mid - step * k / 2.0;
  m_dYShownMax = mid + step * k / 2.0;
  const double interval = graph.dIntervalFixed;
  // The middle of a fixed range lies on a multiple of 0.05, unless the labels are centred.
  auto fixedHalf = [&] {
    // A middle of 11.23 becomes trunc(225.1) / 20 = 11.25. A data span of 0.1 or less keeps its
    // own middle, since the rounding could move it noticeably.
    if (!centre && span > 0.1) mid = std::trunc(mid * 20 + 0.5) / 20;
    // The fixed range gives way when it is under a quarter of the data's span: for a span of 2, a
    // range of 0.8 is used as it is, while for a span of 8 it grows to 2.
    return std::max(span / 4, graph.dRangeFixed) / 2;
  };
  if (graph.bFixedRange != 0) {
    if (graph.bFixedInterval != 0 && interval > 0 && !periodogram) {
      const double half = fixedHalf();
      const double lo = mid - half, hi = mid + half;
      // The number of whole intervals in the range, tested before it is converted to an integer.
      // If it is too large, the automatic step and range set above stay in force.
      const double m = std::trunc((hi - lo) / interval);
      // A fixed interval of 3000 ticks or more is ignored.
      if (m <= 2999) {
        step = interval;
        m_dYShownMin = lo;
        m_dYShownMax = hi;
        count = static_cast<int>(m);
        spacing = static_cast<double>(avail) / m;
      }
    } else if (graph.bFixedInterval == 0 && !periodogram) {
      const double half = fixedHalf();
      m_dYShownMin = mid - half;
      m_dYShownMax = mid + half;
      // An odd count gives one label on the middle and the same number on both sides. With a range
      // of 0.8 and 5 labels the step is 0.8 / 4 = 0.2, and the outer labels fall on the ends of
      // the range.
      if (count % 2 == 0) {
        count += 1;
        spacing = static_cast<double>(avail) / count;
      }
      step = (m_dYShownMax - m_dYShownMin) / (count - 1);
    }
  } else if (graph.bFixedInterval != 0 && interval > 0 && !periodogram) {
    // With the interval alone fixed, the range follows from the label count: 5 labels at 0.5 show
    // 2.5 magnitudes whatever the data span, and points beyond that are not drawn.
    step = interval;
    // Moves the middle to the nearest multiple of the interval, so the labels read as round
    // values: 11.23 with an interval of 0.5 becomes 11.0.
    if (!centre) mid = std::trunc(mid / step + 0.5) * step;
    m_dYShownMin = mid - step * k / 2.0;
    m_dYShownMax = mid + step * k / 2.0;
  }
  m_dYTickSpacing = spacing;
  m_dYTickStep = step;
  m_iYTickCount = count;
  // The mapping gives the upper edge of a label; drawing adds half a label height to reach its
  // middle. The bottom is raised by that half and the tick length to make room.
  m_iYPixelBottom = m_context.plotBottom - H / 2 - m_iXTickLength;
  m_iYPixelTop = periodogram ? m_context.plotTop + H / 2 + m_iXTickLength : m_context.plotTop;
}

// Lists the middle value first and then pairs outwards, below and above, so the rows are not in
// order. DrawTicks and YTickLabels share the list, which keeps marks and labels together.
std::vector<std::pair<double, int>> CLightcurveCtrl::YTickRows() const {
  std::vector<std::pair<double, int>> ticks;
  const double mid = m_bPeriodogram ? (m_dYMin + m_dYMax) / 2 : (m_dYShownMin + m_dYShownMax) / 2;
  const int half = m_iLabelHeight / 2;
  auto add = [&](double value) {
    double column = 0, row = 0;
    DataToView(0, value, &column, &row);
    // Half a label height leads from the label's upper edge to its middle, where the mark belongs;
    // PixelInsidePlot shifts the points by the same amount.
    ticks.emplace_back(value, ToPixel(row + half + 0.5));
  };
  for (int i = 0; i <= m_iYTickCount / 2; ++i) {
    if (i == 0) {
      add(mid);
    } else {
      add(mid - i * m_dYTickStep);
      add(mid + i * m_dYTickStep);
    }
  }
  return ticks;
}

void CLightcurveCtrl::DrawTicks() {
  const LC_GRAPH_SETTINGS& graph = GraphSettings();
  CPen* previous = m_dc.SelectPen(&m_axisPen);
  const double scale = m_dXLabelScale != 0 ? m_dXLabelScale : 1.0;
  double v = (m_dXMin + m_dXLabelOffset) * scale;
  int last = 0;
  for (int i = 0; i < m_iXTickCount; ++i, v += m_dXLabelStep) {
    double column = 0, row = 0;
    DataToView(v / scale - m_dXLabelOffset, 0, &column, &row);
    const int c = ToPixel(column);
    // Ticks crowd together towards the upper end of a log axis. One too close to the last drawn is
    // skipped, by the same rule as in XTickLabels, so marks and labels drop out together.
    if (m_bPeriodogram && m_bLogX && i > 0 && c < last + m_iXLabelWidth + 10) continue;
    m_dc.MoveTo(c, m_context.plotBottom - m_iXTickLength);
    m_dc.LineTo(c, m_context.plotBottom);
    last = c;
  }
  const std::vector<std::pair<double, int>> ticks = YTickRows();
  for (const auto& tick : ticks) {
    m_dc.MoveTo(m_context.plotLeft, tick.second);
    m_dc.LineTo(m_context.plotLeft + m_iYTickLength, tick.second);
  }
  // The grid reuses the tick rows, so its lines run through the marks at the left edge.
  if (graph.nHorzLines != 0 && !m_bPeriodogram) {
    CPen grid;
    // Styles 1 to 3 (solid, long and short dashes); any larger value draws solid.
    grid.Create(graph.nHorzLines <= 3 ? static_cast<int>(graph.nHorzLines) * 100 : 100, kLcBlack, 1);
    CPen* axis = m_dc.SelectPen(&grid);
    for (const auto& tick : ticks) {
      m_dc.MoveTo(m_context.plotLeft, tick.second);
      m_dc.LineTo(m_context.plotRight, tick.second);
    }
    m_dc.SelectPen(axis);
  }
  m_dc.ClearPath();
  m_dc.SelectPen(previous);
}

std::vector<LC_TICK_LABEL> CLightcurveCtrl::XTickLabels() const {
  std::vector<LC_TICK_LABEL> labels;
  const double scale = m_dXLabelScale != 0 ? m_dXLabelScale : 1.0;
  double v = (m_dXMin + m_dXLabelOffset) * scale;
  const bool jd = JdLabelMode();
  const double t0 = jd ? EarliestCurveTime() : 0.0;
  int lastLeft = 0;
  for (int i = 0; i < m_iXTickCount; ++i, v += m_dXLabelStep) {
    double column = 0, row = 0;
    DataToView(v / scale - m_dXLabelOffset, 0, &column, &row);
    const int left = ToPixel(column - m_iXLabelWidth / 2);
    // lastLeft moves on with the kept labels alone, so the distance is taken from the last visible
    // label and not from a skipped one.
    if (m_bPeriodogram && m_bLogX && i > 0 && left < lastLeft + m_iXLabelWidth + 10) continue;
    // JD labels count from the whole day of the axis start, whatever the scale.
    const double x = v / scale - m_dXLabelOffset;
    // Where the label offset is minus t0 the two cancel, leaving the time less the whole day of
    // the axis start: 2460000.75 on an axis starting at 2460000.6 reads 0.750. XCaptionText prints
    // the whole part.
    const double value = jd ? x + m_dXLabelOffset + t0 - std::trunc(m_dXMin) : v;
    labels.push_back({FormatLabelValue(jd ? "%.3f" : m_xLabelFormat, value), left, m_context.plotBottom + 5});
    lastLeft = left;
  }
  return labels;
}

std::vector<LC_TICK_LABEL> CLightcurveCtrl::YTickLabels() const {
  std::vector<LC_TICK_LABEL> labels;
  const double mid = m_bPeriodogram ? (m_dYMin + m_dYMax) / 2 : (m_dYShownMin + m_dYShownMax) / 2;
  for (const auto& tick : YTickRows()) {
    double column = 0, r = 0;
    DataToView(0, tick.first, &column, &r);
    // Ticks are generated symmetrically about the middle and the outer ones can fall off the plot;
    // their labels are dropped here.
    if (r < m_context.plotTop || r > m_context.plotBottom - m_iLabelHeight / 2) continue;
    double value = m_bCenterZero && !m_bPeriodogram ? tick.first - mid : tick.first;
    // Never a negative zero.
    if (std::fabs(value) < 0.01) value = 0;
    labels.push_back({FormatLabelValue(m_yLabelFormat, value), m_context.plotLeft - 5, ToPixel(r)});
  }
  return labels;
}

void CLightcurveCtrl::DrawTickLabels() {
  for (const LC_TICK_LABEL& label : XTickLabels()) {
    DrawTextIn(m_labelFont, label.text, label.x, label.y, label.x, label.y, 0);
  }
  // For these labels x is the right edge, so the rectangle extends to the left by the label width;
  // for the time labels above, x is the left edge.
  for (const LC_TICK_LABEL& label : YTickLabels()) {
    DrawTextIn(m_labelFont, label.text, label.x - m_iLabelWidth, label.y, label.x, label.y + 1000, DT_RIGHT);
  }
}

// The order matters. Layout comes before ComputeYTicks, and both before any mapping; data is drawn
// before the mask that trims it; frame, labels and boxes come after the mask, which would
// otherwise cover them.
void CLightcurveCtrl::OnPaint() {
  m_context.viewWidth = m_view != nullptr ? m_view->ViewWidth() : 0;
  m_context.viewHeight = m_view != nullptr ? m_view->ViewHeight() : 0;
  const LC_GRAPH_SETTINGS& graph = GraphSettings();
  // CreateResources has to run before UpdateLayout, which measures with its fonts.
  if (!m_bResourcesCreated) CreateResources();
  m_dc.ClearPath();
  UpdateLayout();
  ComputeYTicks();
  const int width = m_context.viewWidth;
  const int height = m_context.viewHeight;
  delete m_dc.SelectBrush(&m_backgroundBrush);
  delete m_dc.SelectPen(&m_borderPen);
  m_dc.Rectangle(0, 0, width, height);
  DrawTicks();
  // Error bars go first, so that the symbols lie on top of them. A split plot shows none.
  if (!m_bPeriodogram && m_bShowErrors && m_context.plotType != 2) DrawPoints(1);
  DrawPoints(0);
  DrawModelCurve();
  if (m_bSelecting) DrawSelectionRect();
  if (!m_markers.empty()) DrawMarkers();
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
  m_titleBox.Draw(graph);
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
  m_plotArea.Draw(graph);
  if (graph.bDisplayMarkLabels != 0) DrawTickLabels();
  if (graph.bDisplayAxisLabels != 0) DrawCaptions();
  if (!m_bPeriodogram) m_legendBox.DrawLegend(graph, LegendSettings());
  m_notesBox.DrawNotes(graph);
  if (m_bSelecting) DrawReadout();
}

std::string CLightcurveCtrl::XCaptionText() const {
  if (!JdLabelMode()) return m_xAxisTitle;
  const double t0 = EarliestCurveTime();
  // With the axis starting at 2460000.6 and the earliest time at 2460000.3, this gives 2460000,
  // the day that the JD labels count from.
  return FormatText("JD_UTC: %i +", static_cast<int>(std::trunc((std::trunc(m_dXMin) - std::trunc(t0)) + t0)));
}

void CLightcurveCtrl::DrawCaptions() {
  // When the tick labels are switched off, the captions move closer to the plot by the space those
  // labels would have taken.
  const int labelsBelow = GraphSettings().bDisplayMarkLabels != 0 ? m_iLabelHeight : 0;
  DrawTextIn(m_captionFont, XCaptionText(), m_context.plotLeft, m_context.plotBottom + labelsBelow + 10,
             m_context.plotRight, m_context.plotBottom + labelsBelow + 1000, DT_CENTER_H);
  double w = 0, h = 0;
  MeasureIn(m_captionFont, m_yAxisTitle, &w, &h);
  const int labelsLeft = GraphSettings().bDisplayMarkLabels != 0 ? m_iLabelWidth : 0;
  const int left = m_context.plotLeft - labelsLeft - static_cast<int>(h) - 10;
  DrawTextIn(m_verticalCaptionFont, m_yAxisTitle, left, m_context.plotTop + static_cast<int>(w) / 2, left + 1010,
             m_context.plotBottom + static_cast<int>(w) / 2, DT_CENTER_V);
}

// Returns the pixel at which a value is drawn and whether it lies at least 2 pixels inside the
// frame. The row includes half a label height, so that points line up with the tick marks. For a
// value that is no number, the outputs stay unset.
bool CLightcurveCtrl::PixelInsidePlot(double x, double y, int* column, int* row) const {
  double c = 0, r = 0;
  DataToView(x, y, &c, &r);
  // A value that is no number has no pixel.
  if (!std::isfinite(c) || !std::isfinite(r)) return false;
  *column = ToPixel(c);
  *row = ToPixel(r) + m_iLabelHeight / 2;
  return *column >= m_context.plotLeft + 2 && *column <= m_context.plotRight - 2 && *row >= m_context.plotTop + 2 &&
         *row <= m_context.plotBottom - 2;
}

// Pass 1 draws error bars and pass 0 the symbols. Points outside the plot are skipped. In a
// periodogram, pass 0 also joins the visible points by a line, stroked once after the loop.
void CLightcurveCtrl::DrawPoints(int pass) {
  const LC_GRAPH_SETTINGS& graph = GraphSettings();
  const int size = GetSymbolSize(static_cast<int>(m_bPeriodogram ? graph.nSizePeriod : graph.nSizePlots));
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
      // With more than 800 points the periodogram shows its line alone, because the symbols would
      // run into one another.
      if (m_points.size() > 800) continue;
    }
    // A point without a set is drawn as set number 0.
    const int32_t setNumber = p.set != nullptr ? p.set->number : 0;
    const int32_t key = PointGroupKey(p, graph);
    if (pass == 1) {
      DrawErrorBar(p, c, setNumber, key);
    } else {
      DrawSymbol(graph, c, r, secondHalf, true, p.selected != 0, setNumber, size, key);
    }
  }
  if (m_bPeriodogram && pass == 0) {
    delete m_dc.SelectPen(&m_blackPen);
    m_dc.StrokePath();
  }
  m_dc.ClearPath();
}

void CLightcurveCtrl::DrawErrorBar(const LC_POINT& p, int column, int32_t setNumber, int32_t groupKey) {
  double c = 0, row1 = 0, row2 = 0;
  // The bar spans the error once, half to either side: magnitude 12.0 with an error of 0.1 runs
  // from 11.95 to 12.05.
  DataToView(0, p.magnitude - p.magError / 2, &c, &row1);
  DataToView(0, p.magnitude + p.magError / 2, &c, &row2);
  const int r1 = ToPixel(row1);
  const int r2 = ToPixel(row2);
  // On an inverted axis the smaller magnitude has the upper row; otherwise the larger one does.
  // The clipping below needs to know which end is which.
  int upper = m_bInvertMag ? r1 : r2;
  int lower = m_bInvertMag ? r2 : r1;
  if (upper < m_context.plotTop) upper = m_context.plotTop;
  if (lower > m_context.plotBottom) lower = m_context.plotBottom;
  // The shift by half a label height follows the clipping, so an end can pass the frame slightly;
  // the mask in OnPaint covers that part.
  const int half = m_iLabelHeight / 2;
  delete m_dc.SelectPen(ErrorBarPen(GraphSettings(), setNumber, groupKey));
  m_dc.MoveTo(column, upper + half);
  m_dc.LineTo(column, lower + half);
  m_dc.ClearPath();
}

// Three strokes one pixel apart, the middle one 16 long and the outer ones 14, make a thick line
// with tapered ends.
void CLightcurveCtrl::DrawCurveSample(int x, int y) {
  CPen* previous = m_dc.SelectPen(&m_curvePen);
  m_dc.MoveTo(x + 10, y);
  m_dc.LineTo(x + 26, y);
  m_dc.MoveTo(x + 11, y - 1);
  m_dc.LineTo(x + 25, y - 1);
  m_dc.MoveTo(x + 11, y + 1);
  m_dc.LineTo(x + 25, y + 1);
  m_dc.ClearPath();
  m_dc.SelectPen(previous);
}

void CLightcurveCtrl::DrawModelCurve() {
  const uint32_t sizeCode = GraphSettings().nSizeCurve;
  // Offsets of the square drawn at each model point. Codes 1 to 5 give a side of code + 1 pixels
  // (code 3: -2 to 2, so 4), and other codes give 7.
  int a = -3, b = 4;
  switch (sizeCode) {
    case 1:
      a = -1, b = 1;
      break;
    case 2:
      a = -1, b = 2;
      break;
    case 3:
      a = -2, b = 2;
      break;
    case 4:
      a = -2, b = 3;
      break;
    case 5:
      a = -3, b = 3;
      break;
    default:
      break;
  }
  CBrush* previousBrush = m_dc.SelectBrush(&m_curveBrush);
  CPen* previousPen = m_dc.SelectPen(&m_curvePen);
  const bool split = m_context.plotType == 2;
  bool previousDrawn = false;
  int previousColumn = 0, previousRow = 0;
  for (const LC_POINT& p : m_modelPoints) {
    bool secondHalf = false;
    // The model's times are phases. Adding 2 keeps the argument of fmod positive for ordinary
    // shifts: 0.1 with a shift of 0.3 gives 1.8 and so 0.8, where a negative remainder would fall
    // off the axis.
    double x = std::fmod(p.time - m_dShift + 2.0, 1.0);
    x = FoldSplit(x, split, &secondHalf);
    int c = 0, r = 0;
    if (!PixelInsidePlot(x, p.magnitude, &c, &r)) {
      previousDrawn = false;
      continue;
    }
    m_dc.Rectangle(c + a, r + a, c + b, r + b);
    // Points are joined only while the column grows. Where the phase wraps from the right edge
    // back to the left, or where a point was off the plot, the line is broken instead of crossing
    // the plot.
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
  m_dc.SelectPen(previousPen);
  m_dc.SelectBrush(previousBrush);
}

// The start and end of a drag can lie in any order, so they are sorted first and then kept one
// pixel inside the frame. The raw corners stay as the mouse left them.
void CLightcurveCtrl::ClippedSelection(int* left, int* top, int* right, int* bottom) const {
  *left = std::max(std::min(m_iSelX0, m_iSelX1), m_context.plotLeft + 1);
  *right = std::min(std::max(m_iSelX0, m_iSelX1), m_context.plotRight - 1);
  *top = std::max(std::min(m_iSelY0, m_iSelY1), m_context.plotTop + 1);
  *bottom = std::min(std::max(m_iSelY0, m_iSelY1), m_context.plotBottom - 1);
}

void CLightcurveCtrl::DrawSelectionRect() {
  int l = 0, t = 0, r = 0, b = 0;
  ClippedSelection(&l, &t, &r, &b);
  CBrush* previousBrush = m_dc.SelectBrush(&m_hollowBrush);
  CPen* previousPen = m_dc.SelectPen(&m_selectionPen);
  m_dc.Rectangle(l, t, r, b);
  m_dc.SelectBrush(previousBrush);
  m_dc.SelectPen(previousPen);
}

void CLightcurveCtrl::DrawMarkers() {
  CPen* previousPen = m_dc.SelectPen(&m_blackPen);
  CBrush* previousBrush = m_dc.SelectBrush(&m_markerBrush);
  const int row = (m_context.plotTop + m_context.plotBottom) / 2;
  for (const LC_MARKER& m : m_markers) {
    double column = 0, ignored = 0;
    // Just the column is used, so the value passed is arbitrary; the markers sit at half height.
    // One beyond the sides of the plot is covered by the mask drawn afterwards.
    DataToView(TransformX(m.time, nullptr), 0, &column, &ignored);
    const int c = ToPixel(column);
    if (m.selected) {
      delete m_dc.SelectBrush(&m_markerSelectedBrush);
      m_dc.Ellipse(c - 5, row - 5, c + 5, row + 5);
      delete m_dc.SelectBrush(&m_markerBrush);
    } else {
      m_dc.Rectangle(c - 3, row - 3, c + 3, row + 3);
    }
  }
  m_dc.SelectBrush(previousBrush);
  m_dc.SelectPen(previousPen);
}

std::string CLightcurveCtrl::ReadoutText() const {
  int l = 0, t = 0, r = 0, b = 0;
  ClippedSelection(&l, &t, &r, &b);
  const int32_t unit = MagnitudeSettings().timeUnit;
  // The selection's share of the axis, in label units: 100 of 400 pixels on a range of 2 days with
  // a scale of 24 gives 12.
  double dt = (m_dXMax - m_dXMin) * (r - l) / (m_iXPixelMax - m_iXPixelMin) * m_dXLabelScale;
  // A phase span is a fraction of the period, shown in the time unit.
  if (m_context.plotType == 1 || m_context.plotType == 2) dt *= m_dPeriod * GetTimeUnitFactor(unit);
  const double low = m_bPeriodogram ? m_dYMin : m_dYShownMin;
  const double high = m_bPeriodogram ? m_dYMax : m_dYShownMax;
  const double dm = (high - low) * (b - t) / (m_iYPixelBottom - m_iYPixelTop);
  // The unit comes from the settings record, so it is checked against the table before it is used
  // as an index.
  const char* unitName = unit >= 0 && unit < 6 ? kLcReadoutUnits[unit] : "??";
  return FormatText("%.5f %s\r\n%.5f mag", dt, unitName, dm);
}

void CLightcurveCtrl::DrawReadout() {
  int l = 0, t = 0, r = 0, b = 0;
  ClippedSelection(&l, &t, &r, &b);
  const std::string text = ReadoutText();
  double w = 0, h = 0;
  MeasureIn(m_labelFont, text, &w, &h);
  CFont* previous = m_dc.SelectFont(&m_labelFont);
  tagHDC hdc;
  m_dc.GetAttributes(hdc);
  hdc.SetBkColor(kLcBlack);
  hdc.SetTextColor(kLcWhite);
  // The box starts 7 pixels to the right of the selection and keeps a margin of 7 around the text,
  // hence the 14 added to its size.
  const int boxRight = r + 7 + static_cast<int>(w) + 14;
  const int boxBottom = t + static_cast<int>(h) + 14;
  hdc.frameColor = hdc.textColor;
  FillRect(r + 7, t, boxRight, boxBottom, true, hdc);
  double rect[4];
  SetRect(rect, r + 14, t + 7, boxRight - 7, boxBottom - 7);
  DrawText(text.c_str(), -1, rect, DT_NO_BACKGROUND, hdc);
  m_dc.SelectFont(previous);
}

// The order sets the priority: an element learns whether one before it has claimed the event, so
// the legend comes before the plot area it may cover.
std::array<CLightcurveElement*, 4> CLightcurveCtrl::ElementsInMouseOrder() {
  return {&m_legendBox, &m_plotArea, &m_titleBox, &m_notesBox};
}

void CLightcurveCtrl::OnMouseMove(double x, double y) {
  m_context.mouseX = static_cast<int32_t>(x);
  m_context.mouseY = static_cast<int32_t>(y);
  if (m_bPeriodogram) return;
  const LC_GRAPH_SETTINGS& graph = GraphSettings();
  // Reset on every move, so that the cursor returns to normal once the mouse has left a box that
  // changed it.
  m_context.currentCursor = LcCursor::kDefault;
  bool claimed = false;
  for (CLightcurveElement* element : ElementsInMouseOrder()) {
    // The call stands to the left of ||, so each element still sees the move after another has
    // claimed it; swapped, the later ones would be skipped.
    claimed = element->OnMouseMove(graph, claimed, x, y) || claimed;
  }
  if (!claimed && m_bSelecting) {
    m_iSelX1 = m_context.mouseX;
    m_iSelY1 = m_context.mouseY;
  }
  if (m_view != nullptr) m_view->SetViewCursor(m_context.currentCursor);
  Redraw();
}

void CLightcurveCtrl::OnMouseDown(double x, double y) {
  m_context.mouseDown = true;
  m_context.downX = static_cast<int32_t>(x);
  m_context.downY = static_cast<int32_t>(y);
  if (m_bPeriodogram) return;
  const LC_GRAPH_SETTINGS& graph = GraphSettings();
  bool claimed = false;
  for (CLightcurveElement* element : ElementsInMouseOrder()) {
    claimed = element->OnMouseDown(graph, claimed, x, y) || claimed;
  }
  // A selection starts when no element claimed the press and it fell within the plot. Both corners
  // begin at the same point, which OnMouseUp uses to recognise a click.
  if (!claimed && x >= m_context.plotLeft && x <= m_context.plotRight && y >= m_context.plotTop &&
      y <= m_context.plotBottom) {
    m_bSelecting = true;
    m_iSelX0 = m_iSelX1 = m_context.downX;
    m_iSelY0 = m_iSelY1 = m_context.downY;
  }
  Redraw();
}

void CLightcurveCtrl::OnMouseUp(double x, double y, bool shift) {
  m_context.mouseDown = false;
  if (m_bPeriodogram) return;
  const LC_GRAPH_SETTINGS& graph = GraphSettings();
  for (CLightcurveElement* element : ElementsInMouseOrder()) {
    // Unlike moves and presses, a release goes no further than the first element that takes it.
    if (element->OnMouseUp(graph, x, y)) {
      Redraw();
      return;
    }
  }
  if (m_bSelecting) {
    // A click without drag selects within three pixels of it.
    if (m_iSelX0 == m_iSelX1) {
      m_iSelX1 = m_iSelX0 + 3;
      m_iSelX0 -= 3;
    }
    // Rows and columns are widened separately, so a purely horizontal drag still gets a band 6
    // pixels high.
    if (m_iSelY0 == m_iSelY1) {
      m_iSelY1 = m_iSelY0 + 3;
      m_iSelY0 -= 3;
    }
    // An empty rectangle clears the whole selection, even with Shift held, where SelectInRect by
    // itself would have kept it.
    if (SelectInRect(shift) == 0) {
      for (LC_POINT& p : m_points) p.selected = 0;
    } else {
      ShowFirstSelectedPoint();
    }
  }
  m_bSelecting = false;
  m_iSelX0 = m_iSelY0 = m_iSelX1 = m_iSelY1 = 0;
  Redraw();
}

// Returns the number of points inside the rectangle, not the total selected; with Shift, earlier
// selections stay and are not counted.
int CLightcurveCtrl::SelectInRect(bool shift) {
  int l = 0, t = 0, r = 0, b = 0;
  ClippedSelection(&l, &t, &r, &b);
  double xa = 0, ya = 0, xb = 0, yb = 0;
  ViewToData(l, t, &xa, &ya);
  ViewToData(r, b, &xb, &yb);
  const double xl = std::min(xa, xb);
  const double xr = std::max(xa, xb);
  const bool inverted = m_bInvertMag && !m_bPeriodogram;
  int count = 0;
  for (LC_POINT& p : m_points) {
    const double v = m_context.plotType >= 0 && m_context.plotType <= 2 ? TransformX(p.time, nullptr) : xl;
    const bool inside = xl <= v && v <= xr &&
                        (inverted ? (ya <= p.magnitude && p.magnitude <= yb) : (yb <= p.magnitude && p.magnitude <= ya));
    if (inside) {
      p.selected = 1;
      ++count;
    } else if (!shift) {
      p.selected = 0;
    }
  }
  return count;
}

void CLightcurveCtrl::SelectPointsWithEntries(const std::vector<PHOTOMETRY_ENTRY*>& entries) {
  for (LC_POINT& p : m_points) {
    // A combined point counts as selected when at least one of its entries is in the list; the
    // other points lose their selection.
    p.selected = std::any_of(p.entries.begin(), p.entries.end(), [&](const PHOTOMETRY_ENTRY* e) {
      return std::find(entries.begin(), entries.end(), e) != entries.end();
    });
  }
  Redraw();
}

void CLightcurveCtrl::ResetSelection() {
  for (LC_POINT& p : m_points) p.selected = 0;
  Redraw();
}

bool CLightcurveCtrl::WantsLegendMenu(int x, int y) const {
  return GraphSettings().bDisplayLegend != 0 && !m_bPeriodogram && m_legendBox.HitTest(x, y);
}

// The point commands of the default menu have nothing to act on in a periodogram.
bool CLightcurveCtrl::WantsDefaultMenu(int x, int y) const { return !m_bPeriodogram && m_plotArea.HitTest(x, y); }

void CLightcurveCtrl::ShowLegendOptions() {
  if (m_host != nullptr) m_host->ShowLegendOptions();
}

// Replaces the markers without redrawing, so the caller does that once its other changes are made.
void CLightcurveCtrl::SetMarkers(const std::vector<double>& times) {
  m_markers.clear();
  for (double t : times) m_markers.push_back({false, t});
}

void CLightcurveCtrl::SelectNearestMarker(double unixTime) {
  double jd = 0;
  UnixTimeToJD(&jd, unixTime);
  // Nearness is judged along the axis, so in a phased plot the marker nearest in phase wins,
  // whatever its date. The distance does not wrap: phases 0.95 and 0.05 are 0.9 apart.
  const double x = TransformX(jd, nullptr);
  LC_MARKER* nearest = nullptr;
  double best = 0;
  for (LC_MARKER& m : m_markers) {
    const double d = std::fabs(TransformX(m.time, nullptr) - x);
    if (nearest == nullptr || d < best) {
      nearest = &m;
      best = d;
    }
  }
  // Compares addresses, so just one marker is selected even if several share a time.
  for (LC_MARKER& m : m_markers) m.selected = &m == nearest;
  ReleaseResources();
  Redraw();
}

// Follows the first selected point to its measurement: the set is made current, the table row
// selected and the observation shown. It stops without a message as soon as a link in that chain
// is missing.
void CLightcurveCtrl::ShowFirstSelectedPoint() {
  CPhotometryDlg* photometry = m_host != nullptr ? m_host->GetDlgPhotometry() : nullptr;
  CPhotoMeasurementsDlg* measurements = m_host != nullptr ? m_host->GetDlgPhotoMeasurements() : nullptr;
  if (photometry == nullptr || measurements == nullptr) return;
  const auto first = std::find_if(m_points.begin(), m_points.end(), [](const LC_POINT& p) { return p.selected != 0; });
  if (first == m_points.end() || first->entries.empty()) return;
  // A combined point has several entries; the first one stands for it.
  const PHOTOMETRY_ENTRY* entry = first->entries.front();
  PHOTOMETRY_SET* set = photometry->FindSetOfEntry(entry);
  if (set == nullptr) return;
  if (photometry->GetCurrentSet() != set) photometry->SetCurrentSet(set);
  const int row = measurements->FindRow(entry);
  if (row == -1) return;
  // The table's echo of this selection would narrow the plot's selection to the one point.
  measurements->ReloadTable();
  measurements->SelectRowDeferred(true, true, row);
  if (entry->observation != nullptr) {
    m_host->ShowObservationInViewer(*entry->observation, photometry->FindClosestObservation(*entry->observation));
  }
}

void CLightcurveCtrl::ApplyMagOffset(bool plus, bool shift, bool option, bool reset) {
  ApplyOffset(true, plus, shift, option, reset);
}

void CLightcurveCtrl::ApplyTimeOffset(bool plus, bool shift, bool option, bool reset) {
  ApplyOffset(false, plus, shift, option, reset);
}

void CLightcurveCtrl::ApplyOffset(bool magnitude, bool plus, bool shift, bool option, bool reset) {
  // A periodogram has no curves to move, and a plot without its light-curve window none to refresh.
  CLightcurveDlg* dlg = Dlg();
  if (dlg == nullptr || m_bPeriodogram) return;
  // The step is 0.1, or 0.01 with Shift, 0.001 with Option and 0.0001 with both, in magnitudes or
  // days.
  double step = plus ? 0.1 : -0.1;
  if (shift) step /= 10;
  if (option) step /= 100;
  for (LC_POINT& p : m_points) {
    if (p.selected == 0) continue;
    for (PHOTOMETRY_ENTRY* e : p.entries) {
      double& offset = magnitude ? e->magOffset : e->timeOffset;
      // The offset is stored in the entries, so it survives a rebuild of the points. All entries
      // of a combined point move by the same step.
      offset = reset ? 0.0 : offset + step;
      e->plotChanged = 1;
    }
    // Moving all entries equally moves their mean by the same amount, so the point can be shifted
    // directly. After a reset the old offset is gone, and the rebuild supplies the new position.
    if (!reset) (magnitude ? p.magnitude : p.time) += step;
  }
  // A reset rebuilds the curves from the sets; a step keeps the points and re-fits the vertical range.
  dlg->Refresh(reset, reset, true);
}

void CLightcurveCtrl::DeleteSelectedPoints() {
  CPhotometryDlg* photometry = m_host != nullptr ? m_host->GetDlgPhotometry() : nullptr;
  CPhotoMeasurementsDlg* measurements = m_host != nullptr ? m_host->GetDlgPhotoMeasurements() : nullptr;
  CLightcurveDlg* dlg = Dlg();
  if (photometry == nullptr || measurements == nullptr || dlg == nullptr) return;
  // Read before anything is removed, because the row is found from the selection that the deletion
  // takes away.
  const int keep = measurements->GetRowBeforeSelection();
  std::vector<const PHOTOMETRY_ENTRY*> doomed;
  for (const LC_POINT& p : m_points) {
    // The entries are collected first, so that the loop over the points has ended before the sets
    // change. Deleting a combined point deletes all the entries behind it.
    if (p.selected != 0) doomed.insert(doomed.end(), p.entries.begin(), p.entries.end());
  }
  for (const PHOTOMETRY_ENTRY* e : doomed) photometry->RemoveEntryFromSets(e);
  photometry->RefreshSets();
  dlg->Refresh(true, false, false);
  // Back to the row above the deleted ones; the table's answer would select a point again.
  measurements->SelectRowDeferred(false, true, keep);
}

// For each step of the session and each marker, adds the time nearest to that step which lies a
// whole number of periods from the marker. The results can lie up to half a period outside the
// session, are unsorted and may repeat. On failure the list is left empty.
bool LcPhaseTimesOverSession(const std::vector<double>& markers, double startJd, double endJd, int stepMinutes,
                             double period, std::vector<double>* times) {
  times->clear();
  // A step of zero or less would never reach the end of the session.
  if (stepMinutes <= 0 || !(period > 0.0)) return false;
  const double stepDays = stepMinutes / 1440.0;
  for (int64_t i = 0;; ++i) {
    // Computed from the index instead of by repeated addition, so rounding errors do not build up
    // over a long session.
    const double s = startJd + static_cast<double>(i) * stepDays;
    if (!(s <= endJd)) break;
    for (double m : markers) {
      // Rounds to the nearest whole period: a marker at 10, a period of 0.4 and a step at 11.1
      // give trunc(2.75 + 0.5) = 3 and the time 11.2.
      const double k = std::trunc(std::fabs(s - m) / period + 0.5);
      times->push_back(s >= m ? m + k * period : m - k * period);
    }
  }
  return true;
}

// Places nine markers across the gap between the points on either side of the clicked position and
// passes matching times to the session planner. Nothing changes unless the planner is open and
// gives a usable session.
void CLightcurveCtrl::OpenSessionPlanner(int px, int py) {
  if (Dlg() == nullptr || m_host == nullptr) return;
  CSessionPlannerDlg* planner = m_host->GetDlgSessionPlanner();
  if (planner == nullptr) {
    m_host->ShowDlgSessionPlanner();
    // The planner is looked up again after the request to show it, and the test below covers the
    // case that it did not open.
    planner = m_host->GetDlgSessionPlanner();
  }
  if (planner == nullptr) return;
  double start = 0, end = 0;
  int stepMinutes = 0;
  if (!planner->GetSessionSpan(&start, &end, &stepMinutes)) return;
  // A step of zero or less projects nothing and changes nothing.
  if (stepMinutes <= 0) return;
  double xc = 0, ignored = 0;
  ViewToData(px, py, &xc, &ignored);
  const LC_POINT* left = nullptr;
  const LC_POINT* right = nullptr;
  const LC_POINT* least = nullptr;
  const LC_POINT* greatest = nullptr;
  double leftV = 0, rightV = 0, leastV = 0, greatestV = 0;
  for (const LC_POINT& p : m_points) {
    const double v = TransformX(p.time, nullptr);
    // The nearest points on both sides of the click are found in one pass, in axis coordinates. A
    // point exactly at the click counts for neither side.
    if (v < xc && (left == nullptr || v > leftV)) left = &p, leftV = v;
    if (v > xc && (right == nullptr || v < rightV)) right = &p, rightV = v;
    if (least == nullptr || v < leastV) least = &p, leastV = v;
    if (greatest == nullptr || v > greatestV) greatest = &p, greatestV = v;
  }
  if (left == nullptr && right == nullptr) {
    MessageBox("Error", "Must have at least one data point.", MessageBoxStyle::kCritical);
    return;
  }
  const bool phased = m_context.plotType == 1 || m_context.plotType == 2;
  double lowBound = 0, highBound = 0;
  if (left != nullptr) {
    lowBound = leftV;
  } else if (phased) {
    // A phased axis is a circle: with no point to the left of the click, the neighbour on that
    // side is the last one before the wrap. A raw axis has no wrap and uses its own end.
    lowBound = greatestV;
  } else {
    ViewToData(m_iXPixelMin, py, &lowBound, &ignored);
  }
  if (right != nullptr) {
    highBound = rightV;
  } else if (phased && left != nullptr) {
    highBound = leastV;
  } else {
    ViewToData(m_iXPixelMax, py, &highBound, &ignored);
  }
  const double lo = std::min(lowBound, highBound);
  const double hi = std::max(lowBound, highBound);
  const double d = hi - lo;
  if (d <= 0) {
    MessageBox("Error", "Interval must not be zero", MessageBoxStyle::kCritical);
    return;
  }
  std::vector<double> markerTimes;
  const double t0 = EarliestCurveTime();
  for (int k = 0; k < 9; ++k) {
    double value = 0;
    if (phased && d > 0.5) {
      // The gap wraps through phase 0.
      value = lo - k * ((1 - hi + lo) / 9);
      if (value < 0) value += 1;
    } else {
      // The gap is cut into nine parts and each part's start is taken, so the upper bound itself
      // gets no marker: 0 to 0.9 gives 0, 0.1 and so on up to 0.8.
      value = lo + k * (d / 9);
    }
    if (phased) {
      // Adds back the phase shift. The 100 keeps the sum positive for a negative shift, so that
      // dropping the whole part leaves a proper fraction: 0.2 with a shift of -0.5 gives 99.7 and
      // so 0.7.
      const double turns = value + m_dShift + 100;
      markerTimes.push_back((turns - std::trunc(turns)) * m_dPeriod + t0);
    } else {
      markerTimes.push_back(value);
    }
  }
  // The walk through phase 0 goes downwards and jumps, so the times are not in order yet.
  std::sort(markerTimes.begin(), markerTimes.end());
  SetMarkers(markerTimes);
  std::vector<double> plannerTimes;
  if (phased) {
    double startJd = 0, endJd = 0;
    // The planner's span is in Unix time and the markers are in JD, so the span is converted
    // before the two are compared.
    UnixTimeToJD(&startJd, start);
    UnixTimeToJD(&endJd, end);
    if (!LcPhaseTimesOverSession(markerTimes, startJd, endJd, stepMinutes, m_dPeriod, &plannerTimes)) {
      // The function goes on after the message: the markers stay on the plot and the planner
      // receives an empty list.
      MessageBox("Error", "Invalid period; cannot add phase timestamps.", MessageBoxStyle::kCritical);
    }
  } else {
    plannerTimes = markerTimes;
  }
  std::sort(plannerTimes.begin(), plannerTimes.end());
  // Neighbouring steps often give the same number of periods for a marker and therefore the
  // identical double, which makes the exact comparison enough. The sort before it brings equal
  // values together.
  plannerTimes.erase(std::unique(plannerTimes.begin(), plannerTimes.end()), plannerTimes.end());
  planner->SetMarkedTimes(plannerTimes);
  ReleaseResources();
  Redraw();
}
