// WndLightcurve, the light-curve window: its in-window menu bar (File, Graph, Data, Style, Time
// Unit, LTC, Magnitude, Display, Period), the plot view and the two axis-range strips. Every action
// is carried out by its logic CLightcurveDlg.
#pragma once

#include <memory>
#include <string>

#include "lightcurve/lightcurve_dlg.h"
#include "lightcurve/lightcurve_host.h"
#include "lightcurve/windows/view_lightcurve.h"
#include "lightcurve/windows/wnd_lightcurve_plot.h"

class WndLightcurve : public WndLightcurvePlot, public LightcurveCtrlHost {
  Q_OBJECT

 public:
  WndLightcurve(std::string windowNibName, std::unique_ptr<LightcurveHost> host);
  ~WndLightcurve() override;

  CLightcurveDlg* getDlgLightcurve() const { return m_pDlgLightcurve.get(); }
  WindowLogicRef Logic() const override { return WindowLogicRef::Of(m_pDlgLightcurve.get()); }
  void doClose() override;
  // The child windows of this window, opened through the registry with this one as parent.
  void showWndLCGraphSettings(bool show);
  void showWndLCDataSettings(bool show);
  void showWndModifyGValue(bool show);

  void performMenuAction(const std::string& action) override;
  // The plot control's questions: this window's logic and the legend options window.
  CLightcurveDlg* GetDlgLightcurve() override { return m_pDlgLightcurve.get(); }
  void ShowLegendOptions() override;
  CPhotometryDlg* GetDlgPhotometry() override { return m_pHost->GetDlgPhotometry(); }
  CPhotoMeasurementsDlg* GetDlgPhotoMeasurements() override { return m_pHost->GetDlgPhotoMeasurements(); }
  CSessionPlannerDlg* GetDlgSessionPlanner() override { return m_pHost->GetDlgSessionPlanner(); }
  void ShowDlgSessionPlanner() override { m_pHost->ShowWindowByName("WndSessionPlanner"); }
  void ShowObservationInViewer(const OBSERVATION_ENTRY& observation, const OBSERVATION_ENTRY* reference) override {
    m_pHost->ShowObservationInViewer(observation, reference);
  }

  ViewLightcurve* viewLightcurve() const { return plotView(); }

 protected:
  void windowDidLoad() override;

 private:
  std::unique_ptr<LightcurveHost> m_pHost;  // outlives the logic
  std::unique_ptr<CLightcurveDlg> m_pDlgLightcurve;
};
