// WndObsLinker, the observation linker window (Tools > Identify Linkages): the folder tables of set
// A and set B with their add, remove and move buttons, the link time-out, Refresh, Start/Abort and
// the progress of a run.
#pragma once

#include <QPointer>
#include <QTimer>
#include <memory>
#include <string>
#include <vector>

#include "core/windows/my_window_controller.h"
#include "reports/obs_linker_dlg.h"
#include "reports/obs_linker_host.h"
#include "reports/obs_linker_view.h"

// Connects the linker's controls with CObsLinkerDlg in both directions. User actions go through
// Forward, which drops them while there is no logic; results come back through the ObsLinkerView
// overrides. The window keeps its own copies of the rows last shown, while the logic holds the
// sets themselves. The logic is made when the window loads and destroyed in doClose.
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableWidget;

class WndObsLinker : public MyWindowController, public ObsLinkerView {
  Q_OBJECT

 public:
  WndObsLinker(std::string windowNibName, std::unique_ptr<ObsLinkerHost> host);
  ~WndObsLinker() override;

  // Null before the window has loaded and after doClose.
  CObsLinkerDlg* getDlgObsLinker() const { return m_pDlgObsLinker.get(); }
  // The rows as of the last ReloadFolderTables, not a live view of the logic; they remain readable
  // after the logic is gone.
  const std::vector<MyDirLinker>& getArrA() const { return m_arrA; }
  const std::vector<MyDirLinker>& getArrB() const { return m_arrB; }
  WindowLogicRef Logic() const override { return WindowLogicRef::Of(m_pDlgObsLinker.get()); }
  // Aborts a run under way and waits for it before the window goes.
  void doClose() override;

  // In this and the other set commands the flag names the set: false is A, true is B.
  void onAddRepoA() { Forward([](CObsLinkerDlg& d) { d.AddRepository(false); }); }
  void onAddCustomA() { Forward([](CObsLinkerDlg& d) { d.AddCustom(false); }); }
  void onRemoveA();
  void onMoveA();
  void onAddRepoB() { Forward([](CObsLinkerDlg& d) { d.AddRepository(true); }); }
  void onAddCustomB() { Forward([](CObsLinkerDlg& d) { d.AddCustom(true); }); }
  void onRemoveB();
  void onMoveB();
  void onRefresh() { Forward([](CObsLinkerDlg& d) { d.Refresh(); }); }
  // Serves both captions of the button: the same call is made whether it reads Start or Abort, so
  // the logic must tell the two apart by its own running state.
  void onStart() { Forward([](CObsLinkerDlg& d) { d.OnStart(); }); }

  // ObsLinkerView.
  void ReloadFolderTables() override;
  // The percentage is expected in the range 0 to 100.
  void ShowProgress(const std::string& text, int percent) override;
  // Switches the Start button's caption and locks or frees the buttons that edit the sets.
  void ShowRunning(bool running) override;
  // Shows the text without reporting it back to the logic as an edit.
  void ShowLinkTimeout(const std::string& text) override;
  // An empty string means that no folder was chosen.
  std::string ChooseFolder() override;
  void BringToFront() override;

  QTableWidget* tableSetA() const { return m_tableSetA; }
  QTableWidget* tableSetB() const { return m_tableSetB; }
  QPushButton* btnAddRepoA() const { return m_btnAddRepoA; }
  QPushButton* btnAddCustomA() const { return m_btnAddCustomA; }
  QPushButton* btnRemoveA() const { return m_btnRemoveA; }
  QPushButton* btnMoveA() const { return m_btnMoveA; }
  QPushButton* btnAddRepoB() const { return m_btnAddRepoB; }
  QPushButton* btnAddCustomB() const { return m_btnAddCustomB; }
  QPushButton* btnRemoveB() const { return m_btnRemoveB; }
  QPushButton* btnMoveB() const { return m_btnMoveB; }
  QLineEdit* txtLinkTimeout() const { return m_txtLinkTimeout; }
  QLabel* txtProgressInfo() const { return m_txtProgressInfo; }
  QProgressBar* progressInfo() const { return m_progressInfo; }
  QPushButton* btnRefresh() const { return m_btnRefresh; }
  QPushButton* btnStart() const { return m_btnStart; }
  // The one-shot timer that a selection change (re)starts.
  QTimer* selectionTimer() { return &m_selectionTimer; }

 protected:
  void windowDidLoad() override;

 private:
  // Calls f with the logic if there is any. Handlers use it instead of the bare pointer, so a
  // click before loading or after closing has no effect.
  template <class F>
  void Forward(F f) {
    if (m_pDlgObsLinker) f(*m_pDlgObsLinker);
  }
  void BuildControls();
  // Makes an empty folder table already connected to the selection timer; the caller places it in
  // a layout.
  QTableWidget* MakeFolderTable();
  void FillFolderTable(QTableWidget* table, const std::vector<MyDirLinker>& rows);
  // Remove and Move of each table enabled exactly when it has selected rows.
  void UpdateSelectionButtons();

  // Declared before the logic, which refers to it, so that it is destroyed after it.
  std::unique_ptr<ObsLinkerHost> m_pHost;
  std::unique_ptr<CObsLinkerDlg> m_pDlgObsLinker;
  // Written only by ReloadFolderTables; element k is table row k.
  std::vector<MyDirLinker> m_arrA, m_arrB;
  QTimer m_selectionTimer;
  // The widgets belong to the window, and these pointers turn null when Qt deletes them.
  QPointer<QTableWidget> m_tableSetA, m_tableSetB;
  QPointer<QPushButton> m_btnAddRepoA, m_btnAddCustomA, m_btnRemoveA, m_btnMoveA;
  QPointer<QPushButton> m_btnAddRepoB, m_btnAddCustomB, m_btnRemoveB, m_btnMoveB;
  QPointer<QLineEdit> m_txtLinkTimeout;
  QPointer<QLabel> m_txtProgressInfo;
  QPointer<QProgressBar> m_progressInfo;
  QPointer<QPushButton> m_btnRefresh, m_btnStart;
};
