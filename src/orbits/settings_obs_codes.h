// SETTINGS_OBS_CODES: the address of the observatory-code page, kept in "settings_obs_codes.dat" of
// the application-data folder (one file for all observatory profiles) as the version word 0x1FFFF
// followed by the 4096-byte address.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr const char* kSettingsObsCodesFileName = "settings_obs_codes.dat";
constexpr uint32_t kSettingsObsCodesVersion = 0x1FFFF;

struct SETTINGS_OBS_CODES {
  char url[4096];

  void TerminateTexts() { url[sizeof(url) - 1] = '\0'; }
};
static_assert(sizeof(SETTINGS_OBS_CODES) == 4096);
static_assert(offsetof(SETTINGS_OBS_CODES, url) == 0);

// Owns the settings record of the observatory-code page.
class CObsCodes {
 public:
  CObsCodes() { SetDefaults(); }

  // The page on the element files' host ($NORVEX_MPC_HOST, else the Minor Planet Center).
  void SetDefaults();
  // Sets the defaults, then takes the file when its version word is 0x1FFFF; false when the
  // defaults stay.
  bool ReadSettings();
  bool WriteSettings() const;

  SETTINGS_OBS_CODES& Settings() { return settings_; }
  const SETTINGS_OBS_CODES& Settings() const { return settings_; }

 private:
  SETTINGS_OBS_CODES settings_;
};
