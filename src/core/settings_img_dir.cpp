// Output-folder settings file and the output folder of a step.
#include "core/settings_img_dir.h"

#include <cstring>
#include <span>
#include <strings.h>

#include "core/app_data_paths.h"
#include "core/path_utils.h"
#include "core/settings_file.h"
#include "platform/machine.h"

namespace {

void ConvertOldLayout(std::span<const uint8_t> bytes, SETTINGS_IMG_DIR& settings) {
  std::memcpy(&settings.policy, bytes.data(), sizeof settings.policy);
  settings.append = bytes[4] != 0;
  settings.autoExpress = bytes[5] != 0;
}

std::string SettingsPath() { return GetAppDataDir() + "/" + kImgDirSettingsFile; }

}  // namespace

bool ReadImgDirSettings(SETTINGS_IMG_DIR* settings) {
  std::memset(settings, 0, sizeof *settings);
  static constexpr SettingsLayout<SETTINGS_IMG_DIR> kOlder[] = {
      {kImgDirSettingsOldVersion, kImgDirSettingsOldSize, &ConvertOldLayout}};
  return ReadSettingsFile(SettingsPath(), kImgDirSettingsVersion, *settings,
                          std::span<const SettingsLayout<SETTINGS_IMG_DIR>>(kOlder));
}

bool WriteImgDirSettings(const SETTINGS_IMG_DIR& settings) {
  return WriteSettingsFile(SettingsPath(), kImgDirSettingsVersion, settings);
}

bool IsOutFolderName(const std::string& name) { return strncasecmp(name.c_str(), "out", 3) == 0; }

std::string MakeOutputPathFor(const SETTINGS_IMG_DIR& settings, const std::string& inputDir,
                              const std::string& suffix, int processId) {
  const std::string name = GetPathFilename(inputDir);
  // A custom policy without a folder (an older file) would put the folder at the root; the
  // adjacent form stands in for it.
  if (settings.policy == IMG_DIR_CUSTOM && settings.customDir[0] != '\0') {
    return std::string(settings.customDir) + "/" + name + suffix;
  }
  if (settings.policy != IMG_DIR_ADJACENT && settings.policy != IMG_DIR_CUSTOM && !IsOutFolderName(name)) {
    if (settings.append) return inputDir + "/out" + std::to_string(processId) + suffix;
    return inputDir + "/out" + suffix;
  }
  return inputDir + suffix;
}

std::string MakeOutputPath(const std::string& inputDir, const std::string& suffix) {
  SETTINGS_IMG_DIR settings;
  ReadImgDirSettings(&settings);
  return MakeOutputPathFor(settings, inputDir, suffix, platform::ProcessId());
}
