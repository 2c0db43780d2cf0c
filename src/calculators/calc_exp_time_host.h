// What the exposure-time calculator asks of the program: opening the plate-scale calculator.
#pragma once

class CalcExpTimeHost {
 public:
  virtual ~CalcExpTimeHost() = default;
  // Opens (or brings to the front) the plate-scale calculator window.
  virtual void ShowPlateScaleWindow() = 0;
};
