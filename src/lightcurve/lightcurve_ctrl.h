// CLightcurveCtrl, the plot behind a light-curve view: it owns the plotted points, the model curve,
// the time markers and the legend, maps data to view pixels and back, chooses the ticks, and paints
// the view through a CDC on the current drawing context. It reads the light-curve window's graph,
// magnitude and legend settings on every paint. Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "lightcurve/lc_plot_context.h"
#include "lightcurve/lc_point.h"
#include "lightcurve/lightcurve_group_pens.h"
#include "lightcurve/lightcurve_legend.h"
#include "lightcurve/lightcurve_notes.h"
#include "lightcurve/lightcurve_plot_area.h"
#include "lightcurve/lightcurve_title.h"
#include "ui/cdc.h"
#include "ui/plot_symbol_set.h"

// What the control needs of the view that shows it.
class LightcurveCtrlView {
 public:
  virtual ~LightcurveCtrlView() = default;
  virtual int ViewWidth() const = 0;
  virtual int ViewHeight() const = 0;
  virtual void RedrawView() = 0;
  // The mouse cursor over the view.
  virtual void SetViewCursor(LcCursor cursor) = 0;
  // Renders the view into a bitmap and writes it as PNG at the path, atomically.
  virtual bool SaveViewToPng(const std::string& path) = 0;
  // Refreshes the check marks of the legend menu.
  virtual void UpdateLegendMenu() = 0;
};

class CLightcurveDlg;
class CPhotometryDlg;
class CPhotoMeasurementsDlg;
class CSessionPlannerDlg;
struct OBSERVATION_ENTRY;
struct LC_GRAPH_SETTINGS;
struct LC_SETTINGS_MAGNITUDE;
struct SETTINGS_LIGHTCURVE_LEGEND;

// What the control asks of the program.
class LightcurveCtrlHost {
 public:
  virtual ~LightcurveCtrlHost() = default;
  // The light-curve window's logic, whose settings the plot is drawn with; null while it is closed.
  virtual CLightcurveDlg* GetDlgLightcurve() = 0;
  // Opens the legend options window.
  virtual void ShowLegendOptions() = 0;
  // The photometry window's logic; null while it is closed.
  virtual CPhotometryDlg* GetDlgPhotometry() = 0;
  // The measurements window's logic; null while it is closed.
  virtual CPhotoMeasurementsDlg* GetDlgPhotoMeasurements() = 0;
  // The session planner's logic; null while it is closed. Show opens it.
  virtual CSessionPlannerDlg* GetDlgSessionPlanner() = 0;
  virtual void ShowDlgSessionPlanner() = 0;
  // Shows the observation in the image viewer, with the reference observation when there is one.
  virtual void ShowObservationInViewer(const OBSERVATION_ENTRY& observation, const OBSERVATION_ENTRY* reference) = 0;
};

// Width and height of a text in a font; every text the plot lays out is measured through it.
using LcTextMeasure = std::function<void(const CFont& font, const std::string& text, double* width, double* height)>;

// One tick label: its text and the corner or edge it is drawn from (view pixels). Horizontal labels
// hang from their top-left corner; vertical ones are right-aligned to `x` with their top at `y`.
struct LC_TICK_LABEL {
  std::string text;
  int x = 0;
  int y = 0;
};

// A time marker of the session-planner command.
struct LC_MARKER {
  bool selected = false;
  double time = 0;  // JD
};

// The session times (JD, start to end in steps of the minutes) at which each marker's phase
// recurs: per session time and marker, the marker moved by the whole periods nearest to it. False,
// with no time, for a step of zero or less or a period that is not positive.
bool LcPhaseTimesOverSession(const std::vector<double>& markers, double startJd, double endJd, int stepMinutes,
                             double period, std::vector<double>* times);

class CLightcurveCtrl : public LightcurveLegend {
 public:
  CLightcurveCtrl();
  ~CLightcurveCtrl() override;
  CLightcurveCtrl(const CLightcurveCtrl&) = delete;
  CLightcurveCtrl& operator=(const CLightcurveCtrl&) = delete;

  void SetView(LightcurveCtrlView* view) { m_view = view; }
  void SetHost(LightcurveCtrlHost* host) { m_host = host; }
  // Replaces the text measuring (fonts by default), so layouts can be checked with fixed metrics.
  void SetTextMeasure(LcTextMeasure measure) { m_measure = std::move(measure); }
  void OnPaint();
  void Redraw();
  void ReleaseResources();
  bool SaveToPng(const std::string& path);

  LcPointList& GetPoints() { return m_points; }
  const LcPointList& GetModelPoints() const { return m_modelPoints; }
  void ClearPoints();
  void ReleaseData();
  void SetModelCurve(const LcPointList* model);

