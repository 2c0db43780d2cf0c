// The archive browser's filters and find text ("settings_alcdef_browser.dat") and its search
// history ("settings_alcdef_browser2.dat").
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Record with a fixed layout of 680 bytes. Each range filter is a minimum, a maximum and a byte
// that switches it on. Adding, resizing or reordering members shifts the offsets that the
// assertions below pin down.
struct SETTINGS_ALCDEF_BROWSER {
  int32_t minNumber = 0, maxNumber = 0;
  uint8_t numberOn = 0;
  // Written-out padding: numberOn is at 8, so seven bytes bring the next double to 16. The later
  // pads do the same for their groups.
  uint8_t pad0[7] = {};
  double minDiameter = 0, maxDiameter = 0;
  uint8_t diameterOn = 0;
  uint8_t pad1[7] = {};
  double minH = 0, maxH = 0;
  uint8_t hOn = 0;
  uint8_t pad2[7] = {};
  double minG = 0, maxG = 0;
  uint8_t gOn = 0;
  uint8_t pad3[7] = {};
  double minAlbedo = 0, maxAlbedo = 0;
  uint8_t albedoOn = 0;
  uint8_t pad4[7] = {};
  double minPeriod = 0, maxPeriod = 0;
  uint8_t periodOn = 0;
  uint8_t pad5[7] = {};
  double minAmplitude = 0, maxAmplitude = 0;
  uint8_t amplitudeOn = 0;
  // Three bytes suffice here because 32-bit integers follow: 152 + 1 + 3 = 156.
  uint8_t pad6[3] = {};
  int32_t minLightCurves = 0, maxLightCurves = 0;
  uint8_t lightCurvesOn = 0;
  char findText[256] = {};
  uint8_t wholeWord = 1;
  // Fills the record from offset 422 to 680, a multiple of 8, so no unnamed padding follows.
  uint8_t reserved[258] = {};

  // Offsets of the eight filter switches and wholeWord, written as plain numbers, so they must be
  // changed together with the layout. The first seven are 24 bytes apart: two doubles, the switch
  // and its padding.
  static constexpr size_t kFlagOffsets[] = {8, 32, 56, 80, 104, 128, 152, 164, 421};
  // Guarantees an end to the text whatever bytes were loaded, leaving at most 255 characters.
  void TerminateTexts() { findText[255] = '\0'; }
};
static_assert(sizeof(SETTINGS_ALCDEF_BROWSER) == 680);
static_assert(offsetof(SETTINGS_ALCDEF_BROWSER, minDiameter) == 16);
static_assert(offsetof(SETTINGS_ALCDEF_BROWSER, hOn) == 56);
static_assert(offsetof(SETTINGS_ALCDEF_BROWSER, amplitudeOn) == 152);
static_assert(offsetof(SETTINGS_ALCDEF_BROWSER, minLightCurves) == 156);
static_assert(offsetof(SETTINGS_ALCDEF_BROWSER, lightCurvesOn) == 164);
static_assert(offsetof(SETTINGS_ALCDEF_BROWSER, findText) == 165);
static_assert(offsetof(SETTINGS_ALCDEF_BROWSER, wholeWord) == 421);

SETTINGS_ALCDEF_BROWSER LoadSettingsAlcdefBrowser();
void SaveSettingsAlcdefBrowser(const SETTINGS_ALCDEF_BROWSER& settings);
// The history, most recent first; empty without a file of version 0x1FFFF.
std::vector<std::string> LoadAlcdefBrowserHistory();
// Stores the texts in the order given, so the caller must put the most recent first.
void SaveAlcdefBrowserHistory(const std::vector<std::string>& history);
