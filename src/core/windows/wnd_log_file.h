// WndLogFile, the log-file window: shows one log text handed over whole; showing it again makes a
// fresh window at the same place.
#pragma once

#include <memory>
#include <string>

#include "core/log_file_dlg.h"
#include "core/windows/my_window_controller.h"

class MyTextView;

class WndLogFile : public MyWindowController, public LogFileView {
  Q_OBJECT

 public:
  explicit WndLogFile(std::string windowNibName);
  ~WndLogFile() override;

  // The logic object; null before the window loads and once it has closed.
  CLogFileDlg* getDlgLogFile() const { return m_pDlgLogFile.get(); }
  MyTextView* txtLogFile() { window(); return m_txtLogFile; }
  WindowLogicRef Logic() const override { return WindowLogicRef::Of(m_pDlgLogFile.get()); }
  // Destroys the logic object, then closes the window.
  void doClose() override;

  void ShowLogText(const std::string& text) override;

 protected:
  void windowDidLoad() override;

 private:
  std::unique_ptr<CLogFileDlg> m_pDlgLogFile;
  MyTextView* m_txtLogFile = nullptr;  // owned by the window
};
