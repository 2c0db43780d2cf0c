// WndSettingsGPU, the GPU settings window: acceleration back end, graphics device, preprocessing
// flag, and the device self-test with its log.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "compute/settings_gpu_dlg.h"
#include "compute/settings_gpu_host.h"
#include "core/windows/my_window_controller.h"

// Declares a window that is both the controller of its widgets and the view its dialog logic
// writes to. The host comes in through the constructor and stays with the window, while the dialog
// logic exists only from windowDidLoad to doClose.
class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

class WndSettingsGPU : public MyWindowController, public SettingsGpuView {
  Q_OBJECT

 public:
  WndSettingsGPU(std::string windowNibName, std::unique_ptr<SettingsGpuHost> host);
  ~WndSettingsGPU() override;

  // Null before windowDidLoad and after doClose.
  CSettingsGpuDlg* getDlgSettingsGpu() const { return m_pDlg.get(); }
  void doClose() override;

  // SettingsGpuView.
  void ShowAcceleration(const std::vector<std::string>& items, int selected) override;
  void ShowDevices(const std::vector<std::string>& items, int selected, bool enabled) override;
  void ShowPreprocessing(bool checked, bool enabled) override;
  void ShowDeviceLabelEnabled(bool enabled) override;
  void ClearLog() override;
  void AppendLog(const std::string& line) override;
  void ShowTestRunning(bool running) override;
  void CloseWindow() override;

  // Like the accessors after it, null until BuildControls has run; the caller does not own the
  // widget.
  QComboBox* popupAcceleration() const { return m_popupAcceleration; }
  QCheckBox* btnPreprocessing() const { return m_btnPreprocessing; }
  QLabel* txtSelectGPU() const { return m_txtSelectGPU; }
  QComboBox* popupDeviceGPU() const { return m_popupDeviceGPU; }
  QPlainTextEdit* txtOutput() const { return m_txtOutput; }
  QPushButton* btnTest() const { return m_btnTest; }
  QPushButton* btnOK() const { return m_btnOK; }
  QPushButton* btnCancel() const { return m_btnCancel; }

 protected:
  void windowDidLoad() override;

 private:
  void BuildControls();

  std::unique_ptr<SettingsGpuHost> m_pHost;
  // Declared after m_pHost so that it is destroyed first: it was built on a reference to the host.
  std::unique_ptr<CSettingsGpuDlg> m_pDlg;
  // The widget pointers do not own: Qt deletes the widgets with their parent window.
  QComboBox* m_popupAcceleration = nullptr;
  QCheckBox* m_btnPreprocessing = nullptr;
  QLabel* m_txtSelectGPU = nullptr;
  QLabel* m_txtSelectGPU2 = nullptr;
  QComboBox* m_popupDeviceGPU = nullptr;
  QPlainTextEdit* m_txtOutput = nullptr;
  QPushButton* m_btnTest = nullptr;
  QPushButton* m_btnOK = nullptr;
  QPushButton* m_btnCancel = nullptr;
};
