// CLightcurveCtrl, the plot behind a light-curve view: it owns the plotted points and the model
// curve, maps data to view pixels and back, and paints the view through a CDC on the current
// drawing context (background, error bars, points, model curve, margin mask, frame, captions and
// notes). The legend rows the point builder adds are kept here. Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "lightcurve/lc_point.h"
#include "lightcurve/lightcurve_legend.h"
#include "ui/cdc.h"
#include "ui/plot_symbol_set.h"

// What the control needs of the view that shows it.
class LightcurveCtrlView {
 public:
  virtual ~LightcurveCtrlView() = default;
  virtual int ViewWidth() const = 0;
  virtual int ViewHeight() const = 0;
  virtual void RedrawView() = 0;
  // Renders the view into a bitmap and writes it as PNG at the path, atomically.
  virtual bool SaveViewToPng(const std::string& path) = 0;
};

// Drawing and mouse state shared by the control and the boxes it draws.
struct LC_PLOT_CONTEXT {
  CDC* dc = nullptr;
  bool splitHalves = true;
  int32_t plotType = 0;  // 0 raw, 1 phased, 2 split
  int32_t plotRight = 0, plotTop = 0, plotBottom = 0, plotLeft = 0;
  int32_t viewWidth = 10, viewHeight = 10;
  uint32_t style = 0;    // 0 classic, 1 outlined, 2 plain
};

// One legend row: a plotted set.
struct LC_LEGEND_ENTRY {
  PHOTOMETRY_SET* set = nullptr;
  int32_t curveKey = 0;
  int32_t setNumber = 0;
  double firstJd = 0;
  double lastJd = 0;
};

class CLightcurveCtrl : public LightcurveLegend {
 public:
  CLightcurveCtrl();
  ~CLightcurveCtrl() override;
  CLightcurveCtrl(const CLightcurveCtrl&) = delete;
  CLightcurveCtrl& operator=(const CLightcurveCtrl&) = delete;

  void SetView(LightcurveCtrlView* view) { m_view = view; }
  void OnPaint();
  void Redraw();
  void ReleaseResources() { m_bResourcesCreated = false; }
  bool SaveToPng(const std::string& path);

  LcPointList& GetPoints() { return m_points; }
  const LcPointList& GetModelPoints() const { return m_modelPoints; }
  void ClearPoints();
  void ReleaseData();
  void SetModelCurve(const LcPointList* model);

  // The legend rows (the point builder fills them).
  void Clear() override { m_legend.clear(); }
  void AddEntry(PHOTOMETRY_SET* set, int32_t curveKey, int32_t setNumber, double firstJd, double lastJd) override;
  const std::vector<LC_LEGEND_ENTRY>& LegendEntries() const { return m_legend; }

  void SetXMin(double v) { m_dXMin = v; }
  void SetXMax(double v) { m_dXMax = v; }
  void SetYMin(double v) { m_dYMin = v; }
  void SetYMax(double v) { m_dYMax = v; }
  double GetXMin() const { return m_dXMin; }
  double GetXMax() const { return m_dXMax; }
  double GetYMin() const { return m_dYMin; }
  double GetYMax() const { return m_dYMax; }
  void SetPlotType(int32_t type) { m_context.plotType = type; }
  int32_t GetPlotType() const { return m_context.plotType; }
  void SetSplitHalves(bool halves) { m_context.splitHalves = halves; }
  void SetEpoch(double epoch) { m_dEpoch = epoch; }
  void SetPeriod(double period) { m_dPeriod = period; }
  void SetPhaseShiftTime(double days) { m_dShiftTime = days; }
  void SetPhaseShift(double cycles) { m_dShift = cycles; }
  double GetEpoch() const { return m_dEpoch; }
  double GetPeriod() const { return m_dPeriod; }
  double GetPhaseShiftTime() const { return m_dShiftTime; }
  // The phase of a time at the control's epoch, period and shift time (0 without a period).
  double GetPhase(double time) const;
  void SetXLabelOffset(double v) { m_dXLabelOffset = v; }
  void SetXLabelScale(double v) { m_dXLabelScale = v; }
  double GetXLabelOffset() const { return m_dXLabelOffset; }
  double GetXLabelScale() const { return m_dXLabelScale; }
  void SetXAxisTitle(const std::string& t) { m_xAxisTitle = t; }
  void SetYAxisTitle(const std::string& t) { m_yAxisTitle = t; }
  const std::string& GetXAxisTitle() const { return m_xAxisTitle; }
  const std::string& GetYAxisTitle() const { return m_yAxisTitle; }
  void SetTitleText(const std::string& t) { m_title = t; }
  const std::string& GetTitleText() const { return m_title; }
  void SetNotesText(const std::string& t) { m_notes = t; }
  const std::string& GetNotesText() const { return m_notes; }
  void SetFitOrder(int32_t order) { m_iFitOrder = order; }
  int32_t GetFitOrder() const { return m_iFitOrder; }
  void SetStyle(uint32_t style, bool apply);
  uint32_t GetStyle() const { return m_context.style; }
  void SetCenterZero(bool v) { m_bCenterZero = v; }
  void SetInvertMag(bool v) { m_bInvertMag = v; }
  void SetShowErrors(bool v) { m_bShowErrors = v; }
  void SetJdLabels(bool v) { m_bJdLabels = v; }
  bool GetInvertMag() const { return m_bInvertMag; }
  bool GetShowErrors() const { return m_bShowErrors; }
  void SetPeriodogramMode(bool v) { m_bPeriodogram = v; }
  // Symbols are 2 x code + 1 pixels for codes 2 to 6, else 3.
  void SetSymbolSizeCode(int code) { m_iSymbolSizeCode = code; }
  // The first point with the least time distance; null for an empty list.
  const LC_POINT* FindNearestPoint(double time) const;

