// The overlay settings file and the overlay font.
#include "viewer/settings_img_overlay.h"

#include <cstring>

#include "core/settings_file.h"

// Fills, loads and saves the overlay record, and turns its font indexes into a name and a size.
// Loading lays the file over the defaults, then repairs an object-info mask that was never
// initialised.
void SetImgOverlayDefaults(SETTINGS_IMG_OVERLAY& s) {
  std::memset(&s, 0, sizeof s);
  // observerImgOrientation is the one named flag missing here, so it stays off after the memset.
  uint8_t* onFlags[] = {&s.trackPermID,          &s.trackProvID,        &s.trackTrkSub,
                        &s.trackSpeed,           &s.trackPA,            &s.observationDate,
                        &s.observationRA,        &s.observationDec,     &s.observationMagnitude,
                        &s.observationExposure,  &s.observerObserver,   &s.observerMeasurer,
                        &s.observerStationCode,  &s.observerTelescope,  &s.observerPlateScale,
                        &s.observerFOVCurrent,   &s.overlayTrack,       &s.overlayObservation,
                        &s.overlayObserver,      &s.overlayCompass,     &s.sunVector,
                        &s.observerFOVCamera};
  for (uint8_t* flag : onFlags) *flag = 1;
  s.magnifierLevel = 2;
  s.centreMark = 7;
  s.compassPosition = 1;
  s.objectInfoMask = 0xFF;
  s.compassArrows = 1;
}

bool LoadOverlaySettings(SETTINGS_IMG_OVERLAY& settings) {
  SetImgOverlayDefaults(settings);
  if (!LoadSettings(kImgOverlayFile, kImgOverlayVersion, settings)) return false;
  // The OR keeps higher bits, so 0x100 becomes 0x1FF; bit 0 is then set too, and a mask saved
  // afterwards is taken as it stands.
  if (!IsObjectInfoFlagSet(settings, kObjectInfoInitialised)) settings.objectInfoMask |= 0xFF;
  return true;
}

bool SaveOverlaySettings(const SETTINGS_IMG_OVERLAY& settings) {
  return SaveSettings(kImgOverlayFile, kImgOverlayVersion, settings);
}

bool IsObjectInfoFlagSet(const SETTINGS_IMG_OVERLAY& settings, int bit) {
  // Shifting a 32-bit value by a negative count or by 32 and more is undefined, so such bits count
  // as clear.
  if (bit < 0 || bit > 31) return false;
  return (settings.objectInfoMask >> bit) & 1u;
}

void GetOverlayFont(const SETTINGS_IMG_OVERLAY& settings, float* size, std::string* name) {
  static const char* const kFonts[] = {"Menlo", "Courier New", "Comic Sans MS"};
  const int font = settings.fontIndex;
  *name = (font >= 0 && font <= 2) ? kFonts[font] : kFonts[0];
  // Index 3 gives 13 points.
  const int index = settings.fontSizeIndex;
  *size = (index >= 0 && index <= 6) ? 10.0f + static_cast<float>(index) : 10.0f;
}
