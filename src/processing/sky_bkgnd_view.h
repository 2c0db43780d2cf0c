// What the sky-background options logic asks of its window. Called on the main thread only.
#pragma once

// The state of the window's check boxes.
struct SkyBkgndChecks {
  bool exclude = false;
  bool quads = false;
  bool min = false;   // the lowest quadrant
  bool min2 = false;  // the second-lowest quadrant
  bool quadChoiceEnabled = false;
  bool outlier = false;
  bool median = false;
  bool mean = false;
};

class SkyBkgndView {
 public:
  virtual ~SkyBkgndView() = default;
  virtual void ShowChecks(const SkyBkgndChecks& checks) = 0;
};
