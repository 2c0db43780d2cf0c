// The aperture record of photometric measurements: one aperture for the target (element 0) and
// one for comparison stars (element 1), each a circle, ellipse or rectangle with a sky annulus
// beyond a dead zone. The record is stored byte for byte, so its layout is fixed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

// Shapes of APERTURE_SETTINGS::shape.
constexpr int32_t APERTURE_CIRCLE = 100;
constexpr int32_t APERTURE_ELLIPSE = 101;
constexpr int32_t APERTURE_RECTANGLE = 102;

struct APERTURE_SETTINGS {
  double radius1[2];     // pixels: circle radius, or semi-axis / half side along x
  double radius2[2];     // pixels, along y; equal to radius1 for a circle
  double rotation[2];    // degrees
  double deadZone[2];    // pixels between radius1 and the sky annulus; negative: fixed sky level
  double skyAnnulus[2];  // pixels
  int32_t shape[2];      // APERTURE_CIRCLE, APERTURE_ELLIPSE or APERTURE_RECTANGLE
  uint8_t sameAperture;  // 1: element 0 serves comparison stars too
  uint8_t reserved0[39];
  uint8_t largeAperture;
  uint8_t reserved1[23];
};
static_assert(std::is_trivially_copyable_v<APERTURE_SETTINGS>);
static_assert(sizeof(APERTURE_SETTINGS) == 152);
static_assert(offsetof(APERTURE_SETTINGS, radius2) == 16);
static_assert(offsetof(APERTURE_SETTINGS, deadZone) == 48);
static_assert(offsetof(APERTURE_SETTINGS, shape) == 80);
static_assert(offsetof(APERTURE_SETTINGS, sameAperture) == 88);
static_assert(offsetof(APERTURE_SETTINGS, largeAperture) == 128);

// Clear the record, then: both apertures circles of radius 4 (Wide: 10, Small: 3), rotation 0,
// dead zone 2, sky annulus 9, sameAperture 1, largeAperture 0.
void InitApertureSettings(APERTURE_SETTINGS* settings);
void InitApertureSettingsWide(APERTURE_SETTINGS* settings);
void InitApertureSettingsSmall(APERTURE_SETTINGS* settings);
// Copies every value of aperture `from` (0 target, 1 comparison stars) to aperture `to`.
void CopyApertureElement(APERTURE_SETTINGS* settings, int from, int to);
