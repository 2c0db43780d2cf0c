// MinThresholdHost: the loaded set's first image, whose frames the minimum-threshold window
// measures its curve on. The controller implements it; a window without a host shows an empty curve.
#pragma once

class CImgData;

class MinThresholdHost {
 public:
  virtual ~MinThresholdHost() = default;

  // The first loaded image; null without one.
  virtual CImgData* GetFirstImage() = 0;
};
