// WndSettingsImgDir, the output-folder settings window (Settings > "Image Directories"): where
// every processing step writes its new image set, and the automatic start of Express.
#pragma once

#include <memory>
#include <string>

#include "core/settings_img_dir_dlg.h"
#include "core/settings_img_dir_view.h"
#include "core/windows/my_window_controller.h"

// Declares the controller that is at once the window and the view its logic object draws on. The
// logic is owned here and reached through Logic() or its getter, while the widgets are reached
// through plain accessors. Neither kind of accessor loads the window, so they return null until
// windowDidLoad has run.
class QCheckBox;
class QLineEdit;
class QPushButton;

class WndSettingsImgDir : public MyWindowController, public SettingsImgDirView {
  Q_OBJECT

 public:
  explicit WndSettingsImgDir(std::string windowNibName);
  ~WndSettingsImgDir() override;

  // Null again once doClose has run, so callers should fetch it afresh rather than keep the
  // pointer.
  CSettingsImgDirDlg* getDlgSettingsImgDir() const { return m_pDlgSettingsImgDir.get(); }
  WindowLogicRef Logic() const override { return WindowLogicRef::Of(m_pDlgSettingsImgDir.get()); }
  void doClose() override;

  // SettingsImgDirView.
  void ShowControls(const IMG_DIR_CONTROLS& controls) override;
  std::string GetCustomDirText() const override;
  void SetCustomDirText(const std::string& text) override;
  std::string ChooseFolder() override;

  QCheckBox* chkAdjacent() const { return m_chkAdjacent; }
  QCheckBox* chkInside() const { return m_chkInside; }
  QCheckBox* chkCustom() const { return m_chkCustom; }
  QCheckBox* chkAppend() const { return m_chkAppend; }
  QCheckBox* chkAuto() const { return m_chkAuto; }
  QLineEdit* txtPathCustom() const { return m_txtPathCustom; }
  QPushButton* btnBrowse() const { return m_btnBrowse; }
  QPushButton* btnCancel() const { return m_btnCancel; }
  QPushButton* btnOK() const { return m_btnOK; }

 protected:
  void windowDidLoad() override;

 private:
  // Called once from windowDidLoad, before the logic object is created.
  void BuildControls();

  std::unique_ptr<CSettingsImgDirDlg> m_pDlgSettingsImgDir;
  // The widgets are created with the window as parent, so Qt deletes them with it and nothing here
  // may delete them.
  QCheckBox* m_chkAdjacent = nullptr;
  QCheckBox* m_chkInside = nullptr;
  QCheckBox* m_chkCustom = nullptr;
  QCheckBox* m_chkAppend = nullptr;
  QCheckBox* m_chkAuto = nullptr;
  QLineEdit* m_txtPathCustom = nullptr;
  QPushButton* m_btnBrowse = nullptr;
  QPushButton* m_btnCancel = nullptr;
  QPushButton* m_btnOK = nullptr;
};