  // The legend rows (the point builder fills them).
  void ClearEntries() override { m_legendBox.ClearEntries(); }
  void AddEntry(PHOTOMETRY_SET* set, int32_t curveKey, int32_t setNumber, double firstJd, double lastJd) override;
  const std::vector<LC_LEGEND_ENTRY>& LegendEntries() const { return m_legendBox.Entries(); }
  const CLightcurveLegend& Legend() const { return m_legendBox; }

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
  void SetYLabelFormat(const std::string& f) { m_yLabelFormat = f.substr(0, 255); }
  void SetXAxisTitle(const std::string& t) { m_xAxisTitle = t; }
  void SetYAxisTitle(const std::string& t) { m_yAxisTitle = t; }
  const std::string& GetXAxisTitle() const { return m_xAxisTitle; }
  const std::string& GetYAxisTitle() const { return m_yAxisTitle; }
  void SetTitleText(const std::string& t) { m_titleBox.SetText(t); }
  const std::string& GetTitleText() const { return m_titleBox.GetText(); }
  void SetNotesText(const std::string& t) { m_notesBox.SetText(t); }
  const std::string& GetNotesText() const { return m_notesBox.GetText(); }
  // The object label of the title: the custom title, or the photometry window's name of its first
  // shown set ("<Unnamed object>" without one); other title modes leave the text as it is.
  void GetObjectLabel(const LC_GRAPH_SETTINGS& graph, std::string* text) const;
  const CLightcurveTitle& Title() const { return m_titleBox; }
  const CLightcurveNotes& Notes() const { return m_notesBox; }
  const CLightcurvePlotArea& PlotArea() const { return m_plotArea; }
  void SetFitOrder(int32_t order) {
    m_iFitOrder = order;
    m_legendBox.SetFitOrder(order);
  }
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
  void SetLogX(bool v) { m_bLogX = v; }
  bool GetLogX() const { return m_bLogX; }
  // The first point with the least time distance; null for an empty list.
  const LC_POINT* FindNearestPoint(double time) const;

  // Horizontal value of a data point (second half of a split plot reported through *secondHalf).
  double TransformX(double time, bool* secondHalf) const;
  // Data to view pixels (label tops, no half-label shift) and back.
  void DataToView(double x, double y, double* column, double* row) const;
  void ViewToData(double column, double row, double* x, double* y) const;
  const LC_PLOT_CONTEXT& Context() const { return m_context; }
  LC_PLOT_CONTEXT& MutableContext() { return m_context; }
  // The plot rectangle, the legend's place and the horizontal pixel span of the view's size.
  void UpdateLayout();
  // The half vertical label height added to every data row.
  int HalfLabelHeight() const { return m_iLabelHeight / 2; }
  // Vertical ticks after the last paint: value step, count and the shown range they round to.
  double GetYTickStep() const { return m_dYTickStep; }
  int32_t GetYTickCount() const { return m_iYTickCount; }
  double GetYShownMin() const { return m_dYShownMin; }
  double GetYShownMax() const { return m_dYShownMax; }
  int32_t GetXPixelMin() const { return m_iXPixelMin; }
  int32_t GetXPixelMax() const { return m_iXPixelMax; }
  // The tick labels of the last layout.
  std::vector<LC_TICK_LABEL> XTickLabels() const;
  std::vector<LC_TICK_LABEL> YTickLabels() const;
  // The horizontal caption: the axis title, or "JD_UTC: <day> +" with JD labels.
  std::string XCaptionText() const;
  // The read-out of the selection rectangle: its time span in the time unit and its magnitude span.
  std::string ReadoutText() const;
  // Whether the symbol sheets are loaded.
  bool SymbolsLoaded() const { return !m_classicSymbols.IsEmpty() && !m_outlinedSymbols.IsEmpty(); }

