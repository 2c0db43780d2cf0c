// WndDownloadObs, the download window (Tools > "Download Observations"): an object's name with its
// twenty recent names, the kind of object, OK that starts the download (titled "Downloading..."
// while any download runs) and the link to the page of recently confirmed objects.
#pragma once

#include <QPointer>
#include <memory>
#include <string>

#include "core/windows/my_window_controller.h"
#include "orbits/download_obs_dlg.h"

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;

class WndDownloadObs : public MyWindowController, public DownloadObsView {
  Q_OBJECT

 public:
  WndDownloadObs(std::string windowNibName, std::unique_ptr<DownloadObsHost> host);
  ~WndDownloadObs() override;

  CDownloadObsDlg* getDlgDownloadObs() const { return m_pDlg.get(); }
  WindowLogicRef Logic() const override { return WindowLogicRef::Of(m_pDlg.get()); }
  void doClose() override;

  // DownloadObsView.
  void SetRecentNames(const std::vector<std::string>& names) override;
  void SetNameText(const std::string& name) override;
  std::string GetNameText() const override;
  void SetSourceRadios(int32_t source) override;
  void SetOkButton(bool enabled, const std::string& title) override;

  QComboBox* comboName() const { return m_comboName; }
  QRadioButton* radioFromNEOCP() const { return m_radioFromNEOCP; }
  QRadioButton* radioFromObsDatabase() const { return m_radioFromObsDatabase; }
  QPushButton* btnOK() const { return m_btnOK; }
  QPushButton* btnCancel() const { return m_btnCancel; }
  QLabel* txtConfirmedObjects() const { return m_txtConfirmedObjects; }

 protected:
  void windowDidLoad() override;

 private:
  void BuildControls();

  std::unique_ptr<DownloadObsHost> m_pHost;
  std::unique_ptr<CDownloadObsDlg> m_pDlg;
  QPointer<QComboBox> m_comboName;
  QPointer<QRadioButton> m_radioFromNEOCP;
  QPointer<QRadioButton> m_radioFromObsDatabase;
  QPointer<QPushButton> m_btnOK;
  QPointer<QPushButton> m_btnCancel;
  QPointer<QLabel> m_txtConfirmedObjects;
};
