// AUTO_RUN_SETTINGS: the settings record of an unattended run, stored in "auto_run_conf.dat" as a
// version word followed by the 144 bytes of the record; the tracker-kind bits of its flags.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

constexpr const char* kAutoRunSettingsFileName = "auto_run_conf.dat";
constexpr uint32_t kAutoRunSettingsVersion = 0x20007;
// The previous layout: the same bytes, but imageSelection is not yet meaningful.
constexpr uint32_t kAutoRunSettingsVersionOld = 0x20006;

// Bits of trackerFlags. Bit 0 is part of the default 3 and has no reader.
constexpr int32_t kTrackerFlagSynthetic = 1 << 1;
constexpr int32_t kTrackerFlagFast = 1 << 2;
constexpr int32_t kTrackerFlagBackground = 1 << 3;
constexpr int32_t kTrackerFlagsDefault = 3;

struct AUTO_RUN_SETTINGS {
  bool performExpress;
  bool runTracker;
  bool closeOnFinish;
  int32_t sensitivityLevel;
  bool limitSpeed;
  double speedStart;
  double speedStop;
  bool limitPA;
  double paStart;  // degrees
  double paStop;
  bool forceGranularity;
  int32_t granularity;  // percent 0..100
  bool cropSearch;
  int32_t cropAmount;  // pixels
  bool enableMultithreading;
  int32_t numThreads;
  int32_t numTracksToVerify;
  int32_t minTrackConfidence;  // 0 Unknown, 1 None, 2 Low, 3 Medium, 4 High
  double maxObjectStreak;      // pixels
  int32_t imageContrastLevel;
  int32_t imageIntensityLevel;
  int32_t imageSelection;  // 0 all; 1..9 every 2nd..10th; 10..14 the first 11, 15, 20, 25, 30
  double minImageShift;    // pixels; -1 none
  double reserved120;
  bool saveZeroMotion;
  bool skipObservations;
  bool skipSnapshots;
  bool reserved131;
  int32_t observatoryOverride;  // 1000 and up an observatory id, 1..999 a profile position, else none
  int32_t trackerFlags;
  int32_t reserved140;
};
static_assert(sizeof(AUTO_RUN_SETTINGS) == 144);
static_assert(offsetof(AUTO_RUN_SETTINGS, runTracker) == 1);
static_assert(offsetof(AUTO_RUN_SETTINGS, closeOnFinish) == 2);
static_assert(offsetof(AUTO_RUN_SETTINGS, sensitivityLevel) == 4);
static_assert(offsetof(AUTO_RUN_SETTINGS, limitSpeed) == 8);
static_assert(offsetof(AUTO_RUN_SETTINGS, speedStart) == 16);
static_assert(offsetof(AUTO_RUN_SETTINGS, speedStop) == 24);
static_assert(offsetof(AUTO_RUN_SETTINGS, limitPA) == 32);
static_assert(offsetof(AUTO_RUN_SETTINGS, paStart) == 40);
static_assert(offsetof(AUTO_RUN_SETTINGS, paStop) == 48);
static_assert(offsetof(AUTO_RUN_SETTINGS, forceGranularity) == 56);
static_assert(offsetof(AUTO_RUN_SETTINGS, granularity) == 60);
static_assert(offsetof(AUTO_RUN_SETTINGS, cropSearch) == 64);
static_assert(offsetof(AUTO_RUN_SETTINGS, cropAmount) == 68);
static_assert(offsetof(AUTO_RUN_SETTINGS, enableMultithreading) == 72);
static_assert(offsetof(AUTO_RUN_SETTINGS, numThreads) == 76);
static_assert(offsetof(AUTO_RUN_SETTINGS, numTracksToVerify) == 80);
static_assert(offsetof(AUTO_RUN_SETTINGS, minTrackConfidence) == 84);
static_assert(offsetof(AUTO_RUN_SETTINGS, maxObjectStreak) == 88);
static_assert(offsetof(AUTO_RUN_SETTINGS, imageContrastLevel) == 96);
static_assert(offsetof(AUTO_RUN_SETTINGS, imageIntensityLevel) == 100);
static_assert(offsetof(AUTO_RUN_SETTINGS, imageSelection) == 104);
static_assert(offsetof(AUTO_RUN_SETTINGS, minImageShift) == 112);
static_assert(offsetof(AUTO_RUN_SETTINGS, reserved120) == 120);
static_assert(offsetof(AUTO_RUN_SETTINGS, saveZeroMotion) == 128);
static_assert(offsetof(AUTO_RUN_SETTINGS, skipObservations) == 129);
static_assert(offsetof(AUTO_RUN_SETTINGS, skipSnapshots) == 130);
static_assert(offsetof(AUTO_RUN_SETTINGS, reserved131) == 131);
static_assert(offsetof(AUTO_RUN_SETTINGS, observatoryOverride) == 132);
static_assert(offsetof(AUTO_RUN_SETTINGS, trackerFlags) == 136);
static_assert(offsetof(AUTO_RUN_SETTINGS, reserved140) == 140);

// Every byte zero, then the construction defaults.
void ResetAutoRunSettings(AUTO_RUN_SETTINGS& settings);
// Reads a settings file of version 0x20007 or 0x20006 into `settings`; after a 0x20006 file
// imageSelection is 0, and trackerFlags 0 becomes 3. False (record untouched) when the file is
// missing, short or of another version.
bool ReadAutoRunSettingsFile(const std::string& path, AUTO_RUN_SETTINGS& settings);
// Writes the record with version 0x20007 through a temporary file.
bool WriteAutoRunSettingsFile(const std::string& path, const AUTO_RUN_SETTINGS& settings);
// The settings file in the application-data folder (never per observatory).
std::string AutoRunSettingsPath();

// True when the run uses the synthetic tracker: unless the Z.A.Z.O. bit is set without the
// synthetic bit.
bool IsSyntheticTrackerChoice(int32_t trackerFlags);
