// WndCometResultsKOPR, the growth-curve plot window: the "File" menu and the plot view over a
// CCometResultsKOPRDlg, created when the window loads and destroyed when it closes; a 0.5 s timer
// redraws the plot while a run adds points.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "comets/comet_results_kopr_dlg.h"
#include "core/windows/my_window_controller.h"
#include "platform/main_thread.h"
#include "ui/my_menu_item.h"

class MyMenuBarView;
class ViewKOPR;

class WndCometResultsKOPR : public MyWindowController, public MyMenuReceiver, public CometResultsKOPRView {
  Q_OBJECT

 public:
  WndCometResultsKOPR(std::string windowNibName, std::unique_ptr<CometResultsKOPRHost> host);
  ~WndCometResultsKOPR() override;

  CCometResultsKOPRDlg* getDlgCometResultsKOPR() const { return m_pDlg.get(); }
  WindowLogicRef Logic() const override { return WindowLogicRef::Of(m_pDlg.get()); }
  void doClose() override;
  void performMenuAction(const std::string& action) override;

  // CometResultsKOPRView.
  void InvalidatePlot() override;
  bool SavePlotToPng(const std::string& path) override;
  std::optional<std::string> ChoosePngPath() override;

  ViewKOPR* viewKOPR() const { return m_viewKOPR; }
  MyMenuBarView* viewMenuBar() const { return m_viewMenuBar; }

 protected:
  void windowDidLoad() override;

 private:
  std::unique_ptr<CometResultsKOPRHost> m_pHost;
  std::unique_ptr<CCometResultsKOPRDlg> m_pDlg;
  MyMenuBarView* m_viewMenuBar = nullptr;
  ViewKOPR* m_viewKOPR = nullptr;
  platform::Timer m_timerRefresh;
};
