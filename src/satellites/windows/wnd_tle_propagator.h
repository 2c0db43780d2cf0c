// WndTLEPropagator, the TLE propagator window (Satellites > "TLE Propagator"): the table of stored
// TLEs with its context menu, the TLE text view, the label filter, the new-label box with Assign
// and Add, and the "Ephemeris" and "Step Size" menus, over a CTLEPropagatorDlg made when the window
// loads and destroyed when it closes. A selection change is saved 0.5 s later.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/windows/my_window_controller.h"
#include "platform/main_thread.h"
#include "satellites/tle_propagator_dlg.h"
#include "ui/my_menu_item.h"

class MyMenuBarView;
class QAction;
class QComboBox;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

class WndTLEPropagator : public MyWindowController, public MyMenuReceiver, public TLEPropagatorView {
  Q_OBJECT

 public:
  // Delay of the selection save after the last selection change.
  static constexpr double kSelectionSaveDelay = 0.5;

  WndTLEPropagator(std::string windowNibName, std::unique_ptr<TLEPropagatorHost> host);
  ~WndTLEPropagator() override;

  CTLEPropagatorDlg* getDlgTLEPropagator() const { return m_pDlgTLEPropagator.get(); }
  WindowLogicRef Logic() const override { return WindowLogicRef::Of(m_pDlgTLEPropagator.get()); }
  void doClose() override;

  // The menu bar's and the context menu's entries, by action name.
  void performMenuAction(const std::string& action) override;

  // TLEPropagatorView.
  void ReloadTable() override;
  std::vector<int> SelectedRows() const override;
  void SelectRows(const std::vector<int>& rows) override;
  void ScrollToLastRow() override;
  std::string GetTLEText() const override;
  void SetTLEText(const std::string& text) override;
  std::string GetNewLabelText() const override;
  void SetFilterLabelItems(const std::vector<std::string>& titles, int selected) override;
  int GetFilterLabelIndex() const override;
  std::string GetFilterLabelTitle() const override;
  void SetNewLabelItems(const std::vector<std::string>& labels, int selected) override;
  void UpdateStepMenu(int32_t choice) override;

  MyMenuBarView* viewMenuBar() const { return m_viewMenuBar; }
  QTableWidget* tblTLEs() const { return m_tblTLEs; }
  QPlainTextEdit* txtTLE() const { return m_txtTLE; }
  QComboBox* comboFilterLabel() const { return m_comboFilterLabel; }
  QComboBox* comboNewLabel() const { return m_comboNewLabel; }
  QPushButton* btnAssign() const { return m_btnAssign; }
  QPushButton* btnAdd() const { return m_btnAdd; }
  // The table's context menu, in its order (separators included).
  QList<QAction*> contextActions() const;
  bool isSavePending() const { return m_timerSave.IsActive(); }
  void onSaveSelection();

 protected:
  void windowDidLoad() override;

 private:
  void initMenuBar();
  void initContextMenu();
  void tableViewSelectionDidChange();

  std::unique_ptr<TLEPropagatorHost> m_pHost;
  std::unique_ptr<CTLEPropagatorDlg> m_pDlgTLEPropagator;
  platform::Timer m_timerSave;
  MyMenuBarView* m_viewMenuBar = nullptr;
  QTableWidget* m_tblTLEs = nullptr;
  QPlainTextEdit* m_txtTLE = nullptr;
  QComboBox* m_comboFilterLabel = nullptr;
  QComboBox* m_comboNewLabel = nullptr;
  QPushButton* m_btnAssign = nullptr;
  QPushButton* m_btnAdd = nullptr;
  bool m_bFilling = false;  // the controls are being filled: their signals are not the user's
};
