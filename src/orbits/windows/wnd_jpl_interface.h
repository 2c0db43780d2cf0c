// WndJPLInterface, the JPL Horizons window (Tools > "JPL Horizons Interface", or the image list's
// Ephemeris > "Attach From JPL Horizons"): the target type and identifier with its history, the
// element text of a satellite, the check button, the log, and the menus "Search" and "Ephemeris".
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/windows/my_window_controller.h"
#include "orbits/jpl_interface_dlg.h"
#include "ui/my_menu_item.h"

class MyMenuBarView;
class QComboBox;
class QPlainTextEdit;
class QPushButton;

class WndJPLInterface : public MyWindowController, public JplInterfaceView, public MyMenuReceiver {
  Q_OBJECT

 public:
  WndJPLInterface(std::string windowNibName, std::unique_ptr<JplInterfaceHost> host);
  ~WndJPLInterface() override;

  CJPLInterfaceDlg* getDlgJPLInterface() const { return m_pDlgJPLInterface.get(); }
  WindowLogicRef Logic() const override { return WindowLogicRef::Of(m_pDlgJPLInterface.get()); }
  void doClose() override;
  void performMenuAction(const std::string& action) override;

  // JplInterfaceView.
  int GetTargetTypeIndex() const override;
  void SelectTargetType(int type) override;
  std::string GetTargetText() const override;
  void SetTargetText(const std::string& text) override;
  void SetHistoryItems(const std::vector<std::string>& texts) override;
  std::string GetTleText() const override;
  void SetTleMode(bool tle) override;
  void AppendLog(const std::string& text, bool raw) override;

  QComboBox* comboTargetType() const { return m_comboTargetType; }
  QComboBox* comboTargetID() const { return m_comboTargetID; }
  QPlainTextEdit* txtTargetTLE() const { return m_txtTargetTLE; }
  QPlainTextEdit* txtOutput() const { return m_txtOutput; }
  QPushButton* btnCheck() const { return m_btnCheck; }
  MyMenuBarView* viewMenuBar() const { return m_menuBar; }

 protected:
  void windowDidLoad() override;

 private:
  void BuildControls();

  std::unique_ptr<JplInterfaceHost> m_pHost;
  std::unique_ptr<CJPLInterfaceDlg> m_pDlgJPLInterface;
  QComboBox* m_comboTargetType = nullptr;
  QComboBox* m_comboTargetID = nullptr;
  QPlainTextEdit* m_txtTargetTLE = nullptr;
  QPlainTextEdit* m_txtOutput = nullptr;
  QPushButton* m_btnCheck = nullptr;
  MyMenuBarView* m_menuBar = nullptr;
  bool m_filling = false;
};
