// ObsLinkerView: what the observation linker tells its window.
#pragma once

#include <string>

class ObsLinkerView {
 public:
  virtual ~ObsLinkerView() = default;
  // The folder lists changed: rebuild both tables (recounting their objects).
  virtual void ReloadFolderTables() = 0;
  // The progress text and bar (0..100).
  virtual void ShowProgress(const std::string& text, int percent) = 0;
  // true: Start reads "Abort" and the list controls are disabled; false: "Start", the add
  // buttons and Refresh enabled, Remove and Move left for the next selection change.
  virtual void ShowRunning(bool running) = 0;
  // Shows the link time-out in its field.
  virtual void ShowLinkTimeout(const std::string& text) = 0;
  // The folder chooser; empty when cancelled.
  virtual std::string ChooseFolder() = 0;
  // Makes the window key and brings it to the front.
  virtual void BringToFront() = 0;
};
