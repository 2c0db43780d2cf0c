// Defaults and file of the auto-run settings.
#include "automation/auto_run_settings.h"

#include <cstring>
#include <vector>

#include "core/app_data_paths.h"
#include "core/settings_file.h"

namespace {

// Offsets of the bool fields: a stored byte other than 0 or 1 is read as true.
constexpr size_t kBoolOffsets[] = {
    offsetof(AUTO_RUN_SETTINGS, performExpress),   offsetof(AUTO_RUN_SETTINGS, runTracker),
    offsetof(AUTO_RUN_SETTINGS, closeOnFinish),    offsetof(AUTO_RUN_SETTINGS, limitSpeed),
    offsetof(AUTO_RUN_SETTINGS, limitPA),          offsetof(AUTO_RUN_SETTINGS, forceGranularity),
    offsetof(AUTO_RUN_SETTINGS, cropSearch),       offsetof(AUTO_RUN_SETTINGS, enableMultithreading),
    offsetof(AUTO_RUN_SETTINGS, saveZeroMotion),   offsetof(AUTO_RUN_SETTINGS, skipObservations),
    offsetof(AUTO_RUN_SETTINGS, skipSnapshots),    offsetof(AUTO_RUN_SETTINGS, reserved131)};

}  // namespace

void ResetAutoRunSettings(AUTO_RUN_SETTINGS& s) {
  // Clearing the whole record also zeroes the padding between fields, so two default records are
  // written as identical bytes. Fields not set below stay 0: both limits are off and
  // imageSelection 0 keeps all images.
  std::memset(&s, 0, sizeof s);
  s.performExpress = true;
  s.runTracker = true;
  s.closeOnFinish = true;
  s.sensitivityLevel = 50;
  s.speedStart = 0.2;
  s.speedStop = 0.8;
  s.paStart = 220;
  s.paStop = 340;
  s.granularity = 67;
  s.cropSearch = true;
  s.cropAmount = 60;
  s.enableMultithreading = true;
  s.numThreads = 3;
  s.numTracksToVerify = 300;
  s.minTrackConfidence = 3;
  s.maxObjectStreak = 4.0;
  s.minImageShift = -1;
  s.observatoryOverride = -1;
  s.trackerFlags = kTrackerFlagsDefault;
}

bool ReadAutoRunSettingsFile(const std::string& path, AUTO_RUN_SETTINGS& settings) {
  uint32_t version = 0;
  std::vector<uint8_t> body;
  if (!ReadSettingsBlob(path, sizeof(AUTO_RUN_SETTINGS), version, body)) return false;
  if (version != kAutoRunSettingsVersion && version != kAutoRunSettingsVersionOld) return false;
  // The offsets and the copy below both reach into the full record, so a shorter body must stop
  // here.
  if (body.size() < sizeof(AUTO_RUN_SETTINGS)) return false;
  // This is done while the data is still raw bytes: a bool object holding, say, 7 has no defined
  // value in C++.
  for (size_t offset : kBoolOffsets) body[offset] = body[offset] != 0 ? 1 : 0;
  std::memcpy(&settings, body.data(), sizeof settings);
  // Left as stored, a stray 12 here would cut the run to its first 20 images.
  if (version == kAutoRunSettingsVersionOld) settings.imageSelection = 0;
  // Zero already counts as synthetic in IsSyntheticTrackerChoice, but the window would show
  // neither tracker box ticked; 3 sets the synthetic bit, so both agree.
  if (settings.trackerFlags == 0) settings.trackerFlags = kTrackerFlagsDefault;
  return true;
}

bool WriteAutoRunSettingsFile(const std::string& path, const AUTO_RUN_SETTINGS& settings) {
  return WriteSettingsFile(path, kAutoRunSettingsVersion, settings);
}

std::string AutoRunSettingsPath() { return BuildSettingsFilePath(kAutoRunSettingsFileName, false); }

bool IsSyntheticTrackerChoice(int32_t trackerFlags) {
  const bool synthetic = (trackerFlags & kTrackerFlagSynthetic) != 0;
  const bool fast = (trackerFlags & kTrackerFlagFast) != 0;
  // Synthetic wins when both bits are set: 3, 6 and 0 give true, 4 and 5 give false.
  return !(fast && !synthetic);
}
