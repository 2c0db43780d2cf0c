// WndStack, the stack window of the image viewer: the trial motion at the start and at the end of
// the set as speed and position angle or as pixel rates, and the two buttons that convert one form
// into the other and stack along it, over CStackDlg.
#pragma once

#include <memory>
#include <string>

#include "core/windows/my_window_controller.h"
#include "processing/stack_dlg.h"
#include "processing/stack_dlg_host.h"

class QLineEdit;
class QPushButton;

class WndStack : public MyWindowController {
  Q_OBJECT

 public:
  explicit WndStack(std::string windowNibName, std::unique_ptr<StackDlgHost> host = nullptr);
  ~WndStack() override;

  CStackDlg* getDlgStack() const { return m_pDlg.get(); }
  WindowLogicRef Logic() const override { return WindowLogicRef::Of(m_pDlg.get()); }

  void onCreateSPA();
  void onCreateSec();
  // Typing in an initial field copies its text into the matching final field.
  void controlTextDidChange(QLineEdit* field);

  QLineEdit* txtInitialSpeed() const { return m_txtInitialSpeed; }
  QLineEdit* txtInitialPA() const { return m_txtInitialPA; }
  QLineEdit* txtInitialX() const { return m_txtInitialX; }
  QLineEdit* txtInitialY() const { return m_txtInitialY; }
  QLineEdit* txtFinalSpeed() const { return m_txtFinalSpeed; }
  QLineEdit* txtFinalPA() const { return m_txtFinalPA; }
  QLineEdit* txtFinalX() const { return m_txtFinalX; }
  QLineEdit* txtFinalY() const { return m_txtFinalY; }
  QPushButton* btnCreateSPA() const { return m_btnCreateSPA; }
  QPushButton* btnCreateSec() const { return m_btnCreateSec; }

 protected:
  void windowDidLoad() override;

 private:
  void BuildControls();
  void ShowValues();
  StackMotionTexts FieldTexts() const;

  std::unique_ptr<StackDlgHost> m_pHost;
  std::unique_ptr<CStackDlg> m_pDlg;
  QLineEdit* m_txtInitialSpeed = nullptr;
  QLineEdit* m_txtInitialPA = nullptr;
  QLineEdit* m_txtInitialX = nullptr;
  QLineEdit* m_txtInitialY = nullptr;
  QLineEdit* m_txtFinalSpeed = nullptr;
  QLineEdit* m_txtFinalPA = nullptr;
  QLineEdit* m_txtFinalX = nullptr;
  QLineEdit* m_txtFinalY = nullptr;
  QPushButton* m_btnCreateSPA = nullptr;
  QPushButton* m_btnCreateSec = nullptr;
};
