// The period search's settings and their file "period_search_settings.dat".
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#pragma pack(push, 1)
struct SETTINGS_PERIOD_SEARCH {
  double start = 0.5;       // range start, in the time unit
  double stop = 12.0;       // range end, in the time unit
  int32_t steps = 8000;     // number of trial periods
  int32_t fitOrder = 4;     // 1 ... 100
  int32_t timeUnit = 2;     // hours
  int32_t method = 0;       // 0 Fourier series, 1 phase bins
  int32_t threads = 1;      // worker threads per search
  uint8_t ampThreshold = 0; // filter candidates by amplitude
  double minAmplitude = 0.05;
  double maxAmplitude = 3.0;
};
#pragma pack(pop)

static_assert(sizeof(SETTINGS_PERIOD_SEARCH) == 53);
static_assert(offsetof(SETTINGS_PERIOD_SEARCH, steps) == 16);
static_assert(offsetof(SETTINGS_PERIOD_SEARCH, threads) == 32);
static_assert(offsetof(SETTINGS_PERIOD_SEARCH, ampThreshold) == 36);
static_assert(offsetof(SETTINGS_PERIOD_SEARCH, minAmplitude) == 37);
static_assert(offsetof(SETTINGS_PERIOD_SEARCH, maxAmplitude) == 45);

constexpr uint32_t kPeriodSearchSettingsVersion = 0x20001;
constexpr uint32_t kPeriodSearchSettingsVersionFirst = 0x20000;  // ends after the threads
constexpr const char* kPeriodSearchSettingsFile = "period_search_settings.dat";

// Reads the file into *settings: the current layout, or the first one with the amplitude filter off
// and its limits at their defaults; any other content keeps the defaults. Values are then brought
// into range: threads 1 ... processorCount, order 1 ... 100, a method other than 0 or 1 becomes 0 and a time
// unit outside 0 ... 5 hours.
void LoadPeriodSearchSettings(const std::string& path, int processorCount, SETTINGS_PERIOD_SEARCH* settings);
// Writes the version word and the record; false when the file could not be written.
bool SavePeriodSearchSettings(const std::string& path, const SETTINGS_PERIOD_SEARCH& settings);
