// WndProgressResiduals, the residuals progress window: a bar and count while observations are
// analysed one by one, a notice while the analysis is being aborted, and Cancel.
#pragma once

#include <memory>
#include <string>

#include "core/progress_residuals_dlg.h"
#include "core/windows/my_window_controller.h"

class QLabel;
class QProgressBar;
class QPushButton;

class WndProgressResiduals : public MyWindowController, public ProgressResidualsView {
  Q_OBJECT

 public:
  explicit WndProgressResiduals(std::string windowNibName);
  ~WndProgressResiduals() override;

  CProgressResidualsDlg* getDlgProgressResiduals() const { return m_pDlg.get(); }
  WindowLogicRef Logic() const override { return WindowLogicRef::Of(m_pDlg.get()); }
  void doClose() override;
  void onCancel();

  void SetBarRange(int minimum, int maximum) override;
  void SetBarValue(int value) override;
  void SetProgressText(const std::string& text) override;
  void SetAbortingVisible(bool visible) override;

  QProgressBar* progressResiduals() const { return m_progressResiduals; }
  QLabel* txtProgress() const { return m_txtProgress; }
  QLabel* txtAborting() const { return m_txtAborting; }

 protected:
  void windowDidLoad() override;

 private:
  std::unique_ptr<CProgressResidualsDlg> m_pDlg;
  QProgressBar* m_progressResiduals = nullptr;
  QLabel* m_txtProgress = nullptr;
  QLabel* m_txtAborting = nullptr;
  QPushButton* m_btnCancel = nullptr;
};
