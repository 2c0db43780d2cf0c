// CLightcurveDlg, the logic of the light-curve window: it has the photometry sets build the plotted
// points, sets up the raw, phased and split plots, relabels them, applies the light-time and H-G
// corrections, keeps the window's magnitude, data and legend settings and writes the plotted points
// as CSV. Drawing belongs to the plot control. Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/wnd.h"
#include "lightcurve/lc_circumstances.h"
#include "lightcurve/lc_data_settings.h"
#include "lightcurve/lc_graph_settings.h"
#include "lightcurve/lc_settings_magnitude.h"
#include "lightcurve/lightcurve_host.h"
#include "lightcurve/lightcurve_legend_settings.h"
#include "lightcurve/photometry_param.h"

class CLightcurveCtrl;
struct PHOTOMETRY_ENTRY;
struct PHOTOMETRY_SETTINGS;

// Menu actions of the light-curve window that carry a check mark.
namespace lcaction {
constexpr const char* kStyle[3] = {"onStyleClassic", "onStyleOutlined", "onStylePlain"};
constexpr const char* kTimeUnit[6] = {"onTimeSeconds", "onTimeMinutes", "onTimeHours",
                                      "onTimeDays",    "onTimeWeeks",   "onTimeYears"};
constexpr const char* kJd = "onTimeJD";
constexpr const char* kLtc = "onLtcUse";
constexpr const char* kHg = "onMagUseHG";
constexpr const char* kCenterZero = "onMagCenterZero";
constexpr const char* kInverted = "onMagInverted";
constexpr const char* kErrors = "onMagShowErrors";
constexpr const char* kRaw = "onDisplayRaw";
constexpr const char* kPhased = "onDisplayPhased";
constexpr const char* kSplitPhase = "onDisplaySplitPhase";
constexpr const char* kSplitHalves = "onDisplaySplitHalves";
}  // namespace lcaction

// Units per day of the time units 0..5 (seconds ... years); 1 for any other value.
double GetTimeUnitFactor(int32_t unit);

class CLightcurveDlg : public CWnd {
 public:
  explicit CLightcurveDlg(LightcurveHost& host);
  ~CLightcurveDlg() override;

  void HandleMessage(int, int64_t, int64_t) override {}
  // Binds the window, reads the settings files and gives the plot control its flags.
  void InitWindow(LightcurveWindowView* view);

  // Rebuilds the points when asked, recomputes extents and ranges, relabels and redraws.
  void Refresh(bool rebuild, bool resetHorz, bool resetVert);
  void FullRefresh() { Refresh(true, true, true); }
  void UpdateLabels(bool redraw);
  void UpdateMenuChecks();

  LcPointList* GetPoints();
  const LC_SETTINGS_MAGNITUDE& GetMagnitudeSettings() const { return m_magnitude; }
  const LC_DATA_SETTINGS& GetDataSettings() const { return m_data; }
  const LC_GRAPH_SETTINGS& GetGraphSettings() const { return m_graph; }
  // The live graph settings for the plot's legend-menu commands, which save them themselves; and
  // the graph settings window they keep in step, null while it is closed.
  LC_GRAPH_SETTINGS& EditGraphSettings() { return m_graph; }
  CLCGraphSettingsDlg* GetDlgLCGraphSettings() { return m_host.GetDlgLCGraphSettings(); }
  const SETTINGS_LIGHTCURVE_LEGEND& GetLegendSettings() const { return m_legend; }
  PHOTOMETRY_PARAM& GetPhotometryParam() { return m_param; }
  int32_t GetPlotType() const { return m_iPlotType; }
  int32_t GetPlotStyle() const { return m_iPlotStyle; }
  bool GetSplitHalves() const { return m_bSplitHalves; }
  int32_t GetTimeUnit() const { return m_magnitude.timeUnit; }
  bool GetLtc() const { return m_param.useLtc != 0; }
  bool GetHG() const { return m_param.reduced != 0; }

  // Plain setters used by the photometry window's plot commands.
  void SetPlotAllSets(bool all) { m_param.allSets = all ? 1 : 0; }
  void SetLtc(bool on) { m_param.useLtc = on ? 1 : 0; }
  void SetHG(bool on) { m_param.reduced = on ? 1 : 0; }
  void SetPlotType(int32_t type) { m_iPlotType = type; }
  // True when every plotted set has object data; false without the photometry window.
  bool HasObjectData();
  // Recomputes the plotted sets' reduced magnitudes, then a full refresh.
  void ApplyHG();
  // The photometry sets' settings; null while the photometry window is closed.
  PHOTOMETRY_SETTINGS* GetPhotometrySettings();
  // Rewrites the sets' current file, when they have one, and the automatic save.
  void SavePhotometry();
  // Phase-angle range and mean bisector over every entry of the plotted points; the period
  // search's figures while it is open.
  LC_CIRCUMSTANCES GetCircumstances();

  // Selects exactly the points that stand for one of the entries, and redraws.
  void SelectPoints(const std::vector<PHOTOMETRY_ENTRY*>& entries);
  // Selects the time marker nearest to the UNIX time.
  void MarkTime(double unixTime);
  // A raw plot becomes phased (check marks only, no redraw); the period search calls it before a
  // full refresh when it sets a period.
  void ShowPhasedIfRaw();
  // The time unit chosen in the period search: check marks, labels, the magnitude settings file.
  void ApplyTimeUnit(int32_t unit);

  void OnDataSettingsChanged(const LC_DATA_SETTINGS& settings);
  // The graph settings window's record becomes the live one; reset sets both axis ranges up again.
  void OnGraphSettingsChanged(const LC_GRAPH_SETTINGS& settings, bool reset);
  void SetLegendSettings(const SETTINGS_LIGHTCURVE_LEGEND& settings);

  // Menu handlers.
  void OnSaveCSV();
  // Writes the plotted points (sorted by time) as CSV; false when the file cannot be made or a
  // phased plot has no period.
  bool WriteCSV(const std::string& path);
  void OnSavePlot();
  void OnObsCircumstances();
  void OnExit();
  void SetStyle(int32_t style);
  void SetTimeUnit(int32_t unit);
  void OnToggleJD();
  void OnToggleLtc();
  void OnToggleHG();
  void OnToggleCenterZero();
  void OnToggleInverted();
  void OnToggleErrors();
  void OnDisplayRawPlot();
  void OnDisplayPhasedPlot();
  void ShowSplitPlot(bool halves);
  void OnFindPeriod();
  void OnManageDualPeriods();
  void OnHorzRangeChanged(double low, double high);
  void OnVertRangeChanged(double low, double high);

  // The period search when it is open and holds a period above 0.
  LightcurvePeriodSearch* PeriodWithSolution();

 private:
  // An open periodogram rebuilds its drawing from this window's graph settings.
  void RedrawPeriodogram();
  void SetUpPlot(bool resetHorz, bool resetVert, double t0, double t1, double yLow, double yHigh);
  void SaveMagnitude();

  LightcurveHost& m_host;
  LightcurveWindowView* m_view = nullptr;
  CLightcurveCtrl* m_ctrl = nullptr;
  SETTINGS_LIGHTCURVE_LEGEND m_legend;
  LC_SETTINGS_MAGNITUDE m_magnitude;
  LC_DATA_SETTINGS m_data;
  LC_GRAPH_SETTINGS m_graph;
  PHOTOMETRY_PARAM m_param;
  bool m_bSplitHalves = true;
  int32_t m_iPlotType = 0;
  int32_t m_iPlotStyle = 0;
};
