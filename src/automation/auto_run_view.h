// What the auto-run settings logic asks of its window: controls addressed by their names
// ("chkTracker", "txtSpeedStart", "comboImgSel", "sliderGranularity", ...). Main thread.
#pragma once

#include <string>
#include <vector>

class AutoRunView {
 public:
  virtual ~AutoRunView() = default;
  virtual void SetChecked(const std::string& name, bool checked) = 0;
  virtual void SetEnabled(const std::string& name, bool enabled) = 0;
  virtual void SetVisible(const std::string& name, bool visible) = 0;
  virtual void SetText(const std::string& name, const std::string& text) = 0;
  virtual std::string GetText(const std::string& name) = 0;
  virtual void SetItems(const std::string& name, const std::vector<std::string>& items) = 0;
  virtual void SelectItem(const std::string& name, int index) = 0;
  virtual void SetSlider(const std::string& name, int minimum, int maximum, int value) = 0;
};
