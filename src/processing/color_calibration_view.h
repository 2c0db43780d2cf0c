// What the colour calibration logic asks of its window: ten slider positions (value x 1000), their
// value texts and the three switches. Main thread only.
#pragma once

#include <array>
#include <string>

// The sliders in the order the window lists them.
enum ColorSlider {
  kColorSliderI,
  kColorSliderR,
  kColorSliderG,
  kColorSliderB,
  kColorSliderMulR,
  kColorSliderMulG,
  kColorSliderMulB,
  kColorSliderAddR,
  kColorSliderAddG,
  kColorSliderAddB,
  kColorSliderCount
};

using ColorSliderPositions = std::array<int, kColorSliderCount>;
using ColorSliderTexts = std::array<std::string, kColorSliderCount>;

class ColorCalibrationView {
 public:
  virtual ~ColorCalibrationView() = default;
  virtual void SetSliderPositions(const ColorSliderPositions& positions) = 0;
  virtual ColorSliderPositions GetSliderPositions() const = 0;
  virtual void SetValueTexts(const ColorSliderTexts& texts) = 0;
  virtual void SetChecks(bool topEnd, bool multiply, bool add) = 0;
};
