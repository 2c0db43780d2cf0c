// SETTINGS_FINDORB_VIEW_ELEMENTS: the orbit of the orbital-elements view, kept between runs in
// "settings_view_elements.dat" of the application-data folder (version word 0x1FFFF, then the
// record), and the orbit an ephemeris request is made of.
#pragma once

#include <cstddef>
#include <cstdint>

#include "orbits/findorb_records.h"

constexpr const char* kSettingsViewElementsFileName = "settings_view_elements.dat";
constexpr uint32_t kSettingsViewElementsVersion = 0x1FFFF;
constexpr int32_t kViewElementsMinorPlanet = 100;
constexpr int32_t kViewElementsComet = 101;
constexpr int32_t kViewElementsStateVector = 102;

struct SETTINGS_FINDORB_VIEW_ELEMENTS {
  double vector[6];  // x, y, z, vx, vy, vz
  double epoch;      // of the elements, Julian date
  double e, i, w, node, a, M, H, G, q;
  double perihelion_jd;
  int32_t type;
  char pad0[4];
  double vector_epoch;
  char reserved[48];
};
static_assert(sizeof(SETTINGS_FINDORB_VIEW_ELEMENTS) == 200);
static_assert(offsetof(SETTINGS_FINDORB_VIEW_ELEMENTS, epoch) == 48);
static_assert(offsetof(SETTINGS_FINDORB_VIEW_ELEMENTS, a) == 88);
static_assert(offsetof(SETTINGS_FINDORB_VIEW_ELEMENTS, q) == 120);
static_assert(offsetof(SETTINGS_FINDORB_VIEW_ELEMENTS, perihelion_jd) == 128);
static_assert(offsetof(SETTINGS_FINDORB_VIEW_ELEMENTS, type) == 136);
static_assert(offsetof(SETTINGS_FINDORB_VIEW_ELEMENTS, vector_epoch) == 144);

// All zero, type 100.
void SetViewElementsDefaults(SETTINGS_FINDORB_VIEW_ELEMENTS* settings);
// The defaults, then the file's record when its version word is 0x1FFFF; false when the defaults stay.
bool ReadViewElementsSettings(SETTINGS_FINDORB_VIEW_ELEMENTS* settings);
bool WriteViewElementsSettings(const SETTINGS_FINDORB_VIEW_ELEMENTS& settings);

// The orbit sent for the record: "CustomElements" with the elements of its type.
FINDORB_ORBIT OrbitFromViewElements(const SETTINGS_FINDORB_VIEW_ELEMENTS& settings);
// The record filled from a fitted orbit: comet type when M is 0 or a negative, else minor planet.
void FillViewElementsFromOrbit(SETTINGS_FINDORB_VIEW_ELEMENTS* settings, const FINDORB_ORBIT& orbit);
