// What the output-folder settings logic asks of its window. Called on the main thread only.
#pragma once

#include <string>

// The state of the window's controls.
struct IMG_DIR_CONTROLS {
  bool adjacent = false;       // the three exclusive policy choices
  bool inside = false;
  bool custom = false;
  bool append = false;
  bool appendEnabled = false;  // only for the inside policy
  bool autoExpress = false;
  bool customEnabled = false;  // the folder field and its Browse button, only for the custom policy
  std::string customDir;       // the stored folder; the field shows it through SetCustomDirText
};

class SettingsImgDirView {
 public:
  virtual ~SettingsImgDirView() = default;
  // The boxes and the enabling; the folder field's text is left as typed.
  virtual void ShowControls(const IMG_DIR_CONTROLS& controls) = 0;
  // The text of the custom-folder field as typed.
  virtual std::string GetCustomDirText() const = 0;
  virtual void SetCustomDirText(const std::string& text) = 0;
  // A folder chooser; empty when the user cancelled.
  virtual std::string ChooseFolder() = 0;
};
