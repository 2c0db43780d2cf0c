// WndOverrideFile, the override-file template window: the template of the current auto-run
// settings in an editable text view, and Save to a file the user chooses. Its logic is
// COverrideFileDlg.
#pragma once

#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <memory>
#include <string>

#include "automation/auto_run_window_host.h"
#include "automation/override_file_dlg.h"
#include "core/windows/my_window_controller.h"

class WndOverrideFile : public MyWindowController, public OverrideFileView {
  Q_OBJECT

 public:
  WndOverrideFile(std::string windowNibName, std::unique_ptr<AutoRunWindowHost> host);
  ~WndOverrideFile() override;

  COverrideFileDlg* getDlgOverrideFile() const { return m_pDlgOverrideFile.get(); }
  WindowLogicRef Logic() const override { return WindowLogicRef::Of(m_pDlgOverrideFile.get()); }
  void doClose() override;

  void SetOverrideText(const std::string& text) override;

  QPlainTextEdit* txtOverride() const { return m_txtOverride; }
  QPushButton* btnSave() const { return m_btnSave; }

 protected:
  void windowDidLoad() override;

 private:
  void onSave();

  std::unique_ptr<AutoRunWindowHost> m_pHost;
  std::unique_ptr<COverrideFileDlg> m_pDlgOverrideFile;
  QPointer<QPlainTextEdit> m_txtOverride;
  QPointer<QPushButton> m_btnSave;
};
