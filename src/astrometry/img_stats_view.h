// The image statistics window's controls as its logic drives them; main thread only.
#pragma once

#include <string>
#include <vector>

class ImgStatsView {
 public:
  virtual ~ImgStatsView() = default;
  virtual std::string GetMaxStarsText() const = 0;
  virtual void SetMaxStarsText(const std::string& text) = 0;
  // Replaces the pop-up's items and selects index (none when it is out of range).
  virtual void SetSelectionItems(const std::vector<std::string>& items, int selected) = 0;
  // The pop-up's selected index; -1 when nothing is selected.
  virtual int GetSelectedIndex() const = 0;
  virtual void SetStartTitle(const std::string& title) = 0;
  // The bar's range is 0 ... 100; it takes the larger of its value and percent.
  virtual void RaiseProgress(double percent) = 0;
  virtual void ResetProgress() = 0;
};
