// What the sky-coverage logic asks of its window: the chart object of its view and the check marks
// of its menu bar. The Qt window controller implements it; main thread.
#pragma once

#include <string>

class CImgSkyCoverage;

class SkyCoverageWindow {
 public:
  virtual ~SkyCoverageWindow() = default;
  // The view's drawing object; null without a view.
  virtual CImgSkyCoverage* GetImgSkyCoverage() = 0;
  // Checks or clears the menu-bar entry of that action.
  virtual void CheckMenuItem(const std::string& action, bool checked) = 0;
};
