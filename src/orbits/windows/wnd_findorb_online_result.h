// WndFindOrbOnlineResult, one window per finished orbit fit: the summary text, the residual table,
// the details of the selected rows, and the "Ephemeris" and "Orbit" menus.
#pragma once

#include <memory>
#include <string>

#include "core/windows/my_window_controller.h"
#include "orbits/findorb_online_result_dlg.h"
#include "orbits/findorb_result_receiver.h"
#include "ui/my_menu_item.h"

class MyMenuBarView;
class QPlainTextEdit;
class QTableWidget;
class QTimer;

class WndFindOrbOnlineResult : public MyWindowController, public MyMenuReceiver, public FindOrbResultReceiver {
  Q_OBJECT

 public:
  WndFindOrbOnlineResult(std::string windowNibName, std::unique_ptr<FindOrbAttachHost> host);
  ~WndFindOrbOnlineResult() override;

  // Takes the finished fit over and shows the answer at resultPath.
  void LoadFit(std::unique_ptr<ORBIT_FIT_JOB> job, const std::string& resultPath,
               const std::string& codesPath) override;
  CFindOrbOnlineResultDlg* getDlg() const { return m_pDlg.get(); }
  WindowLogicRef Logic() const override { return WindowLogicRef::Of(m_pDlg.get()); }
  void doClose() override;
  void performMenuAction(const std::string& action) override;

  QPlainTextEdit* txtOrbitResult() const { return m_txtOrbitResult; }
  QPlainTextEdit* txtObservation() const { return m_txtObservation; }
  QTableWidget* tableResiduals() const { return m_tableResiduals; }
  MyMenuBarView* viewMenuBar() const { return m_viewMenuBar; }
  // Shows the details of the selection now (the table's selection does so after 0.1 s).
  void showSelection();
  void doRefresh();

 protected:
  void windowDidLoad() override;

 private:
  void BuildControls();
  std::vector<int> SelectedRows() const;
  void SaveElements();

  std::unique_ptr<FindOrbAttachHost> m_pHost;
  std::unique_ptr<CFindOrbOnlineResultDlg> m_pDlg;
  QPlainTextEdit* m_txtOrbitResult = nullptr;
  QPlainTextEdit* m_txtObservation = nullptr;
  QTableWidget* m_tableResiduals = nullptr;
  MyMenuBarView* m_viewMenuBar = nullptr;
  QTimer* m_selectionTimer = nullptr;
};
