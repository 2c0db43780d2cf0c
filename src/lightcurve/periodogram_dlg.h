// CPeriodogramDlg, the logic of the periodogram window ("Period Spectrum"): the RMSE of every trial
// of the last period search against its trial period, drawn by a light-curve plot control in
// periodogram mode with two axis-range strips, a linear or logarithmic period axis, and CSV and PNG
// export. The period search fills it; it computes nothing of its own. Main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "core/wnd.h"
#include "lightcurve/lc_point.h"
#include "lightcurve/lightcurve_host.h"
#include "lightcurve/periodogram_host.h"

class CLightcurveCtrl;

class CPeriodogramDlg : public CWnd {
 public:
  // The window's view gives the plot control and the strips; it outlives this object.
  CPeriodogramDlg(PeriodogramHost& host, LightcurveWindowView& view);
  void HandleMessage(int, int64_t, int64_t) override {}

  // Reads the settings file and sets the plot up: classic style, empty notes, the axis titles,
  // "Period Spectrum", periodogram mode and the stored period scale; sets the Scale check marks.
  void OnInitDialog();

  // The plot's point list, which the period search empties and fills: time = trial period in days,
  // magnitude = RMSE in hundredths of a magnitude, in ascending period.
  LcPointList& GetPoints();
  // The unit of the period axis and of the CSV (0 seconds ... 5 years); another unit is stored but
  // changes neither the axis title nor the label scale.
  void SetTimeUnit(int32_t unit);
  int32_t GetTimeUnit() const { return m_iTimeUnit; }
  // Fits both axes and both strips to the points and redraws; with no points nothing changes.
  void Refresh();
  // The graph settings changed: the plot rebuilds its drawing resources and redraws.
  void Redraw();

  // A strip's handles moved to low ... high (days, or hundredths of a magnitude).
  void OnHorzRangeChanged(double low, double high);
  void OnVertRangeChanged(double low, double high);

  // The Scale menu: the period axis, saved to the settings file at once.
  void OnScaleLinear() { SetLogScale(false); }
  void OnScaleLog() { SetLogScale(true); }
  bool GetLogScale() const { return m_bLogScale; }

  // File menu: a save panel, then the file; Exit closes the window.
  void OnSaveCsv();
  void OnSavePng();
  void OnExit() { m_host.ClosePeriodogram(); }
  // "Period(<unit name>),RMSE" and one "%f,%f" line per point (period in the unit, RMSE), CR LF
  // line ends; false, with the reason in *error, when the file could not be written.
  bool WriteCsv(const std::string& path, std::string* error);
  static std::string CsvText(const LcPointList& points, int32_t unit);

 private:
  void SetLogScale(bool on);
  void ShowScaleMenu();
  CLightcurveCtrl* Ctrl() const { return m_view.GetLightcurveCtrl(); }

  PeriodogramHost& m_host;
  LightcurveWindowView& m_view;
  bool m_bLogScale = false;
  int32_t m_iTimeUnit = 3;  // days
  LcPointList m_noPoints;   // what GetPoints gives once the plot control has gone with the view
};

// The actions of the periodogram window's menu items, also its check-mark keys.
namespace pgaction {
inline constexpr const char* kSaveCsv = "onMenuFileSaveCSV";
inline constexpr const char* kSavePng = "onMenuFileSavePNG";
inline constexpr const char* kExit = "onMenuFileExit";
inline constexpr const char* kScaleLinear = "onMenuScaleLinear";
inline constexpr const char* kScaleLog = "onMenuScaleLog";
}  // namespace pgaction
