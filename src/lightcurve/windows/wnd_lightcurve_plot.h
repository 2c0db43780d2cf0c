// WndLightcurvePlot, the frame of the windows that show a light-curve plot (the light-curve window
// and the periodogram): an in-window menu bar above the plot view, the vertical axis-range strip
// beside it and the horizontal one below, and the window side of their logic's view.
#pragma once

#include <QPointer>
#include <functional>
#include <optional>
#include <string>

#include "core/windows/my_window_controller.h"
#include "lightcurve/lightcurve_ctrl.h"
#include "lightcurve/lightcurve_host.h"
#include "lightcurve/windows/view_lightcurve.h"
#include "ui/my_menu_item.h"
#include "ui/windows/my_menu_bar_view.h"
#include "ui/windows/view_axis_range.h"

class WndLightcurvePlot : public MyWindowController, public LightcurveWindowView, public MyMenuReceiver {
  Q_OBJECT

 public:
  using MyWindowController::MyWindowController;

  CLightcurveCtrl* GetLightcurveCtrl() override;
  void SetMenuChecked(const char* action, bool checked) override;
  void SetAxisRangeSpan(bool horizontal, double low, double high) override;
  void SetVertRangeInverted(bool inverted) override;
  std::optional<std::string> ChooseSaveFile(const std::string& extension, const std::string& title) override;
  void OpenInTextEditor(const std::string& path) override;

  MyMenuBarView* viewMenuBar() const { return _viewMenuBar; }
  ViewAxisRange* viewAxisRangeHorz() const { return _viewAxisRangeHorz; }
  ViewAxisRange* viewAxisRangeVert() const { return _viewAxisRangeVert; }

 protected:
  using RangeChanged = std::function<void(double low, double high)>;
  // Lays the loaded window out at that size (or the frame kept under the autosave name) with the
  // menus of the table above the plot, whose control asks `host`; moving a strip's handles reports
  // its low and high values. The menu bar drops its entries when the window closes.
  template <size_t N>
  void buildPlotWindow(const MenuBarEntry (&menus)[N], LightcurveCtrlHost* host, int width, int height,
                       const char* autosaveName, RangeChanged onHorz, RangeChanged onVert) {
    auto* bar = new MyMenuBarView(window());
    AddMenuBarEntries(bar, menus, this);
    layOut(bar, host, width, height, autosaveName, std::move(onHorz), std::move(onVert));
  }
  ViewLightcurve* plotView() const { return _viewPlot; }
  // The plot control goes with the window; its logic must be gone first.
  void closePlot();

 private:
  void layOut(MyMenuBarView* bar, LightcurveCtrlHost* host, int width, int height, const char* autosaveName,
              RangeChanged onHorz, RangeChanged onVert);

  QPointer<MyMenuBarView> _viewMenuBar;
  QPointer<ViewLightcurve> _viewPlot;
  QPointer<ViewAxisRange> _viewAxisRangeHorz;
  QPointer<ViewAxisRange> _viewAxisRangeVert;
};
