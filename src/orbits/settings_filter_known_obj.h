// SETTINGS_FILTER_KNOWN_OBJ: which predicted known objects the known-objects window hides, kept in
// "settings_filter_known_obj.dat" (per observatory where the profile asks for it) as the version
// word 0x20000 followed by the 128-byte record; and the rule that applies it to one object.
#pragma once

#include <cstddef>
#include <cstdint>

#include "orbits/obj_known.h"

constexpr const char* kSettingsFilterKnownObjFileName = "settings_filter_known_obj.dat";
constexpr uint32_t kSettingsFilterKnownObjVersion = 0x20000;

#pragma pack(push, 1)
struct SETTINGS_FILTER_KNOWN_OBJ {
  bool magnitudeOn;
  bool distanceOn;
  bool speedOn;
  bool paOn;
  bool excludeComets;  // comets (key 200) are never hidden
  uint8_t reserved1[3];
  double magnitudeFrom;
  double magnitudeTo;
  double distanceFrom;  // AU
  double distanceTo;
  double speedFrom;  // arcseconds per minute
  double speedTo;
  double paFrom;  // degrees; from > to selects the range across north
  double paTo;
  uint8_t reserved2[56];

  static constexpr size_t kFlagOffsets[] = {0, 1, 2, 3, 4};
};
#pragma pack(pop)
static_assert(sizeof(SETTINGS_FILTER_KNOWN_OBJ) == 128);
static_assert(offsetof(SETTINGS_FILTER_KNOWN_OBJ, excludeComets) == 4);
static_assert(offsetof(SETTINGS_FILTER_KNOWN_OBJ, magnitudeFrom) == 8);
static_assert(offsetof(SETTINGS_FILTER_KNOWN_OBJ, magnitudeTo) == 16);
static_assert(offsetof(SETTINGS_FILTER_KNOWN_OBJ, distanceFrom) == 24);
static_assert(offsetof(SETTINGS_FILTER_KNOWN_OBJ, distanceTo) == 32);
static_assert(offsetof(SETTINGS_FILTER_KNOWN_OBJ, speedFrom) == 40);
static_assert(offsetof(SETTINGS_FILTER_KNOWN_OBJ, speedTo) == 48);
static_assert(offsetof(SETTINGS_FILTER_KNOWN_OBJ, paFrom) == 56);
static_assert(offsetof(SETTINGS_FILTER_KNOWN_OBJ, paTo) == 64);
static_assert(offsetof(SETTINGS_FILTER_KNOWN_OBJ, reserved2) == 72);

// The all-zero record: every range off.
SETTINGS_FILTER_KNOWN_OBJ MakeDefaultFilterKnownObj();
// The all-zero record, then the file (the profile's copy when its flag is set); false when the
// file is missing or has another version word, the record then staying all zero.
bool LoadFilterKnownObj(SETTINGS_FILTER_KNOWN_OBJ& settings);
// Writes the common file and then the profile's copy.
bool SaveFilterKnownObj(const SETTINGS_FILTER_KNOWN_OBJ& settings);

// Whether the filter hides the object; sets or clears kObjKnownFilteredOut in its flags to match.
bool ApplyKnownObjectFilter(const SETTINGS_FILTER_KNOWN_OBJ& settings, OBJ_KNOWN& object);
