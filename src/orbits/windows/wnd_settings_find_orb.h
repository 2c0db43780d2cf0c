// WndSettingsFindOrb, the orbit-program settings window (Settings > "Find_Orb"): online service or
// local program, the program's path, and the diagnostic with its output view.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/windows/my_window_controller.h"
#include "orbits/path_find_orb_dlg.h"

// Joins a window controller with the view interface through which CPathFindOrbDlg reaches the
// screen; the interface calls carry strings, flags and small structs instead of Qt types. The
// controller owns the logic, and the accessors hand out plain pointers to the logic and the
// controls without passing on ownership.
class MyTextView;
class QCheckBox;
class QLineEdit;
class QPushButton;

class WndSettingsFindOrb : public MyWindowController, public FindOrbSettingsView {
  Q_OBJECT

 public:
  explicit WndSettingsFindOrb(std::string windowNibName);
  ~WndSettingsFindOrb() override;

  // Null until windowDidLoad has run and again after doClose, so callers must test it or know that
  // the window is open.
  CPathFindOrbDlg* getDlgPathFindOrb() const { return m_pDlg.get(); }
  WindowLogicRef Logic() const override { return WindowLogicRef::Of(m_pDlg.get()); }
  void doClose() override;

  // FindOrbSettingsView.
  void AddOutputLine(const std::string& line) override;
  std::string GetPathText() const override;
  void SetPathText(const std::string& path) override;
  void ShowMode(bool online, bool local) override;
  void ClearOutput() override;
  std::optional<std::string> ChooseProgramFile() override;
  void ShowAccountUsername(const std::string& username) override;
  SERVICE_ACCOUNT GetAccountFields() const override;

  QCheckBox* chkOnline() const { return m_chkOnline; }
  QCheckBox* chkLocal() const { return m_chkLocal; }
  QLineEdit* txtPathLocal() const { return m_txtPathLocal; }
  QLineEdit* txtUsername() const { return m_txtUsername; }
  QLineEdit* txtPassword() const { return m_txtPassword; }
  QPushButton* btnBrowse() const { return m_btnBrowse; }
  QPushButton* btnClear() const { return m_btnClear; }
  QPushButton* btnDiagnostic() const { return m_btnDiagnostic; }
  QPushButton* btnCancel() const { return m_btnCancel; }
  QPushButton* btnOK() const { return m_btnOK; }
  MyTextView* txtOutput() const { return m_txtOutput; }

 protected:
  void windowDidLoad() override;

 private:
  void BuildControls();

  // Holds a pointer to this object as its view and window, so it has to be gone before the
  // controls are.
  std::unique_ptr<CPathFindOrbDlg> m_pDlg;
  // The control pointers are null until BuildControls creates them. Each control has the window as
  // its Qt parent, which deletes it, so nothing here may free them.
  QCheckBox* m_chkOnline = nullptr;
  QCheckBox* m_chkLocal = nullptr;
  QLineEdit* m_txtPathLocal = nullptr;
  QLineEdit* m_txtUsername = nullptr;
  QLineEdit* m_txtPassword = nullptr;
  QPushButton* m_btnBrowse = nullptr;
  QPushButton* m_btnClear = nullptr;
  QPushButton* m_btnDiagnostic = nullptr;
  QPushButton* m_btnCancel = nullptr;
  QPushButton* m_btnOK = nullptr;
  MyTextView* m_txtOutput = nullptr;
};
