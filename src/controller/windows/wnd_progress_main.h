// WndProgressMain, the main progress window: status line, bar, Pause and Cancel, and the labels of
// the compute device and the active observatory profile. It stays for the whole run.
#pragma once

#include <memory>
#include <string>

#include "controller/progress_main_dlg.h"
#include "controller/progress_main_view.h"
#include "core/windows/my_window_controller.h"

class QLabel;
class QProgressBar;
class QPushButton;

class WndProgressMain : public MyWindowController, public ProgressMainView {
  Q_OBJECT

 public:
  explicit WndProgressMain(std::string windowNibName);
  ~WndProgressMain() override;

  CProgressMainDlg* getDlgProgressMain() const { return m_pDlg.get(); }
  WindowLogicRef Logic() const override { return WindowLogicRef::Of(m_pDlg.get()); }
  void doClose() override;

  // ProgressMainView.
  void SetStatusLine(const std::string& text) override;
  std::string StatusLine() const override;
  void SetBarRange(int minimum, int maximum) override;
  void SetBarValue(int value) override;
  int BarValue() const override;
  int BarMaximum() const override;
  void SetCancelEnabled(bool enabled) override;
  void SetPauseEnabled(bool enabled) override;
  void SetObservatoryLabel(const std::string& text) override;
  void SetGpuLabel(const std::string& text) override;

  // Cancel asks the controller to abort the run. Pause switches the controller's pause state and
  // retitles the button "Resume"; pressed again it resumes and reads "Pause".
  void onCancel();
  void onPause();

  QPushButton* btnPause() const { return m_btnPause; }
  QPushButton* btnCancel() const { return m_btnCancel; }
  QLabel* txtObservatory() const { return m_txtObservatory; }
  QLabel* txtGPUAcceleration() const { return m_txtGPUAcceleration; }

 protected:
  void windowDidLoad() override;

 private:
  // Bottom right corner of the main screen's visible area.
  void placeAtBottomRight();

  std::unique_ptr<CProgressMainDlg> m_pDlg;
  QLabel* m_txtStatus = nullptr;
  QProgressBar* m_progressStatus = nullptr;
  QPushButton* m_btnPause = nullptr;
  QPushButton* m_btnCancel = nullptr;
  QLabel* m_txtGPUAcceleration = nullptr;
  QLabel* m_txtObservatory = nullptr;
};
