// What the tracker settings window asks of the controller: the override file's switches of an
// unattended run, and the reload of the controller's own tracker settings after a save.
#pragma once

#include <string>

class SettingsTrackerHost {
 public:
  virtual ~SettingsTrackerHost() = default;
  // Whether the active override file gives `key`, and its value.
  virtual bool GetOverrideBool(const std::string& key, bool& value) = 0;
  // The controller reads "settings_tracker2_conf.dat" again.
  virtual void ReloadSettingsTracker() = 0;
};
