// A light-curve plot with the program around it, for the plot control's tests: a view of a set
// size that counts redraws and legend-menu refreshes, a host whose light-curve window reads its
// graph settings from a file the test writes (and whose graph settings window can be opened), and
// text metrics of 6 pixels a character and 10 a line.
#pragma once

#include <memory>
#include <string>

#include "lightcurve/lc_graph_settings.h"
#include "lightcurve/lc_graph_settings_dlg.h"
#include "lightcurve/lightcurve_ctrl.h"
#include "lightcurve/lightcurve_dlg.h"
#include "lightcurve/lightcurve_host.h"
#include "ui/image_surface.h"

namespace testsupport {

// 6 pixels for each character of the longest line, 10 for each line (CR ignored).
void LcFixedMetrics(const CFont& font, const std::string& text, double* width, double* height);

// The plot painted on a white surface of that size.
ImageSurface PaintLightcurve(CLightcurveCtrl& ctrl, int width, int height);

class LcPlotView : public LightcurveCtrlView {
 public:
  int ViewWidth() const override { return width; }
  int ViewHeight() const override { return height; }
  void RedrawView() override { ++redraws; }
  void SetViewCursor(LcCursor) override {}
  bool SaveViewToPng(const std::string&) override { return false; }
  void UpdateLegendMenu() override { ++legendMenuUpdates; }
  int width = 400;
  int height = 300;
  int redraws = 0;
  int legendMenuUpdates = 0;
};

class LcPlotHost : public LightcurveCtrlHost, public LightcurveHost, public LightcurveDialogHost {
 public:
  CLightcurveDlg* GetDlgLightcurve() override { return dlg.get(); }
  void ShowLegendOptions() override { ++legendOptions; }
  CPhotometryDlg* GetDlgPhotometry() override { return nullptr; }
  CPhotoMeasurementsDlg* GetDlgPhotoMeasurements() override { return nullptr; }
  CSessionPlannerDlg* GetDlgSessionPlanner() override { return nullptr; }
  void ShowDlgSessionPlanner() override {}
  void ShowObservationInViewer(const OBSERVATION_ENTRY&, const OBSERVATION_ENTRY*) override {}
  LightcurvePeriodSearch* GetPeriodSearch() override { return nullptr; }
  CLCGraphSettingsDlg* GetDlgLCGraphSettings() override { return graphDlg.get(); }
  CPeriodogramDlg* GetDlgPeriodogram() override { return periodogram; }
  void ShowWindowByName(const char*) override {}
  void CloseLightcurve() override {}
  // A light-curve window whose graph settings file holds these settings (false when it cannot be
  // written).
  bool OpenWindow(const LC_GRAPH_SETTINGS& graph);
  // The graph settings window over the light-curve window's live record.
  void OpenGraphSettings() { graphDlg = std::make_unique<CLCGraphSettingsDlg>(*this); }
  std::unique_ptr<CLightcurveDlg> dlg;
  std::unique_ptr<CLCGraphSettingsDlg> graphDlg;
  CPeriodogramDlg* periodogram = nullptr;  // not owned
  int legendOptions = 0;
};

}  // namespace testsupport
