// Reading and writing the ICQ report settings.
#include "comets/settings_comet_icq.h"

#include <cstring>

#include "core/settings_file.h"

// Supplies defaults for the ICQ settings and passes the record to the common settings functions,
// while TerminateTexts ends each 32-byte text at its last byte.
void SETTINGS_COMET_ICQ::TerminateTexts() {
  for (char* text : {observer, method, telescope, camera, chip}) text[31] = '\0';
}

// The empty braces zero the record, which turns the flags off and sets calibration to 0,
// automatic; only the texts need values.
SETTINGS_COMET_ICQ MakeDefaultCometICQSettings() {
  SETTINGS_COMET_ICQ settings{};
  std::strcpy(settings.observer, "XXX");
  std::strcpy(settings.method, "C");
  std::strcpy(settings.telescope, "L");
  std::strcpy(settings.camera, "ZMP");
  std::strcpy(settings.chip, "IMX");
  return settings;
}

bool LoadCometICQSettings(SETTINGS_COMET_ICQ* settings) {
  *settings = MakeDefaultCometICQSettings();
  return LoadSettings(kCometICQSettingsFile, kCometICQSettingsVersion, *settings);
}

bool SaveCometICQSettings(const SETTINGS_COMET_ICQ& settings) {
  return SaveSettings(kCometICQSettingsFile, kCometICQSettingsVersion, settings);
}
