// The adaptive tracker configuration of an auto-run: filled from the auto-run settings, then
// narrowed by the dataset ephemeris and corrected by the motion corrections beside the dataset.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "tracking/config_tracker_adaptive_dlg.h"

struct AUTO_RUN_SETTINGS;

// What the automatic configuration of an auto-run takes from the dataset.
struct AutoRunDataset {
  double medianExposure = 0;  // seconds
  int imageCount = 0;
  std::optional<EntryMotion> first;  // ephemeris of the first and the last image-list entry
  std::optional<EntryMotion> last;
  std::string datasetPath;  // the motion corrections lie beside it
};

// The settings' values (CConfigTrackerAdaptiveDlg::ConfigureAutomatically); then, with more than
// one image, the dataset ephemeris (when the first entry has one) and the motion corrections
// beside the dataset adjust the limits. What happened goes to log.
void ConfigureTrackerFromAutoRun(CConfigTrackerAdaptiveDlg& dlg, const AUTO_RUN_SETTINGS& settings,
                                 const AutoRunDataset& dataset, const std::function<void(const std::string&)>& log);

// Corrections of the motion limits from a KEY=VALUE file (SPEED_START_ADJUST, SPEED_STOP_ADJUST
// in arcseconds per minute, PA_START_ADJUST, PA_STOP_ADJUST in degrees), added to the current
// limits. Returns false and changes nothing when the file is missing or refused; `why` then tells
// which (empty for a missing file).
bool ApplyMotionAdjustFile(CConfigTrackerAdaptiveDlg& dlg, const std::string& path, std::string* why);
