// What the tracker settings logic asks of its window: the three number fields as typed and the
// display of the record. Called on the main thread only.
#pragma once

#include <string>

struct TRACKER_SETTINGS_FIELDS {
  std::string maxTracks;
  std::string autoTimeout;
  std::string minMovement;
};

struct TRACKER_SETTINGS_CHECKS {
  bool autoKnownObjects = false;
  bool autoComputeConfidence = false;
  bool autoSave = false;
  bool require11Images = false;  // the inverse of allowFewImages
};

class SettingsTrackerView {
 public:
  virtual ~SettingsTrackerView() = default;
  virtual TRACKER_SETTINGS_FIELDS GetFields() const = 0;
  virtual void ShowFields(const TRACKER_SETTINGS_FIELDS& fields) = 0;
  virtual void ShowChecks(const TRACKER_SETTINGS_CHECKS& checks) = 0;
};
