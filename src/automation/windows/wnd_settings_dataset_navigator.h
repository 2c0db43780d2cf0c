// WndSettingsDatasetNavigator, the dataset navigator's settings window: the archive folder with its
// browse button, four check boxes, Save and Cancel; its logic is CSettingsDatasetNavigatorDlg.
#pragma once

#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <memory>
#include <string>

#include "automation/settings_dataset_navigator_dlg.h"
#include "core/windows/my_window_controller.h"

// Joins the folder field, option boxes and buttons to a logic object that holds the settings. The
// window owns both the host and the logic object, and the latter lives from windowDidLoad until
// doClose. Saving and cancelling are public, so they can be called without a button click.
class WndSettingsDatasetNavigator : public MyWindowController {
  Q_OBJECT

 public:
  WndSettingsDatasetNavigator(std::string windowNibName, std::unique_ptr<SettingsDatasetNavigatorHost> host);
  ~WndSettingsDatasetNavigator() override;

  CSettingsDatasetNavigatorDlg* getDlgSettingsDatasetNavigator() const { return m_pDlgSettingsDatasetNavigator.get(); }
  WindowLogicRef Logic() const override { return WindowLogicRef::Of(m_pDlgSettingsDatasetNavigator.get()); }
  void doClose() override;

  void onSave();
  void onCancel();

  // Unlike accessors that call window() first, these return the field as it stands, which is null
  // until windowDidLoad has run.
  QLineEdit* txtPathArchive() const { return m_txtPathArchive; }
  QCheckBox* chkOverrideObservatory() const { return m_chkOverrideObservatory; }
  QCheckBox* chkTarName() const { return m_chkTarName; }
  QCheckBox* chkIncludeParent() const { return m_chkIncludeParent; }
  QCheckBox* chkDisplayButtons() const { return m_chkDisplayButtons; }
  QPushButton* btnSave() const { return m_btnSave; }
  QPushButton* btnCancel() const { return m_btnCancel; }

 protected:
  void windowDidLoad() override;

 private:
  void updateCheckBoxes();

  // Declared before the logic object, which holds a raw pointer to it; members are destroyed in
  // reverse order, so the host outlives its user.
  std::unique_ptr<SettingsDatasetNavigatorHost> m_pHost;
  std::unique_ptr<CSettingsDatasetNavigatorDlg> m_pDlgSettingsDatasetNavigator;
  QPointer<QLineEdit> m_txtPathArchive;
  QPointer<QCheckBox> m_chkOverrideObservatory, m_chkTarName, m_chkIncludeParent, m_chkDisplayButtons;
  QPointer<QPushButton> m_btnBrowse, m_btnSave, m_btnCancel;
};
