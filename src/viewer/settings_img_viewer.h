// SETTINGS_IMG_VIEWER, the image viewer's display settings, and its file "conf_img_viewer.dat" in
// the application-data folder (never per observatory profile).
#pragma once

#include <cstddef>
#include <cstdint>

constexpr uint32_t kImgViewerSettingsVersion = 0x2000f;
constexpr const char* kImgViewerSettingsFile = "conf_img_viewer.dat";

// Background modes of the display levels.
constexpr int32_t kBkgndManual = 100;
constexpr int32_t kBkgndAuto = 101;

// Pixel modes the renderer draws with.
constexpr int kPixelModeGrey = 100;
constexpr int kPixelModeStarMask = 101;
constexpr int kPixelModeFalseColor = 102;

struct SETTINGS_IMG_VIEWER {
  uint8_t reservedFlag;
  uint8_t showCatalogStars;
  uint8_t showPhotometryStars;
  uint8_t reserved3;
  int32_t reserved4;
  int32_t zoom;       // power of two, 32 = 1x
  int32_t contrast;   // -1000 .. 1000
  int32_t intensity;  // -1000 .. 1000
  uint8_t inverted;
  uint8_t padding21[3];
  int32_t stackMethod;  // 0 above threshold, 1 average, 2 maximum, 3 median, 4/5 kappa-sigma
  int32_t stackLayer;   // 0 zero-motion stack, 1 tracked stack, 2 motion layer
  uint8_t falseColor;
  uint8_t starMask;  // never on together with falseColor
  uint8_t padding34[2];
  int32_t bkgndMode;  // kBkgndAuto or kBkgndManual
  uint8_t reserved40[17];
  uint8_t showActiveCompStars;
  uint8_t differentialPhotometry;  // cleared after every load
  uint8_t reserved59;
};
static_assert(sizeof(SETTINGS_IMG_VIEWER) == 60);
static_assert(offsetof(SETTINGS_IMG_VIEWER, zoom) == 8);
static_assert(offsetof(SETTINGS_IMG_VIEWER, contrast) == 12);
static_assert(offsetof(SETTINGS_IMG_VIEWER, intensity) == 16);
static_assert(offsetof(SETTINGS_IMG_VIEWER, inverted) == 20);
static_assert(offsetof(SETTINGS_IMG_VIEWER, stackMethod) == 24);
static_assert(offsetof(SETTINGS_IMG_VIEWER, stackLayer) == 28);
static_assert(offsetof(SETTINGS_IMG_VIEWER, falseColor) == 32);
static_assert(offsetof(SETTINGS_IMG_VIEWER, starMask) == 33);
static_assert(offsetof(SETTINGS_IMG_VIEWER, bkgndMode) == 36);
static_assert(offsetof(SETTINGS_IMG_VIEWER, showActiveCompStars) == 57);
static_assert(offsetof(SETTINGS_IMG_VIEWER, differentialPhotometry) == 58);

void SetImgViewerDefaults(SETTINGS_IMG_VIEWER& settings);
// Defaults, then the file when it holds the current version word and a whole record; the
// differential-photometry byte is cleared in every case. True when the file was read.
bool LoadImgViewerSettings(SETTINGS_IMG_VIEWER& settings);
// Writes the file through a temporary file; false when it could not be written.
bool SaveImgViewerSettings(const SETTINGS_IMG_VIEWER& settings);