  // Symbols are 2 x code + 1 pixels for codes 2 to 6, else 3.
  static int GetSymbolSize(int code) { return code >= 2 && code <= 6 ? 2 * code + 1 : 3; }
  // One point symbol centred at (column, row): black squares in the periodogram, the half's sprite
  // in split-halves plots, squares in the colour of the filter or band code when grouped by them,
  // black squares in the plain style, else the sprite of the set number (or of the MPC code's or
  // designation's key) shifted by the symbol map; a red ring around a selected point.
  void DrawSymbol(const LC_GRAPH_SETTINGS& graph, int column, int row, bool secondHalf, bool filled, bool selected,
                  int32_t setNumber, int size, int32_t groupKey);
  // Filter codes 1..14 and band codes 1..12 of a whole text (case-sensitive), 0 for none, and the
  // name of a code, "?" outside the table (lightcurve_group_keys.cpp, beside the tables).
  static int32_t GetFilterIndex(std::string_view text);
  static std::string GetFilterName(int32_t code);
  static int32_t GetBandIndex(std::string_view text);
  static std::string GetBandName(int32_t code);
  // Symbols and the legend menu (lightcurve_ctrl_symbols.cpp).
  // The classic sheet for style 0, the outlined one for style 1, none otherwise.
  const PlotSymbolSet* GetStyleSymbols() const;
  const PlotSymbolSet* GetFirstHalfSymbols() const;
  const PlotSymbolSet* GetSecondHalfSymbols() const;
  // The draw size of a sprite; 0 x 0 when the set has none.
  static void GetSpriteSize(const PlotSymbolSet* symbols, int symbol, bool filled, int size, int* width, int* height);
  // The sprite number of a set or key under the legend type and symbol map.
  static int SpriteNumber(const LC_GRAPH_SETTINGS& graph, int32_t setNumber, int32_t groupKey);
  // The key the point is grouped under by the legend type.
  static int32_t PointGroupKey(const LC_POINT& p, const LC_GRAPH_SETTINGS& graph);
  // The light-curve window's graph settings and legend flags; none and false while it is closed.
  const LC_GRAPH_SETTINGS* GetGraphSettings() const;
  bool GetLegendFlag(int bit) const;
  // Legend-menu commands: each saves the graph settings, keeps an open graph settings window in
  // step and (but for SetLegendFlag without redraw) refreshes the menu and redraws.
  void SetLegendType(uint32_t type);
  void SetLegendFlag(int bit, bool on, bool redraw);
  void ToggleLegendFlag(int bit);
  void SelectSymbolMap(int map);
  void UpdateLegendMenu();
  // The short stretch of model curve the legend shows beside its fit-order row.
  void DrawCurveSample(int x, int y);
  void MeasureIn(const CFont& font, const std::string& text, double* width, double* height) const;
  // Any text in the horizontal caption font.
  void MeasureCaption(const std::string& text, double* width, double* height) const {
    MeasureIn(m_captionFont, text, width, height);
  }
  // Vertical label height H and width W from the previous paint's shown range.
  void MeasureYLabels(double* width, double* height) const;
  // The text in the font, black and without background, in the rectangle (DrawText flags).
  void DrawTextIn(const CFont& font, const std::string& text, int left, int top, int right, int bottom, unsigned flags);

  // Mouse in view pixels: a press inside the plot rectangle starts a selection rectangle, the
  // release selects the points inside it (shift keeps the others selected). The periodogram only
  // records the positions.
  void OnMouseMove(double x, double y);
  void OnMouseDown(double x, double y);
  void OnMouseUp(double x, double y, bool shift);
  bool IsSelecting() const { return m_bSelecting; }
  // The first selected point's measurement in the photometry windows: its set made current, its
  // row shown and selected in the measurements table.
  void ShowFirstSelectedPoint();
  // Selects the points inside the selection rectangle; the number selected.
  int SelectInRect(bool shift);
  // Every point becomes selected exactly when one of its entries is in the list.
  void SelectPointsWithEntries(const std::vector<PHOTOMETRY_ENTRY*>& entries);
  void ResetSelection();
  // Arrow keys and the plot menu: a step of 0.1 (magnitudes or days), a tenth with shift, a
  // hundredth with option, on every selected point and its entries; reset clears the entries'
  // offsets and rebuilds the curves. Nothing while the light-curve window is closed.
  void ApplyMagOffset(bool plus, bool shift, bool option, bool reset);
  void ApplyTimeOffset(bool plus, bool shift, bool option, bool reset);
  // Deletes the measurements behind the selected points from their sets (photometry, light-curve
  // and measurements windows open).
  void DeleteSelectedPoints();
  // Nine markers spread over the gap around the clicked position and the times of the planner's
  // session at which those phases recur, handed to the session planner.
  void OpenSessionPlanner(int px, int py);
  // The legend menu belongs to the legend box when the legend is shown, the default menu to the
  // plot rectangle.
  bool WantsLegendMenu(int x, int y) const;
  bool WantsDefaultMenu(int x, int y) const;
  void ShowLegendOptions();

  // The markers (JD), all unselected; and the one nearest in horizontal value to a UNIX time
  // selected, the others not.
  void SetMarkers(const std::vector<double>& times);
  const std::vector<LC_MARKER>& GetMarkers() const { return m_markers; }
  void SelectNearestMarker(double unixTime);

  // The three settings records of the light-curve window (defaults while it is closed).
  const LC_GRAPH_SETTINGS& GraphSettings() const;
  const LC_SETTINGS_MAGNITUDE& MagnitudeSettings() const;
  const SETTINGS_LIGHTCURVE_LEGEND& LegendSettings() const;

