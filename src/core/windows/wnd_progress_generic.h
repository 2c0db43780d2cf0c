// WndProgressGeneric, the generic progress window: a bar, a "%i/%i" count and an abort button,
// centred on the screen. The controller drives it through MSG_PROGRESS_GENERIC.
#pragma once

#include <memory>
#include <string>

#include "core/progress_generic_dlg.h"
#include "core/windows/my_window_controller.h"

class QLabel;
class QProgressBar;
class QPushButton;

class WndProgressGeneric : public MyWindowController, public ProgressGenericView {
  Q_OBJECT

 public:
  explicit WndProgressGeneric(std::string windowNibName);
  ~WndProgressGeneric() override;

  CProgressGenericDlg* getDlgProgressGeneric() const { return m_pDlg.get(); }
  WindowLogicRef Logic() const override { return WindowLogicRef::Of(m_pDlg.get()); }
  void doClose() override;
  // The abort button: the logic's abort flag set.
  void onAbort();

  void SetBarRange(int minimum, int maximum) override;
  void SetBarValue(int value) override;
  void SetProgressText(const std::string& text) override;
  void SetTitle(const std::string& title) override;

  QProgressBar* ctlProgress() const { return m_ctlProgress; }
  QLabel* txtProgress() const { return m_txtProgress; }

 protected:
  void windowDidLoad() override;

 private:
  std::unique_ptr<CProgressGenericDlg> m_pDlg;
  QProgressBar* m_ctlProgress = nullptr;
  QLabel* m_txtProgress = nullptr;
  QPushButton* m_btnAbort = nullptr;
};
