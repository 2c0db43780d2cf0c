// WndLightcurve, the light-curve window: its in-window menu bar (File, Graph, Data, Style, Time
// Unit, LTC, Magnitude, Display, Period), the plot view and the two axis-range strips. Every action
// is carried out by its logic CLightcurveDlg.
#pragma once

#include <QPointer>
#include <memory>
#include <optional>
#include <string>

#include "core/windows/my_window_controller.h"
#include "lightcurve/lightcurve_dlg.h"
#include "lightcurve/lightcurve_host.h"
#include "lightcurve/windows/view_lightcurve.h"
#include "ui/my_menu_item.h"
#include "ui/windows/my_menu_bar_view.h"
#include "ui/windows/view_axis_range.h"

class WndLightcurve : public MyWindowController,
                      public LightcurveWindowView,
                      public LightcurveCtrlHost,
                      public MyMenuReceiver {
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

  CLightcurveCtrl* GetLightcurveCtrl() override;
  void SetMenuChecked(const char* action, bool checked) override;
  void SetAxisRangeSpan(bool horizontal, double low, double high) override;
  void SetVertRangeInverted(bool inverted) override;
  std::optional<std::string> ChooseSaveFile(const std::string& extension, const std::string& title) override;
  void OpenInTextEditor(const std::string& path) override;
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

  MyMenuBarView* viewMenuBar() const { return _viewMenuBar; }
  ViewLightcurve* viewLightcurve() const { return _viewLightcurve; }
  ViewAxisRange* viewAxisRangeHorz() const { return _viewAxisRangeHorz; }
  ViewAxisRange* viewAxisRangeVert() const { return _viewAxisRangeVert; }

 protected:
  void windowDidLoad() override;

 private:
  MyMenuBarView* buildMenuBar(QWidget* parent);

  std::unique_ptr<LightcurveHost> m_pHost;  // outlives the logic
  std::unique_ptr<CLightcurveDlg> m_pDlgLightcurve;
  QPointer<MyMenuBarView> _viewMenuBar;
  QPointer<ViewLightcurve> _viewLightcurve;
  QPointer<ViewAxisRange> _viewAxisRangeHorz;
  QPointer<ViewAxisRange> _viewAxisRangeVert;
};
