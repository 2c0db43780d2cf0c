// The drizzle settings: reference choice, combination, grouping and output scale. Stored byte for
// byte (80 bytes) after the version word in "settings_drizzle.dat" in the application-data folder
// (one copy for all observatory profiles).
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

constexpr uint32_t kDrizzleSettingsVersion = 0x20003;
constexpr const char* kDrizzleSettingsFile = "settings_drizzle.dat";

// Which plate-solved image gives the output grid.
constexpr int32_t kDrizzleReferenceAuto = 0;
constexpr int32_t kDrizzleReferenceFirst = 1;
constexpr int32_t kDrizzleReferenceMiddle = 2;
constexpr int32_t kDrizzleReferenceLast = 3;
// How the images' drops combine.
constexpr int32_t kDrizzleMethodAverage = 0;
constexpr int32_t kDrizzleMethodMedian = 1;
// One output per filter, or one of all images.
constexpr int32_t kDrizzleOutputByFilter = 0;
constexpr int32_t kDrizzleOutputCombineAll = 1;

struct SETTINGS_DRIZZLE {
  double factor;      // drop factor, handed to the kernel as a float; no window control
  int32_t reference;  // kDrizzleReference...
  int32_t method;     // kDrizzleMethod...
  int32_t output;     // kDrizzleOutput...
  int32_t scale;      // output pixels per input pixel along each axis: 1 or 2
  uint8_t reserved[56];
};
static_assert(std::is_trivially_copyable_v<SETTINGS_DRIZZLE>);
static_assert(sizeof(SETTINGS_DRIZZLE) == 80);
static_assert(offsetof(SETTINGS_DRIZZLE, reference) == 8);
static_assert(offsetof(SETTINGS_DRIZZLE, method) == 12);
static_assert(offsetof(SETTINGS_DRIZZLE, output) == 16);
static_assert(offsetof(SETTINGS_DRIZZLE, scale) == 20);
static_assert(offsetof(SETTINGS_DRIZZLE, reserved) == 24);

// Factor 1.0, Auto, Average, Group by Filter, scale 1; reserved bytes zero.
void InitDrizzleSettings(SETTINGS_DRIZZLE* settings);
// Defaults, then the file's record when its version word is 0x20003. False for a missing, short or
// foreign file (the defaults stay).
bool ReadDrizzleSettings(SETTINGS_DRIZZLE* settings);
// Writes the version word and the record; false when the file could not be written.
bool SaveDrizzleSettings(const SETTINGS_DRIZZLE& settings);
