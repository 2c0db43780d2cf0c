// The satellite viewer's display options and zoom, in "settings_plot_sat.dat" of the
// application-data folder: the version word 0x2000C followed by the 16-byte record.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr uint32_t kPlotSatSettingsVersion = 0x2000C;
inline constexpr const char* kPlotSatSettingsFile = "settings_plot_sat.dat";

struct SETTINGS_PLOT_SAT {
  uint8_t reserved0;
  uint8_t shadow;        // shadowed positions in their own colour; second heat-map layer
  uint8_t terminator;    // night side and Sun on the world map
  uint8_t home;          // home icon on the world map
  uint8_t objectLabels;  // satellite names at their current positions
  uint8_t subSatellite;  // line down to the Earth's surface in the space views
  uint8_t reserved6[2];
  int32_t reserved8;
  int32_t zoom;  // 1 << k for zoom steps k = 0..10; 32 shows one map pixel per view pixel
};
static_assert(sizeof(SETTINGS_PLOT_SAT) == 16);
static_assert(offsetof(SETTINGS_PLOT_SAT, shadow) == 1);
static_assert(offsetof(SETTINGS_PLOT_SAT, subSatellite) == 5);
static_assert(offsetof(SETTINGS_PLOT_SAT, reserved8) == 8);
static_assert(offsetof(SETTINGS_PLOT_SAT, zoom) == 12);

// Shadow off, the other four options on, reserved word 7, zoom 32.
void SetPlotSatDefaults(SETTINGS_PLOT_SAT* settings);
// The defaults, then the file when its version word is 0x2000C; true when the file was taken.
bool LoadPlotSatSettings(SETTINGS_PLOT_SAT* settings);
// False when the file cannot be written.
bool SavePlotSatSettings(const SETTINGS_PLOT_SAT& settings);
