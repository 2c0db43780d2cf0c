// Reading and writing the merge settings file.
#include "processing/merge_images_dlg.h"

#include <cstdlib>
#include <string>

#include "core/app_data_paths.h"
#include "core/format_text.h"
#include "core/message_box.h"
#include "core/settings_file.h"
#include "processing/merge_images_dlg_host.h"

namespace {

constexpr double kMergeMinDeltaTime = 0.01;  // seconds

}  // namespace

bool CMergeImagesDlg::ReadSettings(SETTINGS_MERGE_IMAGES* settings) {
  InitMergeImagesSettings(settings);
  std::string path;
  if (!GetAppDataFilePath(kMergeImagesSettingsFile, path)) return false;
  return ReadSettingsFile(path, kMergeImagesSettingsVersion, *settings);
}

bool CMergeImagesDlg::WriteSettings(const SETTINGS_MERGE_IMAGES& settings) {
  std::string path;
  if (!GetAppDataFilePath(kMergeImagesSettingsFile, path)) return false;
  return WriteSettingsFile(path, kMergeImagesSettingsVersion, settings);
}

std::string CMergeImagesDlg::ShownDeltaTime() const { return FormatText("%.2f", m_settings.maxDeltaTime); }

CMergeImagesDlg::Outcome CMergeImagesDlg::OnOK(const std::string& deltaTimeText) {
  if (deltaTimeText.empty()) {
    MessageBox("Error", "Please specify a maximum delta time", MessageBoxStyle::kCritical);
    return Outcome::kStay;
  }
  const double value = std::strtod(deltaTimeText.c_str(), nullptr);
  // Written this way round so that "nan" is refused too.
  if (!(value >= kMergeMinDeltaTime)) {
    MessageBox("Error", "Max delta time must be at least 0.01 seconds", MessageBoxStyle::kCritical);
    return Outcome::kStay;
  }
  m_settings.maxDeltaTime = value;
  // A file that cannot be written leaves the record unsaved without a message; the run reads the
  // file, so it then merges with the stored value.
  WriteSettings(m_settings);
  if (m_pHost) m_pHost->StartMerge();
  return Outcome::kClose;
}
