// WndCmdSyntax, the command-syntax window: a command text in a view for copying, with OK and
// Cancel, both of which close the window.
#pragma once

#include <QPointer>
#include <QPushButton>
#include <memory>
#include <string>

#include "automation/cmd_syntax_dlg.h"
#include "core/windows/my_window_controller.h"

class MyTextView;

class WndCmdSyntax : public MyWindowController, public CmdSyntaxView {
  Q_OBJECT

 public:
  explicit WndCmdSyntax(std::string windowNibName);
  ~WndCmdSyntax() override;

  // The logic object; null before the window loads and once it has closed.
  CCmdSyntaxDlg* getCmdSyntaxDlg() const { return m_pDlgCmdSyntax.get(); }
  WindowLogicRef Logic() const override { return WindowLogicRef::Of(m_pDlgCmdSyntax.get()); }
  MyTextView* txtCmd() { window(); return m_txtCmd; }
  QPushButton* btnOK() const { return m_btnOK; }
  QPushButton* btnCancel() const { return m_btnCancel; }

  void ShowCmdText(const std::string& text) override;

 protected:
  void windowDidLoad() override;
  // Destroys the logic object with its text, then closes the window.
  void doClose() override;

 private:
  std::unique_ptr<CCmdSyntaxDlg> m_pDlgCmdSyntax;
  MyTextView* m_txtCmd = nullptr;  // owned by the window
  QPointer<QPushButton> m_btnOK, m_btnCancel;
};
