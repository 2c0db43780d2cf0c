// The sky-position entry's logic.
#include "review/custom_object_dlg.h"

#include "core/app_data_paths.h"
#include "core/settings_file.h"

namespace {

// Keeps one sky-position record in step with its settings file and the window's texts. OnLoad
// fills the record, ControlTexts renders it, and each OK path parses the texts into it before
// writing it under the same version word that OnLoad passes to the reader.
std::string CustomObjectSettingsPath() { return GetAppDataDir() + "/" + kCustomObjectSettingsFile; }

}  // namespace

void CCustomObjectDlg::OnLoad() {
  ReadSettingsFile(CustomObjectSettingsPath(), kCustomObjectSettingsVersion, m_settings);
}

SKY_POSITION_TEXTS CCustomObjectDlg::ControlTexts() const {
  SKY_POSITION_TEXTS t;
  FillSkyPositionTexts(m_settings, &t);
  return t;
}

void CCustomObjectDlg::OnOKSexagesimal(const SKY_POSITION_TEXTS& texts) {
  SkyPositionFromSexagesimal(m_settings, texts);
  WriteSettingsFile(CustomObjectSettingsPath(), kCustomObjectSettingsVersion, m_settings);
}

void CCustomObjectDlg::OnOKDecimal(const SKY_POSITION_TEXTS& texts) {
  SkyPositionFromDecimal(m_settings, texts);
  WriteSettingsFile(CustomObjectSettingsPath(), kCustomObjectSettingsVersion, m_settings);
}
