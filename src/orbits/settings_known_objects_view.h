// What the known-objects settings logic asks of its window. The window implements it; tests record
// it.
#pragma once

#include <string>

// The texts of the window's fields as the user left them.
struct KNOWN_OBJECTS_SETTINGS_FIELDS {
  std::string asteroidUrl;
  std::string cometUrl;
  std::string windowMargin;
  std::string matchDistance;
  std::string matchSpeed;
  std::string matchPA;
};

class SettingsKnownObjectsView {
 public:
  virtual ~SettingsKnownObjectsView() = default;
  virtual KNOWN_OBJECTS_SETTINGS_FIELDS ReadFields() = 0;
  // Appends one output line (the logic adds the time stamp); on the main thread.
  virtual void AppendOutputLine(const std::string& line) = 0;
  // The two download buttons, the verify button and the two address fields.
  virtual void EnableControls(bool enable) = 0;
  virtual void ShowLastDownloads(const std::string& asteroids, const std::string& comets) = 0;
};
