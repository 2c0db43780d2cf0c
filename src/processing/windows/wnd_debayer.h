// WndDebayer, the debayer settings window: the pattern, output and method pop-ups, the
// per-observatory box, Defaults, Save, Cancel and OK over CDebayerDlg.
#pragma once

#include <memory>
#include <string>

#include "core/windows/my_window_controller.h"
#include "processing/debayer_dlg.h"
#include "processing/debayer_dlg_host.h"

// Declares a window that serves its logic in two roles: it displays the record the logic sends,
// and it relays the logic's questions and its start request to an optional host. Control signals
// travel the other way, from the widgets to the logic object, which lives from loading to closing.
class QCheckBox;
class QComboBox;
class QPushButton;
class QTextEdit;

class WndDebayer : public MyWindowController, public DebayerView {
  Q_OBJECT

 public:
  // The host may be left out. The window then still opens, reports no images and ignores a request
  // to start a run.
  explicit WndDebayer(std::string windowNibName, std::unique_ptr<DebayerDlgHost> host = nullptr);
  ~WndDebayer() override;

  // Null before the window has loaded and after it closed.
  CDebayerDlg* getDlgDebayer() const { return m_pDlgDebayer.get(); }
  WindowLogicRef Logic() const override { return WindowLogicRef::Of(m_pDlgDebayer.get()); }
  void doClose() override;

  // DebayerView.
  void ShowControls(const DEBAYER_CONTROLS& controls) override;
  void CloseWindow() override;
  int GetImageListCount() const override;
  void StartDebayerRun() override;

  // The accessors return null until BuildControls has run during loading.
  QComboBox* comboPattern() const { return m_comboPattern; }
  QComboBox* comboOutput() const { return m_comboOutput; }
  QComboBox* comboMode() const { return m_comboMode; }
  QCheckBox* chkUnique() const { return m_chkUnique; }
  QPushButton* btnDefaults() const { return m_btnDefaults; }
  QPushButton* btnSave() const { return m_btnSave; }
  QPushButton* btnCancel() const { return m_btnCancel; }
  QPushButton* btnOK() const { return m_btnOK; }

 protected:
  void windowDidLoad() override;

 private:
  void BuildControls();

  // Declared before the logic and so destroyed after it, since the logic calls the host through
  // this window.
  std::unique_ptr<DebayerDlgHost> m_pHost;
  std::unique_ptr<CDebayerDlg> m_pDlgDebayer;
  QComboBox* m_comboPattern = nullptr;
  QComboBox* m_comboOutput = nullptr;
  QComboBox* m_comboMode = nullptr;
  QCheckBox* m_chkUnique = nullptr;
  QPushButton* m_btnDefaults = nullptr;
  QPushButton* m_btnSave = nullptr;
  QPushButton* m_btnCancel = nullptr;
  QPushButton* m_btnOK = nullptr;
  QTextEdit* m_txtInfo = nullptr;
};
