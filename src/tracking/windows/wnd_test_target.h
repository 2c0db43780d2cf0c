// WndTestTarget, the test-target window (Action > "Inject Test Targets", and Express's
// "Settings..."): the motion, brightness, width and grid of the injected targets.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "core/windows/my_window_controller.h"
#include "tracking/test_target_dlg.h"
#include "tracking/test_target_host.h"
#include "tracking/test_target_view.h"

// Declares the test-target window, which controls the window and also acts as the TestTargetView
// of its dialog logic. The dialog names a text field by its TestTargetField value, and the window
// turns that value into an index into m_txt. The window owns the host and the dialog; the widgets
// belong to the Qt window.
class QCheckBox;
class QLineEdit;
class QPushButton;

class WndTestTarget : public MyWindowController, public TestTargetView {
  Q_OBJECT

 public:
  WndTestTarget(std::string windowNibName, std::unique_ptr<TestTargetHost> host);
  ~WndTestTarget() override;

  // Null before windowDidLoad and after doClose.
  CTestTargetDlg* getDlgTestTarget() const { return m_pDlgTestTarget.get(); }
  WindowLogicRef Logic() const override { return WindowLogicRef::Of(m_pDlgTestTarget.get()); }
  void doClose() override;

  // TestTargetView.
  std::string GetFieldText(TestTargetField field) const override;
  void SetFieldText(TestTargetField field, const std::string& text) override;
  void ShowChecks(const TEST_TARGET_CHECKS& checks) override;

  // The enum value is the array index, so the enumerators must run from 0 and stay below
  // kTestTargetFieldCount. The result is null until BuildControls has run.
  QLineEdit* txt(TestTargetField field) const { return m_txt[static_cast<size_t>(field)]; }
  QCheckBox* chkSpeed() const { return m_chkSpeed; }
  QCheckBox* chkPixel() const { return m_chkPixel; }
  QCheckBox* chkFWHM_Arcsec() const { return m_chkFWHMArcsec; }
  QCheckBox* chkFWHM_Pixels() const { return m_chkFWHMPixels; }
  QCheckBox* chkStreak() const { return m_chkStreak; }
  QPushButton* btnLoadDefaults() const { return m_btnLoadDefaults; }
  QPushButton* btnCancel() const { return m_btnCancel; }
  QPushButton* btnOK() const { return m_btnOK; }

 protected:
  void windowDidLoad() override;

 private:
  void BuildControls();

  // The dialog holds a raw pointer to the host, so the host is declared first and thus destroyed
  // last.
  std::unique_ptr<TestTargetHost> m_pHost;
  std::unique_ptr<CTestTargetDlg> m_pDlgTestTarget;
  // The empty braces set every pointer to null until BuildControls fills the array.
  std::array<QLineEdit*, kTestTargetFieldCount> m_txt{};
  QCheckBox* m_chkSpeed = nullptr;
  QCheckBox* m_chkPixel = nullptr;
  QCheckBox* m_chkFWHMArcsec = nullptr;
  QCheckBox* m_chkFWHMPixels = nullptr;
  QCheckBox* m_chkStreak = nullptr;
  QPushButton* m_btnLoadDefaults = nullptr;
  QPushButton* m_btnCancel = nullptr;
  QPushButton* m_btnOK = nullptr;
};
