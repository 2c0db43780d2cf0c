// What the residual graph's logic asks of its window: the divisions pop-up, the two text fields,
// the view's redisplay and the mouse position. The Qt window controller implements it; main thread.
#pragma once

#include <string>
#include <vector>

class GraphResidualWindow {
 public:
  virtual ~GraphResidualWindow() = default;
  // Replaces the pop-up's items and selects one, without sending the pop-up's action.
  virtual void SetDivisionItems(const std::vector<std::string>& items, int selected) = 0;
  virtual int SelectedDivisionIndex() const = 0;
  virtual void SetNumSamplesText(const std::string& text) = 0;
  virtual void SetMedianResidualText(const std::string& text) = 0;
  virtual void SetNeedsDisplay() = 0;
  // The mouse position in the view's coordinates; false when it cannot be had.
  virtual bool MousePosition(double* x, double* y) const = 0;
};
