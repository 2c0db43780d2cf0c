// What the transform engine needs from the program.
#pragma once

class ApplyTransformsHost {
 public:
  virtual ~ApplyTransformsHost() = default;
  // Opens (or brings forward) the transform-results window, which reads the results file.
  virtual void ShowWndTransformResults(bool show) = 0;
};
