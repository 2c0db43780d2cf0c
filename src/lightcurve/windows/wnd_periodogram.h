// WndPeriodogram, the periodogram window ("Period Spectrum"): its in-window menu bar (File, Scale),
// the plot view in periodogram mode and the two axis-range strips. Every action is carried out by
// its logic CPeriodogramDlg.
#pragma once

#include <QPointer>
#include <memory>
#include <optional>
#include <string>

#include "core/windows/my_window_controller.h"
#include "lightcurve/lightcurve_ctrl.h"
#include "lightcurve/lightcurve_host.h"
#include "lightcurve/periodogram_dlg.h"
#include "lightcurve/periodogram_host.h"
#include "lightcurve/windows/view_lightcurve.h"
#include "ui/my_menu_item.h"
#include "ui/windows/my_menu_bar_view.h"
#include "ui/windows/view_axis_range.h"

class WndPeriodogram : public MyWindowController,
                       public LightcurveWindowView,
                       public LightcurveCtrlHost,
                       public MyMenuReceiver {
  Q_OBJECT

 public:
  WndPeriodogram(std::string windowNibName, std::unique_ptr<PeriodogramHost> host);
  ~WndPeriodogram() override;

  CPeriodogramDlg* getDlgPeriodogram() const { return m_pDlgPeriodogram.get(); }
  WindowLogicRef Logic() const override { return WindowLogicRef::Of(m_pDlgPeriodogram.get()); }
  void doClose() override;

  CLightcurveCtrl* GetLightcurveCtrl() override;
  void SetMenuChecked(const char* action, bool checked) override;
  void SetAxisRangeSpan(bool horizontal, double low, double high) override;
  void SetVertRangeInverted(bool inverted) override;
  std::optional<std::string> ChooseSaveFile(const std::string& extension, const std::string& title) override;
  void OpenInTextEditor(const std::string& path) override;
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

  MyMenuBarView* viewMenuBar() const { return _viewMenuBar; }
  ViewLightcurve* viewPeriodogram() const { return _viewPeriodogram; }
  ViewAxisRange* viewAxisRangeHorz() const { return _viewAxisRangeHorz; }
  ViewAxisRange* viewAxisRangeVert() const { return _viewAxisRangeVert; }
  MyMenuItem* menuItemScaleLinear() const { return m_pItemScaleLinear; }
  MyMenuItem* menuItemScaleLog() const { return m_pItemScaleLog; }

 protected:
  void windowDidLoad() override;

 private:
  MyMenuBarView* buildMenuBar(QWidget* parent);

  std::unique_ptr<PeriodogramHost> m_pHost;  // outlives the logic
  std::unique_ptr<CPeriodogramDlg> m_pDlgPeriodogram;
  QPointer<MyMenuBarView> _viewMenuBar;
  QPointer<ViewLightcurve> _viewPeriodogram;
  QPointer<ViewAxisRange> _viewAxisRangeHorz;
  QPointer<ViewAxisRange> _viewAxisRangeVert;
  MyMenuItem* m_pItemScaleLinear = nullptr;  // owned by the menu bar
  MyMenuItem* m_pItemScaleLog = nullptr;
};
