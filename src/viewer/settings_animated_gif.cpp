// Reading and writing the animated GIF settings.
#include "viewer/settings_animated_gif.h"

#include <string>

#include "core/app_data_paths.h"
#include "core/settings_file.h"

namespace {

// Keeps the animated GIF settings as one record in a file, with loading and saving sharing this
// path and the version word so that each finds what the other wrote.
std::string AnimatedGifSettingsPath() { return GetAppDataDir() + "/" + kAnimatedGifSettingsFile; }

}  // namespace

SETTINGS_ANIMATED_GIF MakeDefaultAnimatedGifSettings() {
  SETTINGS_ANIMATED_GIF settings{};
  settings.nDuration = 10;
  settings.nQuality = 0;
  return settings;
}

void LoadAnimatedGifSettings(SETTINGS_ANIMATED_GIF* settings) {
  *settings = MakeDefaultAnimatedGifSettings();
  ReadSettingsFile(AnimatedGifSettingsPath(), kAnimatedGifSettingsVersion, *settings);
  // The bytes read may hold no NUL, so the last one is forced to end the string.
  settings->szPath[sizeof settings->szPath - 1] = '\0';
}

bool SaveAnimatedGifSettings(const SETTINGS_ANIMATED_GIF& settings) {
  return WriteSettingsFile(AnimatedGifSettingsPath(), kAnimatedGifSettingsVersion, settings);
}
