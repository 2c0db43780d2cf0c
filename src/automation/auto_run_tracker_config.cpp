// The auto-run's filling of the adaptive tracker configuration and its motion-corrections file.
#include "automation/auto_run_tracker_config.h"

#include <cmath>
#include <filesystem>
#include <system_error>

#include "automation/auto_run_settings.h"
#include "automation/config.h"
#include "core/path_utils.h"

namespace {

// The motion corrections of an auto-run, beside the dataset folder.
constexpr const char* kMotionAdjustFileName = "auto-run-motion-adjust.txt";

}  // namespace

void ConfigureTrackerFromAutoRun(CConfigTrackerAdaptiveDlg& dlg, const AUTO_RUN_SETTINGS& s,
                                 const AutoRunDataset& dataset, const std::function<void(const std::string&)>& log) {
  dlg.ConfigureAutomatically({dataset.medianExposure, s.maxObjectStreak, s.minImageShift, s.forceGranularity,
                              s.granularity, s.limitSpeed, s.speedStart, s.speedStop, s.limitPA, s.paStart, s.paStop,
                              s.cropSearch, s.cropAmount, s.enableMultithreading, s.numThreads});
  if (dataset.imageCount <= 1) return;
  if (dataset.first) {
    if (const char* error = dlg.ApplyDatasetEphemeris(dataset.first, dataset.last)) {
      log(std::string("ConfigureFromAutoRun: ") + error);
    } else {
      log("ConfigureFromAutoRun: Motion limits from the dataset ephemeris.");
    }
  }
  const std::string folder = GetPathDirectory(dataset.datasetPath);
  const std::string path = folder.empty() ? kMotionAdjustFileName : folder + "/" + kMotionAdjustFileName;
  std::string why;
  if (ApplyMotionAdjustFile(dlg, path, &why)) {
    log("ConfigureFromAutoRun: Motion limits corrected by '" + path + "'.");
  } else if (!why.empty()) {
    log("ConfigureFromAutoRun: '" + path + "' ignored: " + why + ".");
  }
}

bool ApplyMotionAdjustFile(CConfigTrackerAdaptiveDlg& dlg, const std::string& path, std::string* why) {
  if (why) why->clear();
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return false;
  static constexpr const char* kKeys[] = {"SPEED_START_ADJUST", "SPEED_STOP_ADJUST", "PA_START_ADJUST",
                                          "PA_STOP_ADJUST"};
  CConfig config;
  for (const char* key : kKeys) config.AddDoubleKey(key, false, 0.0);
  if (!config.LoadConfig(path)) {
    if (why) *why = "the file could not be read or holds a line that is not KEY=VALUE";
    return false;
  }
  double adjust[4] = {};
  for (int i = 0; i < 4; ++i) config.ReadDouble(kKeys[i], adjust[i]);
  for (double value : adjust) {
    if (!std::isfinite(value)) {
      if (why) *why = "a correction is not a finite number";
      return false;
    }
  }
  dlg.AdjustMotionLimits(adjust[0], adjust[1], adjust[2], adjust[3]);
  return true;
}
