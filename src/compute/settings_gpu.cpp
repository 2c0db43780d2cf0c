// Reading and writing "settings_gpu.dat" (never kept per observatory profile).
#include "compute/settings_gpu.h"

#include <cstring>

#include "core/app_data_paths.h"
#include "core/settings_file.h"

// Keeps the record on disk as its raw bytes behind a version word; reading starts from the
// defaults, and both directions must use the same name and version.
void ResetGpuSettings(SETTINGS_GPU& settings) {
  // Clears the padding too, since it reaches the file as it stands.
  std::memset(&settings, 0, sizeof settings);
  settings.backend = GPU_BACKEND_NONE;
  settings.deviceIndex = 0;
  settings.useGpuForPreprocessing = 0;
  settings.cpuThreads = 1;
}

bool ReadGpuSettings(SETTINGS_GPU& settings) {
  ResetGpuSettings(settings);
  return ReadSettingsFile(BuildSettingsFilePath(kGpuSettingsFileName, false), kGpuSettingsVersion, settings);
}

bool WriteGpuSettings(const SETTINGS_GPU& settings) {
  return WriteSettingsFile(BuildSettingsFilePath(kGpuSettingsFileName, false), kGpuSettingsVersion, settings);
}
