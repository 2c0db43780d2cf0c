// SETTINGS_IMG_OVERLAY, what the image viewer draws over the picture (panels and their lines, font,
// compass, magnifier level, centre mark), and its file "overlay_settings_conf.dat" in the
// application-data folder (never per observatory profile).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

constexpr uint32_t kImgOverlayVersion = 0x20006;
constexpr const char* kImgOverlayFile = "overlay_settings_conf.dat";

// Bits of the object-info mask.
constexpr int kObjectInfoInitialised = 0;
constexpr int kObjectInfoPanel = 1;
constexpr int kObjectInfoElongPhase = 2;
constexpr int kObjectInfoAltAz = 3;
constexpr int kObjectInfoDistance = 4;
constexpr int kObjectInfoPABLPABB = 5;
constexpr int kObjectInfoSpeedPA = 6;
constexpr int kObjectInfoPsAng = 7;

struct SETTINGS_IMG_OVERLAY {
  uint8_t trackPermID;
  uint8_t trackProvID;
  uint8_t trackTrkSub;
  uint8_t trackSpeed;
  uint8_t trackPA;
  uint8_t observationDate;
  uint8_t observationRA;
  uint8_t observationDec;
  uint8_t observationMagnitude;
  uint8_t observationExposure;
  uint8_t observerObserver;
  uint8_t observerMeasurer;
  uint8_t observerStationCode;
  uint8_t observerTelescope;
  uint8_t observerPlateScale;
  uint8_t observerFOVCurrent;
  uint8_t observerImgOrientation;
  uint8_t overlayTrack;        // panel top left
  uint8_t overlayObservation;  // panel top right
  uint8_t overlayObserver;     // panel bottom left
  uint8_t reserved20;
  uint8_t overlayCompass;
  uint8_t reserved22[2];
  int32_t fontIndex;       // 0 "Menlo", 1 "Courier New", 2 "Comic Sans MS"
  int32_t fontSizeIndex;   // 0..6 for 10..16 pt
  int32_t magnifierLevel;  // 0 none, 1..6 for 2x..64x
  int32_t centreMark;      // 0 none, 1..7
  int32_t compassPosition;  // 0 left middle, 1 bottom middle
  uint8_t sunVector;
  uint8_t observerFOVCamera;
  uint8_t reserved46[2];
  uint32_t objectInfoMask;
  int32_t compassArrows;  // 0 all, 1 only N-E
  int32_t reserved56[2];
  double reserved64[4];
};
static_assert(sizeof(SETTINGS_IMG_OVERLAY) == 96);
static_assert(offsetof(SETTINGS_IMG_OVERLAY, overlayCompass) == 21);
static_assert(offsetof(SETTINGS_IMG_OVERLAY, fontIndex) == 24);
static_assert(offsetof(SETTINGS_IMG_OVERLAY, fontSizeIndex) == 28);
static_assert(offsetof(SETTINGS_IMG_OVERLAY, magnifierLevel) == 32);
static_assert(offsetof(SETTINGS_IMG_OVERLAY, centreMark) == 36);
static_assert(offsetof(SETTINGS_IMG_OVERLAY, compassPosition) == 40);
static_assert(offsetof(SETTINGS_IMG_OVERLAY, sunVector) == 44);
static_assert(offsetof(SETTINGS_IMG_OVERLAY, observerFOVCamera) == 45);
static_assert(offsetof(SETTINGS_IMG_OVERLAY, objectInfoMask) == 48);
static_assert(offsetof(SETTINGS_IMG_OVERLAY, compassArrows) == 52);
static_assert(offsetof(SETTINGS_IMG_OVERLAY, reserved64) == 64);

void SetImgOverlayDefaults(SETTINGS_IMG_OVERLAY& settings);
// Defaults, then the file when it holds the current version word and a whole record; a mask whose
// bit 0 is clear gets bits 0 to 7 set. True when the file was read.
bool LoadOverlaySettings(SETTINGS_IMG_OVERLAY& settings);
// Writes the file through a temporary file; false when it could not be written.
bool SaveOverlaySettings(const SETTINGS_IMG_OVERLAY& settings);
bool IsObjectInfoFlagSet(const SETTINGS_IMG_OVERLAY& settings, int bit);

// The overlay font by the record's indexes: unknown font indexes give "Menlo", size indexes
// outside 0..6 give 10 points.
void GetOverlayFont(const SETTINGS_IMG_OVERLAY& settings, float* size, std::string* name);