  // Horizontal value of a data point (second half of a split plot reported through *secondHalf).
  double TransformX(double time, bool* secondHalf) const;
  // Data to view pixels (label tops, no half-label shift) and back.
  void DataToView(double x, double y, double* column, double* row) const;
  void ViewToData(double column, double row, double* x, double* y) const;
  const LC_PLOT_CONTEXT& Context() const { return m_context; }
  // The plot rectangle and mapping of the view's current size.
  void UpdateLayout();
  // The half vertical label height added to every data row.
  int HalfLabelHeight() const { return m_iLabelHeight / 2; }
  // Whether the symbol sheets are loaded.
  bool SymbolsLoaded() const { return !m_classicSymbols.IsEmpty() && !m_outlinedSymbols.IsEmpty(); }

 private:
  void CreateResources();
  // The pixel of a data position (half-label shift included); false unless it lies at least two
  // pixels inside the plot rectangle.
  bool PixelInsidePlot(double x, double y, int* column, int* row) const;
  void DrawPoints(int pass);
  void DrawErrorBar(const LC_POINT& p, int column);
  void DrawSymbol(int column, int row, bool secondHalf, bool selected, int32_t curveKey, int size);
  void DrawModelCurve();
  void DrawCaptions();

  LcPointList m_points;
  LcPointList m_modelPoints;
  std::vector<LC_LEGEND_ENTRY> m_legend;
  LC_PLOT_CONTEXT m_context;
  CDC m_dc;
  LightcurveCtrlView* m_view = nullptr;
  PlotSymbolSet m_outlinedSymbols;
  PlotSymbolSet m_classicSymbols;
  bool m_bResourcesCreated = false;
  bool m_bJdLabels = false;
  bool m_bInvertMag = true;
  bool m_bShowErrors = true;
  bool m_bCenterZero = false;
  bool m_bPeriodogram = false;
  double m_dShiftTime = 0;
  double m_dShift = 0;
  double m_dEpoch = 0;
  double m_dPeriod = 0;
  double m_dXLabelOffset = 0;
  double m_dXLabelScale = 1.0;
  int32_t m_iFitOrder = 0;
  int32_t m_iXPixelMin = 0, m_iXPixelMax = 100;
  int32_t m_iYPixelTop = 0, m_iYPixelBottom = 100;
  double m_dXMin = 0, m_dYMin = 0, m_dXMax = 1, m_dYMax = 1;
  int m_iLabelHeight = 0;
  int m_iSymbolSizeCode = 3;
  std::string m_xAxisTitle = "HORIZONTAL";
  std::string m_yAxisTitle = "VERTICAL";
  std::string m_title;
  std::string m_notes;
  CPen m_borderPen, m_framePen, m_maskPen, m_curvePen, m_blackPen, m_redPen;
  CBrush m_backgroundBrush, m_hollowBrush, m_curveBrush, m_blackBrush, m_redBrush;
  CFont m_labelFont, m_captionFont, m_verticalCaptionFont;
};
