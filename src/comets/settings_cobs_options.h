// SETTINGS_COBS_OPTIONS, the COBS submission's endpoint and token choice, kept in
// "settings_cobs_options.dat" of the application-data folder after the version word 0x1FFFF. The
// file holds the user's token, so only its owner may read it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>

constexpr const char* kCOBSOptionsFile = "settings_cobs_options.dat";
constexpr uint32_t kCOBSOptionsVersion = 0x1FFFF;

struct SETTINGS_COBS_OPTIONS {
  char url[4096];          // endpoint one observation is posted to
  char token[4096];        // the user's own token
  int32_t useCustomToken;  // 0: the installation's default token; 1: the user's
  uint8_t reserved[8244];

  void TerminateTexts() {
    url[sizeof url - 1] = '\0';
    token[sizeof token - 1] = '\0';
  }
};
static_assert(std::is_trivially_copyable_v<SETTINGS_COBS_OPTIONS>);
static_assert(sizeof(SETTINGS_COBS_OPTIONS) == 16440);
static_assert(offsetof(SETTINGS_COBS_OPTIONS, token) == 4096);
static_assert(offsetof(SETTINGS_COBS_OPTIONS, useCustomToken) == 8192);
static_assert(offsetof(SETTINGS_COBS_OPTIONS, reserved) == 8196);

// The COBS base address and "/api/single_obs.api", no token, the default token chosen.
SETTINGS_COBS_OPTIONS MakeDefaultCOBSOptions();
// The defaults, then the file's record when it holds one under its version word; true when read.
bool LoadCOBSOptions(SETTINGS_COBS_OPTIONS* options);
// Writes the file with mode 0600 through a temporary file; false when it could not be written.
bool SaveCOBSOptions(const SETTINGS_COBS_OPTIONS& options);
// Copies text into a field, cut to 4095 bytes.
void SetCOBSOptionsText(char (&field)[4096], const std::string& text);
// An endpoint the token may be sent to: "https://" and at least a host.
bool IsHttpsEndpoint(const std::string& url);
