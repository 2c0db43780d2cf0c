// WndSessionPlanner, the session planner (Tools > "Session Planner"): the ephemeris table with its
// "Generate IOD Report" context menu, the coordinate line and Copy, the observing-window fields
// with their date buttons, the step boxes and the altitude filter.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "core/windows/my_window_controller.h"
#include "orbits/session_planner_dlg.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTimer;

class WndSessionPlanner : public MyWindowController, public SessionPlannerView {
  Q_OBJECT

 public:
  WndSessionPlanner(std::string windowNibName, std::unique_ptr<SessionPlannerHost> host);
  ~WndSessionPlanner() override;

  CSessionPlannerDlg* getDlgSessionPlanner() const { return m_pDlgSessionPlanner.get(); }
  WindowLogicRef Logic() const override { return WindowLogicRef::Of(m_pDlgSessionPlanner.get()); }
  void doClose() override;

  // SessionPlannerView.
  std::string GetFieldText(PlannerField field) const override;
  void SetFieldText(PlannerField field, const std::string& text) override;
  void ShowSettingsState(const SETTINGS_SESSION_PLANNER& settings) override;
  void ReloadTable() override;
  void SetCoordinateText(const std::string& text) override;
  std::string GetCoordinateText() const override;
  void PutOnPasteboard(const std::string& text) override;
  void BringToFront() override;

  QTableWidget* tableEphemeris() const { return m_tableEphemeris; }
  QLineEdit* txtCoordinates() const { return m_txtCoordinates; }
  QPushButton* btnCopy() const { return m_btnCopy; }
  QLineEdit* field(PlannerField f) const { return m_fields.at(f); }
  QCheckBox* chkUTC() const { return m_chkUTC; }
  QCheckBox* chkFilter() const { return m_chkFilter; }
  // The selected rows' numbers (their position when the table was filled).
  std::vector<int> SelectedNums() const;
  void onGenerateIODReport();
  // Runs the selection timer's work at once.
  void onSelectionTimer();

 protected:
  void windowDidLoad() override;

 private:
  void BuildControls();

  std::unique_ptr<SessionPlannerHost> m_pHost;
  std::unique_ptr<CSessionPlannerDlg> m_pDlgSessionPlanner;
  QTableWidget* m_tableEphemeris = nullptr;
  QLineEdit* m_txtCoordinates = nullptr;
  QPushButton* m_btnCopy = nullptr;
  QCheckBox* m_chkUTC = nullptr;
  QCheckBox* m_chk1min = nullptr;
  QCheckBox* m_chk10min = nullptr;
  QCheckBox* m_chk60min = nullptr;
  QCheckBox* m_chkFilter = nullptr;
  std::map<PlannerField, QLineEdit*> m_fields;
  QTimer* m_timerSelectionChanged = nullptr;
  QTimer* m_timerCopy = nullptr;
};