 private:
  void CreateResources();
  void ComputeYTicks();
  // Time labels in JD: the window is open, the flag set, the window's plot raw, not a periodogram.
  bool JdLabelMode() const;
  // The time of the earliest point of the window's curves; -1 without one.
  double EarliestCurveTime() const;
  // Horizontal tick step and count for the plot width; also sets the horizontal pixel span.
  void ComputeXTicks();
  // Rows of the vertical ticks: +0, -1, +1, -2, +2 ... with their values.
  std::vector<std::pair<double, int>> YTickRows() const;
  void DrawTicks();
  void DrawTickLabels();
  // The pixel of a data position (half-label shift included); false unless it lies at least two
  // pixels inside the plot rectangle.
  bool PixelInsidePlot(double x, double y, int* column, int* row) const;
  void DrawPoints(int pass);
  void DrawErrorBar(const LC_POINT& p, int column, int32_t setNumber, int32_t groupKey);
  void DrawModelCurve();
  void DrawSelectionRect();
  void DrawMarkers();
  void DrawReadout();
  void DrawCaptions();
  // The selection rectangle limited to one pixel inside the plot rectangle.
  void ClippedSelection(int* left, int* top, int* right, int* bottom) const;
  // The pen of a point's error bar: its code's colour, black in the plain style, else its sprite's.
  CPen* ErrorBarPen(const LC_GRAPH_SETTINGS& graph, int32_t setNumber, int32_t groupKey);
  // Legend, plot area, title, notes: the order in which they see the mouse.
  std::array<CLightcurveElement*, 4> ElementsInMouseOrder();
  void ApplyOffset(bool magnitude, bool plus, bool shift, bool option, bool reset);
  CLightcurveDlg* Dlg() const;

  LcPointList m_points;
  LcPointList m_modelPoints;
  std::vector<LC_MARKER> m_markers;
  LC_PLOT_CONTEXT m_context;
  // Built in this order, torn down in the reverse one.
  CLightcurveLegend m_legendBox{*this};
  CLightcurvePlotArea m_plotArea{*this};
  CLightcurveTitle m_titleBox{*this};
  CLightcurveNotes m_notesBox{*this};
  CDC m_dc;
  LightcurveCtrlView* m_view = nullptr;
  LightcurveCtrlHost* m_host = nullptr;
  LcTextMeasure m_measure;
  PlotSymbolSet m_outlinedSymbols;
  PlotSymbolSet m_classicSymbols;
  bool m_bResourcesCreated = false;
  bool m_bLayoutPending = true;
  bool m_bJdLabels = false;
  bool m_bInvertMag = true;
  bool m_bShowErrors = true;
  bool m_bCenterZero = false;
  bool m_bPeriodogram = false;
  bool m_bLogX = false;
  bool m_bSelecting = false;
  int32_t m_iSelX0 = 0, m_iSelY0 = 0, m_iSelX1 = 0, m_iSelY1 = 0;
  double m_dShiftTime = 0;
  double m_dShift = 0;
  double m_dEpoch = 0;
  double m_dPeriod = 0;
  double m_dYTickSpacing = 0;
  double m_dYTickStep = 0;
  double m_dYShownMin = 0, m_dYShownMax = 0;
  int32_t m_iYTickCount = 0;
  double m_dXLabelOffset = 0;
  double m_dXLabelScale = 1.0;
  int32_t m_iXTickCount = 0;
  double m_dXLabelStep = 0;
  int m_iXLabelWidth = 0;
  int32_t m_iFitOrder = 0;
  int32_t m_iXPixelMin = 0, m_iXPixelMax = 100;
  int32_t m_iYPixelTop = 0, m_iYPixelBottom = 100;
  double m_dXMin = 0, m_dYMin = 0, m_dXMax = 1, m_dYMax = 1;
  int m_iLabelHeight = 0;
  int m_iLabelWidth = 0;
  int32_t m_iYTickLength = 10, m_iXTickLength = 10;
  std::string m_xAxisTitle = "HORIZONTAL";
  std::string m_yAxisTitle = "VERTICAL";
  std::string m_xLabelFormat = "%.2f";
  std::string m_yLabelFormat = "% 4.2f";
  CPen m_symbolPens[9];
  CLightcurveGroupPens m_groupPens;
  CPen m_borderPen, m_framePen, m_maskPen, m_axisPen, m_curvePen, m_blackPen, m_redPen, m_ringPen, m_selectionPen;
  CBrush m_backgroundBrush, m_hollowBrush, m_curveBrush, m_blackBrush, m_redBrush, m_markerBrush, m_markerSelectedBrush;
  CFont m_labelFont, m_captionFont, m_verticalCaptionFont;
};
