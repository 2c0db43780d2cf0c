// WndSkyCoverage, the sky-coverage window: the menu bar with "Overlay" and "Plot Size" and the
// chart's view; its logic is CSkyCoverageDlg.
#pragma once

#include <QPointer>
#include <memory>
#include <string>

#include "core/windows/my_window_controller.h"
#include "ui/my_menu_item.h"
#include "ui/sky_coverage_dlg.h"
#include "ui/sky_coverage_host.h"
#include "ui/sky_coverage_window.h"
#include "ui/windows/view_img_sky_coverage.h"

// Declares a window that stands between the chart, the menu bar and the logic. It receives menu
// actions as a MyMenuReceiver and offers the logic the chart and the check marks as a
// SkyCoverageWindow. Loading creates the parts, and doClose releases the logic first.
class MyMenuBarView;

class WndSkyCoverage : public MyWindowController, public SkyCoverageWindow, public MyMenuReceiver {
  Q_OBJECT

 public:
  WndSkyCoverage(std::string windowNibName, std::unique_ptr<SkyCoverageHost> host);
  ~WndSkyCoverage() override;

  CSkyCoverageDlg* getDlgSkyCoverage() const { return m_pDlgSkyCoverage.get(); }
  ViewImgSkyCoverage* viewImgSkyCoverage() const { return m_view; }
  MyMenuBarView* viewMenuBar() const { return m_menuBar; }

  WindowLogicRef Logic() const override { return WindowLogicRef::Of(m_pDlgSkyCoverage.get()); }
  void doClose() override;
  void performMenuAction(const std::string& action) override;

  // SkyCoverageWindow.
  CImgSkyCoverage* GetImgSkyCoverage() override;
  void CheckMenuItem(const std::string& action, bool checked) override;

 protected:
  void windowDidLoad() override;

 private:
  void initMenuBar();

  // Must stay declared before m_pDlgSkyCoverage: the logic holds a raw pointer to the host, and
  // members are destroyed in reverse order, so the host outlives it.
  std::unique_ptr<SkyCoverageHost> m_pHost;
  std::unique_ptr<CSkyCoverageDlg> m_pDlgSkyCoverage;
  QPointer<MyMenuBarView> m_menuBar;
  QPointer<ViewImgSkyCoverage> m_view;
};
