// WndSettingsKnownObjects, the known-objects settings window (Settings > "Known Objects"): the two
// element addresses, the search and match parameters, the automatic-update interval, the
// download and verify buttons with the last download times, and the output lines.
#pragma once

#include <memory>
#include <string>

#include "core/windows/my_window_controller.h"
#include "orbits/known_objects_host.h"
#include "orbits/settings_known_objects_dlg.h"

// Ties the known-objects window to its logic: the class is both the window controller and the
// SettingsKnownObjectsView that the logic calls. The settings are reached through the logic
// object, and the members here hold just the controls, the logic and the host that supplies the
// element store. The accessors expose the controls without giving up ownership.
class MyTextView;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class WndSettingsKnownObjects : public MyWindowController, public SettingsKnownObjectsView {
  Q_OBJECT

 public:
  // Takes over the host, which must not be null because windowDidLoad calls it without a test.
  WndSettingsKnownObjects(std::string windowNibName, std::unique_ptr<KnownObjectsHost> host);
  ~WndSettingsKnownObjects() override;

  // The logic exists only from windowDidLoad to doClose; outside that span this returns null.
  CSettingsKnownObjectsDlg* getDlgSettingsKnownObjects() const { return m_pDlg.get(); }
  WindowLogicRef Logic() const override { return WindowLogicRef::Of(m_pDlg.get()); }
  void doClose() override;

  // SettingsKnownObjectsView.
  KNOWN_OBJECTS_SETTINGS_FIELDS ReadFields() override;
  void AppendOutputLine(const std::string& line) override;
  // Covers the two address fields and the Download and Verify buttons, not the whole window.
  void EnableControls(bool enable) override;
  void ShowLastDownloads(const std::string& asteroids, const std::string& comets) override;

  QLineEdit* txtAsteroidElements() const { return m_txtAsteroidElements; }
  QLineEdit* txtCometElements() const { return m_txtCometElements; }
  QLineEdit* txtWindowMarginInDegrees() const { return m_txtWindowMargin; }
  QCheckBox* chkLargerMarginForComets() const { return m_chkLargerMargin; }
  QCheckBox* chkComputePrecise() const { return m_chkComputePrecise; }
  QLineEdit* txtMatchDistance() const { return m_txtMatchDistance; }
  QLineEdit* txtMatchSpeed() const { return m_txtMatchSpeed; }
  QLineEdit* txtMatchPA() const { return m_txtMatchPA; }
  QComboBox* comboAutoUpdate() const { return m_comboAutoUpdate; }
  QLabel* lblLastDownloadedAsteroidElements() const { return m_lblAsteroids; }
  QLabel* lblLastDownloadedCometElements() const { return m_lblComets; }
  QPushButton* btnDownloadAsteroidElements() const { return m_btnDownloadAsteroids; }
  QPushButton* btnDownloadCometElements() const { return m_btnDownloadComets; }
  QPushButton* btnVerifyDatabase() const { return m_btnVerify; }
  QPushButton* btnOK() const { return m_btnOK; }
  QPushButton* btnCancel() const { return m_btnCancel; }
  MyTextView* txtOutput() const { return m_txtOutput; }

 protected:
  void windowDidLoad() override;

 private:
  void BuildControls();
  void FillControls();

  // Has to stay declared before m_pDlg: members are destroyed in reverse order, so the logic goes
  // before the host whose element store it was given.
  std::unique_ptr<KnownObjectsHost> m_pHost;
  std::unique_ptr<CSettingsKnownObjectsDlg> m_pDlg;
  // Created by BuildControls with the window as parent, so Qt deletes the controls together with
  // the window and these pointers must not be freed here.
  QLineEdit* m_txtAsteroidElements = nullptr;
  QLineEdit* m_txtCometElements = nullptr;
  QLineEdit* m_txtWindowMargin = nullptr;
  QCheckBox* m_chkLargerMargin = nullptr;
  QCheckBox* m_chkComputePrecise = nullptr;
  QLineEdit* m_txtMatchDistance = nullptr;
  QLineEdit* m_txtMatchSpeed = nullptr;
  QLineEdit* m_txtMatchPA = nullptr;
  QComboBox* m_comboAutoUpdate = nullptr;
  QLabel* m_lblAsteroids = nullptr;
  QLabel* m_lblComets = nullptr;
  QPushButton* m_btnDownloadAsteroids = nullptr;
  QPushButton* m_btnDownloadComets = nullptr;
  QPushButton* m_btnVerify = nullptr;
  QPushButton* m_btnOK = nullptr;
  QPushButton* m_btnCancel = nullptr;
  MyTextView* m_txtOutput = nullptr;
};
