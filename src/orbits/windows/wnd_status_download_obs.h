// WndStatusDownloadObs, the download-status window of the long download jobs: a status text with a
// running count, a progress bar and the abort button. The controller opens it anew on
// MSG_DOWNLOAD_STATUS 0 and closes it on 1.
#pragma once

#include <QPointer>
#include <memory>
#include <string>

#include "core/windows/my_window_controller.h"
#include "orbits/status_download_obs_dlg.h"

class QLabel;
class QProgressBar;
class QPushButton;

class WndStatusDownloadObs : public MyWindowController, public StatusDownloadObsView {
  Q_OBJECT

 public:
  explicit WndStatusDownloadObs(std::string windowNibName);
  ~WndStatusDownloadObs() override;

  CStatusDownloadObsDlg* getDlgStatusDownloadObs() const { return m_pDlg.get(); }
  WindowLogicRef Logic() const override { return WindowLogicRef::Of(m_pDlg.get()); }
  void doClose() override;

  void SetStatusText(const std::string& text) override;
  void SetProgress(int percent) override;

  QLabel* txtStatus() const { return m_txtStatus; }
  QProgressBar* progressStatus() const { return m_progressStatus; }
  QPushButton* btnAbort() const { return m_btnAbort; }

 protected:
  void windowDidLoad() override;

 private:
  std::unique_ptr<CStatusDownloadObsDlg> m_pDlg;
  QPointer<QLabel> m_txtStatus;
  QPointer<QProgressBar> m_progressStatus;
  QPointer<QPushButton> m_btnAbort;
};
