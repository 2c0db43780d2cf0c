// WndPeriodogram, the periodogram window ("Period Spectrum"): its in-window menu bar (File, Scale),
// the plot view in periodogram mode and the two axis-range strips. Every action is carried out by
// its logic CPeriodogramDlg.
#pragma once

#include <memory>
#include <string>

#include "lightcurve/lightcurve_ctrl.h"
#include "lightcurve/periodogram_dlg.h"
#include "lightcurve/periodogram_host.h"
#include "lightcurve/windows/view_lightcurve.h"
#include "lightcurve/windows/wnd_lightcurve_plot.h"
#include "ui/my_menu_item.h"

class WndPeriodogram : public WndLightcurvePlot, public LightcurveCtrlHost {
  Q_OBJECT

 public:
  WndPeriodogram(std::string windowNibName, std::unique_ptr<PeriodogramHost> host);
  ~WndPeriodogram() override;

  CPeriodogramDlg* getDlgPeriodogram() const { return m_pDlgPeriodogram.get(); }
  WindowLogicRef Logic() const override { return WindowLogicRef::Of(m_pDlgPeriodogram.get()); }
  void doClose() override;
  void performMenuAction(const std::string& action) override;

  // The plot control's questions: it draws with the light-curve window's graph settings and names
  // the photometry window's object in its title. A periodogram shows no legend and offers no point
  // commands, so the calls behind those have nothing to answer.
  CLightcurveDlg* GetDlgLightcurve() override { return m_pHost->GetDlgLightcurve(); }
  CPhotometryDlg* GetDlgPhotometry() override { return m_pHost->GetDlgPhotometry(); }
  void ShowLegendOptions() override {}
  CPhotoMeasurementsDlg* GetDlgPhotoMeasurements() override { return nullptr; }
  CSessionPlannerDlg* GetDlgSessionPlanner() override { return nullptr; }
  void ShowDlgSessionPlanner() override {}
  void ShowObservationInViewer(const OBSERVATION_ENTRY&, const OBSERVATION_ENTRY*) override {}

  ViewLightcurve* viewPeriodogram() const { return plotView(); }
  // The Scale menu's two check items; null once the window has closed.
  MyMenuItem* menuItemScaleLinear() const { return m_pItemScaleLinear; }
  MyMenuItem* menuItemScaleLog() const { return m_pItemScaleLog; }

 protected:
  void windowDidLoad() override;

 private:
  std::unique_ptr<PeriodogramHost> m_pHost;  // outlives the logic
  std::unique_ptr<CPeriodogramDlg> m_pDlgPeriodogram;
  MyMenuItem* m_pItemScaleLinear = nullptr;  // owned by the menu bar
  MyMenuItem* m_pItemScaleLog = nullptr;
};
