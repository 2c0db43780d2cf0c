// Output-folder settings window logic.
#include "core/settings_img_dir_dlg.h"

#include <cstring>
#include <string>

#include "core/message_box.h"

CSettingsImgDirDlg::CSettingsImgDirDlg(SettingsImgDirView* view)
    : m_pSettings(std::make_unique<SETTINGS_IMG_DIR>()), m_pView(view) {
  std::memset(m_pSettings.get(), 0, sizeof(SETTINGS_IMG_DIR));
}

void CSettingsImgDirDlg::Init() {
  ReadImgDirSettings(m_pSettings.get());
  UpdateControls();
  // The folder field is filled once: a later toggle keeps what the user typed there.
  if (m_pView) m_pView->SetCustomDirText(m_pSettings->customDir);
}

IMG_DIR_CONTROLS CSettingsImgDirDlg::GetControls() const {
  const SETTINGS_IMG_DIR& s = *m_pSettings;
  IMG_DIR_CONTROLS c;
  c.adjacent = s.policy == IMG_DIR_ADJACENT;
  c.inside = s.policy == IMG_DIR_INSIDE;
  c.custom = s.policy == IMG_DIR_CUSTOM;
  c.append = s.append;
  c.appendEnabled = c.inside;
  c.autoExpress = s.autoExpress;
  c.customEnabled = c.custom;
  c.customDir = s.customDir;
  return c;
}

void CSettingsImgDirDlg::UpdateControls() {
  if (m_pView) m_pView->ShowControls(GetControls());
}

void CSettingsImgDirDlg::SetPolicy(int32_t policy) {
  m_pSettings->policy = policy;
  UpdateControls();
}

void CSettingsImgDirDlg::OnAppend() {
  m_pSettings->append = !m_pSettings->append;
  UpdateControls();
}

void CSettingsImgDirDlg::OnAuto() {
  m_pSettings->autoExpress = !m_pSettings->autoExpress;
  UpdateControls();
}

void CSettingsImgDirDlg::OnBrowse() {
  if (!m_pView) return;
  const std::string folder = m_pView->ChooseFolder();
  if (!folder.empty()) m_pView->SetCustomDirText(folder);
}

bool CSettingsImgDirDlg::OnOK() {
  if (m_pSettings->policy == IMG_DIR_CUSTOM) {
    const std::string folder = m_pView ? m_pView->GetCustomDirText() : std::string(m_pSettings->customDir);
    if (folder.empty()) {
      MessageBox("Error", "Please specify a path to the custom output directory.", MessageBoxStyle::kCritical);
      return false;
    }
    // A path the record cannot hold whole is refused rather than cut to another folder.
    if (folder.size() >= sizeof m_pSettings->customDir) {
      MessageBox("Error", "The path to the custom output directory is too long.", MessageBoxStyle::kCritical);
      return false;
    }
    std::memset(m_pSettings->customDir, 0, sizeof m_pSettings->customDir);
    std::memcpy(m_pSettings->customDir, folder.data(), folder.size());
  }
  WriteImgDirSettings(*m_pSettings);
  CloseWnd();
  return true;
}
