// The satellite plot control's time, track, plot-type and animation choices, in
// "settings_plot_sat_control.dat" of the application-data folder: the version word 0x20002
// followed by the 720-byte record.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr uint32_t kPlotSatControlSettingsVersion = 0x20002;
inline constexpr const char* kPlotSatControlSettingsFile = "settings_plot_sat_control.dat";

// Animation modes 100..106 run at -5, -2, -1, 0, +1, +2 and +5 times real time.
constexpr int32_t kPlotSatAnimateMinus5 = 100;
constexpr int32_t kPlotSatAnimateNone = 103;
constexpr int32_t kPlotSatAnimatePlus5 = 106;

struct SETTINGS_PLOT_SAT_CONTROL {
  char startText[128];  // "YYYY-MM-DD HH:MM:SS", local time when utc is 0
  uint8_t utc;
  uint8_t reserved129[3];
  int32_t orbitLength;  // minutes drawn after the reference time: 0 (one revolution), 90, 720, 1440, 4320
  int32_t utcOffset;    // hours: local time = UTC + offset
  int32_t plotType;     // 100..104 (PlotSatKind)
  int32_t stepIndex;    // kind-102 time steps: 0 -> 1, 1 -> 10, 2 -> 60 minutes
  uint8_t reserved148[548];
  uint8_t now;         // the reference time is the current time
  uint8_t animateNow;  // the animation follows the clock
  uint8_t reserved698[2];
  int32_t animationMode;  // 100..106
  uint8_t reserved704[16];

  void TerminateTexts() { startText[sizeof startText - 1] = '\0'; }
};
static_assert(sizeof(SETTINGS_PLOT_SAT_CONTROL) == 720);
static_assert(offsetof(SETTINGS_PLOT_SAT_CONTROL, utc) == 128);
static_assert(offsetof(SETTINGS_PLOT_SAT_CONTROL, orbitLength) == 132);
static_assert(offsetof(SETTINGS_PLOT_SAT_CONTROL, utcOffset) == 136);
static_assert(offsetof(SETTINGS_PLOT_SAT_CONTROL, plotType) == 140);
static_assert(offsetof(SETTINGS_PLOT_SAT_CONTROL, stepIndex) == 144);
static_assert(offsetof(SETTINGS_PLOT_SAT_CONTROL, now) == 696);
static_assert(offsetof(SETTINGS_PLOT_SAT_CONTROL, animateNow) == 697);
static_assert(offsetof(SETTINGS_PLOT_SAT_CONTROL, animationMode) == 700);

// All zero, then the start text of `now` (UTC seconds), UTC on, plot type 100, animation mode 103.
void SetPlotSatControlDefaults(SETTINGS_PLOT_SAT_CONTROL* settings, int64_t now);
// The defaults, then the file when its version word is 0x20002; true when the file was taken.
bool LoadPlotSatControlSettings(SETTINGS_PLOT_SAT_CONTROL* settings, int64_t now);
bool SavePlotSatControlSettings(const SETTINGS_PLOT_SAT_CONTROL& settings);
// The speed of an animation mode in multiples of real time; 0 for a value outside 100..106.
double PlotSatAnimationSpeed(int32_t mode);
